/*
 * Drives Audio first with no device and then with a fake backend that keeps each upload, play and
 * volume in maps, sets and a list. A request goes to the music, ambient or effects player, which
 * holds its own state, and from there to the device as an upload on first use followed by a play.
 * The tests compare both ends, what the players report and what the fake was told. Unknown and
 * refused clips are also checked through captured log text.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/clips.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// A sound device that writes down what it is asked to do.
class RecordingBackend final : public AudioBackend {
 public:
  struct Play {
    std::string clip;
    AudioGroup group;
    float volume;
    bool loop;
  };

  // Counts the call before deciding on it, so uploads holds attempts and not successes: a refused
  // clip still reads 1, and a second try would read 2.
  bool upload(std::string_view name, std::span<const int16_t> samples, int channels) override {
    ++uploads[std::string(name)];
    if (refused.contains(std::string(name)) || samples.empty()) return false;
    stored.insert(std::string(name));
    channelsOf[std::string(name)] = channels;
    return true;
  }
  // Fails for a name that upload did not store. A group enters playing on any successful play and
  // leaves only through stop, as nothing here ends a one-shot after its length.
  bool play(std::string_view name, AudioGroup group, float volume, bool loop) override {
    if (!stored.contains(std::string(name))) return false;
    plays.push_back({std::string(name), group, volume, loop});
    playing.insert(group);
    return true;
  }
  void stop(AudioGroup group) override { playing.erase(group); }
  void setGroupVolume(AudioGroup group, float volume) override { groupVolume[group] = volume; }
  bool isPlaying(AudioGroup group) const override { return playing.contains(group); }

  std::map<std::string, int> uploads;
  std::map<std::string, int> channelsOf;
  // A test fills refused before the clip's first use, so that upload turns the name away and it
  // never reaches stored.
  std::set<std::string> stored, refused;
  std::vector<Play> plays;
  std::set<AudioGroup> playing;
  std::map<AudioGroup, float> groupVolume;
};

TEST(Audio, WithoutADeviceTracksWhatPlays) {
  Audio audio(nullptr);
  EXPECT_FALSE(audio.hasDevice());
  audio.playMusic("music.main");
  audio.playAmbient("ambient.wind");
  audio.playOneShot("click", 0.7f);
  EXPECT_EQ(audio.music().looping(), "music.main");
  EXPECT_TRUE(audio.music().isPlaying());
  EXPECT_EQ(audio.ambient().looping(), "ambient.wind");
  // A one-shot is not a loop, so the effects player reports it through lastPlayed and playCount
  // while looping stays empty.
  EXPECT_EQ(audio.effects().looping(), "");
  EXPECT_EQ(audio.effects().lastPlayed(), "click");
  EXPECT_EQ(audio.effects().playCount(), 1);

  audio.stopMusic();
  EXPECT_EQ(audio.music().looping(), "");
  EXPECT_FALSE(audio.music().isPlaying());
  // Stopping clears the loop but not the memory of what was last played.
  EXPECT_EQ(audio.music().lastPlayed(), "music.main");

  // The ambient player holds one sound: a one-shot there ends the loop.
  audio.ambient().playOneShot("ambient.birds");
  EXPECT_EQ(audio.ambient().looping(), "");
  EXPECT_EQ(audio.ambient().lastPlayed(), "ambient.birds");
}

TEST(Audio, MuteIsKeptPerPlayerAndMutedPlayersStillPlay) {
  Audio audio(nullptr);
  audio.music().setMute(true);
  audio.playMusic("music.main");
  audio.playOneShot("click");
  EXPECT_TRUE(audio.music().mute());
  EXPECT_FALSE(audio.ambient().mute());
  EXPECT_FALSE(audio.effects().mute());
  EXPECT_EQ(audio.music().looping(), "music.main") << "muted music keeps its place";
  audio.effects().setMute(true);
  audio.playOneShot("harvest");
  EXPECT_EQ(audio.effects().playCount(), 2);
  audio.music().setMute(false);
  EXPECT_FALSE(audio.music().mute());
}

// A name outside the catalogue must leave the running loop and the play count as they were. The
// same unknown name is asked for twice to show that the second request adds no log line.
TEST(Audio, UnknownClipChangesNothingAndIsLoggedOnce) {
  Audio audio(nullptr);
  audio.playMusic("music.main");
  log::captureBegin();
  audio.playMusic("no.such.tune");
  audio.playOneShot("moo");
  audio.playOneShot("moo");
  std::string logged = log::captureEnd();
  EXPECT_EQ(audio.music().looping(), "music.main");
  EXPECT_EQ(audio.effects().playCount(), 0);
  EXPECT_NE(logged.find("unknown sound clip: no.such.tune"), std::string::npos) << logged;
  auto first = logged.find("unknown sound clip: moo");
  ASSERT_NE(first, std::string::npos) << logged;
  // Searching from one past the first match finds only a further occurrence, so npos here means
  // exactly one line.
  EXPECT_EQ(logged.find("unknown sound clip: moo", first + 1), std::string::npos) << "logged once";
}

TEST(Audio, MuteAndVolumeReachTheDeviceGroupByGroup) {
  RecordingBackend device;
  Audio audio(&device);
  // Holds the player by reference, so the calls in the loop act on audio's own players and not on
  // copies.
  struct Case {
    AudioPlayer& player;
    AudioGroup group;
  };
  const Case cases[] = {{audio.music(), AudioGroup::Music},
                        {audio.ambient(), AudioGroup::Ambient},
                        {audio.effects(), AudioGroup::Effects}};
  for (const Case& c : cases) {
    // Read with at, which throws when the group is absent: operator[] would insert a 0 and hide
    // that the volume was never sent.
    EXPECT_FLOAT_EQ(device.groupVolume.at(c.group), 1) << "set at start";
    c.player.setVolume(0.6f);
    EXPECT_FLOAT_EQ(device.groupVolume[c.group], 0.6f);
    c.player.setMute(true);
    EXPECT_FLOAT_EQ(device.groupVolume[c.group], 0);
    c.player.setVolume(0.4f);
    EXPECT_FLOAT_EQ(device.groupVolume[c.group], 0) << "volume changes while muted stay silent";
    c.player.setMute(false);
    EXPECT_FLOAT_EQ(device.groupVolume[c.group], 0.4f);
    // A volume above the range is held at 1, so 3 reads back as 1.
    c.player.setVolume(3);
    EXPECT_FLOAT_EQ(c.player.volume(), 1);
  }
}

TEST(Audio, ClipIsSynthesisedAndUploadedOnceOnFirstUse) {
  RecordingBackend device;
  Audio audio(&device);
  EXPECT_TRUE(device.uploads.empty()) << "nothing synthesised before it is needed";
  audio.playOneShot("click");
  audio.playOneShot("click");
  audio.playOneShot("harvest", 0.5f);
  // Calling play on a player starts a loop, and the clip uploaded for the effects group serves the
  // music group too: four plays, but only two uploads.
  audio.music().play("click");
  EXPECT_EQ(device.uploads, (std::map<std::string, int>{{"click", 1}, {"harvest", 1}}));
  EXPECT_EQ(device.channelsOf["click"], 1);
  ASSERT_EQ(device.plays.size(), 4u);
  EXPECT_EQ(device.plays[2].clip, "harvest");
  EXPECT_FLOAT_EQ(device.plays[2].volume, 0.5f);
  EXPECT_EQ(device.plays[2].group, AudioGroup::Effects);
  EXPECT_FALSE(device.plays[2].loop);
  EXPECT_EQ(device.plays[3].group, AudioGroup::Music);
  EXPECT_TRUE(device.plays[3].loop);

  audio.music().stop();
  EXPECT_FALSE(audio.music().isPlaying());
  // The fake forgets a group only on stop, so this shows that stopping the music sent no stop for
  // effects.
  EXPECT_TRUE(audio.effects().isPlaying());
}

TEST(Audio, PreloadUploadsTheWholeCatalogueOnce) {
  RecordingBackend device;
  Audio audio(&device);
  // Played before and after the preload, so a preload that ignored earlier uploads, or a play that
  // ignored the preload, would bring the count for this clip to 2.
  audio.playOneShot("cow");
  audio.preloadAll();
  audio.playOneShot("cow");
  ASSERT_EQ(device.uploads.size(), clipCatalogue().size());
  for (const ClipSpec& spec : clipCatalogue()) EXPECT_EQ(device.uploads[spec.name], 1) << spec.name;
  EXPECT_EQ(device.channelsOf["music.main"], 2);
}

TEST(Audio, RefusedClipIsNeitherPlayedNorRetried) {
  RecordingBackend device;
  device.refused.insert("click");
  Audio audio(&device);
  log::captureBegin();
  audio.playOneShot("click");
  audio.playOneShot("click");
  std::string logged = log::captureEnd();
  // Two requests but one attempt: the refusal is remembered, and a refused clip does not add to
  // the play count either.
  EXPECT_EQ(device.uploads["click"], 1);
  EXPECT_TRUE(device.plays.empty());
  EXPECT_EQ(audio.effects().playCount(), 0);
  EXPECT_NE(logged.find("sound clip refused by the device: click"), std::string::npos) << logged;
}

}  // namespace
}  // namespace eng
