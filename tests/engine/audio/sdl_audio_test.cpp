/*
 * Runs the SDL backend itself, on SDL's dummy driver unless the environment names another, so no
 * sound card is needed. Each test gets a fresh backend from SetUp, uploads synthesised tones by
 * name and then plays, silences or stops them by group. Only one backend can be open at a time, so
 * the fixture's must be closed before another is made. The last test puts Audio on top of the
 * backend.
 */
#include "engine/platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"

namespace eng {
namespace {

class SdlAudio : public testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment. This must come before the
    // backend is made, since SDL reads the variable when it opens audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    backend = makeSdlAudioBackend();
    ASSERT_NE(backend, nullptr) << "the dummy driver always opens";
  }

  // A second long, so it is still sounding when the test looks.
  static Clip tone(int channels) {
    return synthesize({.name = "tone",
                       .length = 1.0f,
                       .channels = channels,
                       .voices = {{.length = 1.0f, .pitch = 440, .gain = 0.5f}}});
  }

  std::unique_ptr<AudioBackend> backend;
};

TEST_F(SdlAudio, UploadsAndPlaysOnEachGroup) {
  Clip mono = tone(1), stereo = tone(2);
  ASSERT_TRUE(backend->upload("mono", mono.samples, 1));
  ASSERT_TRUE(backend->upload("stereo", stereo.samples, 2));
  EXPECT_TRUE(backend->play("mono", AudioGroup::Effects, 0.7f, false));
  EXPECT_TRUE(backend->play("stereo", AudioGroup::Music, 1, true));
  EXPECT_TRUE(backend->play("mono", AudioGroup::Ambient, 1, true));
  EXPECT_TRUE(backend->isPlaying(AudioGroup::Effects));
  EXPECT_TRUE(backend->isPlaying(AudioGroup::Music));
  EXPECT_TRUE(backend->isPlaying(AudioGroup::Ambient));

  backend->setGroupVolume(AudioGroup::Music, 0);
  // Volume 0 is not a stop: the loop must go on, so that it is still there when the volume
  // returns.
  EXPECT_TRUE(backend->isPlaying(AudioGroup::Music)) << "a silenced group keeps playing";
  backend->stop(AudioGroup::Music);
  EXPECT_FALSE(backend->isPlaying(AudioGroup::Music)) << "fading out counts as stopped";
  EXPECT_TRUE(backend->isPlaying(AudioGroup::Ambient));
}

TEST_F(SdlAudio, NewLoopReplacesTheOldOne) {
  Clip clip = tone(2);
  ASSERT_TRUE(backend->upload("a", clip.samples, 2));
  ASSERT_TRUE(backend->upload("b", clip.samples, 2));
  // Goes back to names used earlier, so a replaced loop must be able to start again. The single
  // stop that follows must silence whatever the four plays left behind.
  for (const char* name : {"a", "b", "a", "b"}) EXPECT_TRUE(backend->play(name, AudioGroup::Music, 1, true));
  backend->stop(AudioGroup::Music);
  EXPECT_FALSE(backend->isPlaying(AudioGroup::Music)) << "no earlier loop left sounding";
}

TEST_F(SdlAudio, MoreEffectsThanChannelsStillPlay) {
  Clip clip = tone(1);
  ASSERT_TRUE(backend->upload("tone", clip.samples, 1));
  // The tones last a second and the loop takes far less, so the plays overlap and the backend must
  // find room for each new one.
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(backend->play("tone", AudioGroup::Effects, 1, false)) << i;
}

TEST_F(SdlAudio, RefusesWhatItCannotPlay) {
  Clip clip = tone(1);
  EXPECT_FALSE(backend->play("never.uploaded", AudioGroup::Effects, 1, false));
  EXPECT_FALSE(backend->upload("empty", std::span<const int16_t>(), 1));
  // Mono and stereo are accepted; three channels are turned down at upload, before anything can
  // play.
  EXPECT_FALSE(backend->upload("three", clip.samples, 3));
}

// The second upload under the same name comes while the first is looping, and with another channel
// count, so the old sound's data must not be released while still in use.
TEST_F(SdlAudio, ReplacingAPlayingClipIsSafe) {
  Clip first = tone(1), second = tone(2);
  ASSERT_TRUE(backend->upload("tone", first.samples, 1));
  ASSERT_TRUE(backend->play("tone", AudioGroup::Music, 1, true));
  ASSERT_TRUE(backend->upload("tone", second.samples, 2));
  EXPECT_TRUE(backend->play("tone", AudioGroup::Music, 1, true));
}

TEST_F(SdlAudio, OnlyOneDeviceAtATime) {
  EXPECT_EQ(makeSdlAudioBackend(), nullptr);
  // The reset has to come first: a plain assignment would call the maker while the old backend is
  // still open and get null.
  backend.reset();
  backend = makeSdlAudioBackend();
  EXPECT_NE(backend, nullptr) << "opens again once the first is closed";
}

TEST_F(SdlAudio, AudioPlaysCatalogueClipsThroughIt) {
  // Audio is given a plain pointer while the fixture keeps ownership. The local audio goes away at
  // the end of the test body, before the backend does.
  Audio audio(backend.get());
  EXPECT_TRUE(audio.hasDevice());
  audio.playOneShot("cow");
  audio.playAmbient("ambient.birds");
  EXPECT_TRUE(audio.effects().isPlaying());
  EXPECT_TRUE(audio.ambient().isPlaying());
  audio.ambient().setMute(true);
  EXPECT_TRUE(audio.ambient().isPlaying());
  audio.stopAmbient();
  EXPECT_FALSE(audio.ambient().isPlaying());
}

}  // namespace
}  // namespace eng
