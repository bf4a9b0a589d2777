// One channel group (music, ambient or effects) with the controls of a sound source: mute, volume,
// a looping clip and one-shots. Without a device it keeps the same state, so logic runs headless.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace eng {

class ClipBank;

class AudioPlayer {
 public:
  AudioPlayer(AudioGroup group, ClipBank& clips, AudioBackend* backend);

  // Loops the clip. On music and ambient it replaces whatever the player sounded before.
  void play(std::string_view clip);
  // Plays the clip once at volume x volumeScale. Effects overlap; on music and ambient it replaces
  // what sounded before.
  void playOneShot(std::string_view clip, float volumeScale = 1);
  void stop();

  // A muted player keeps playing silently, so unmuting brings the music back where it is.
  void setMute(bool mute);
  bool mute() const { return mute_; }
  void setVolume(float volume);  // 0..1
  float volume() const { return volume_; }

  // The clip this player loops, "" when none.
  const std::string& looping() const { return looping_; }
  // The last clip started, looping or once, muted or not; "" before the first.
  const std::string& lastPlayed() const { return lastPlayed_; }
  // Clips started so far; unknown clips are not counted.
  int playCount() const { return playCount_; }
  // Whether something still sounds (without a device: whether a loop is set).
  bool isPlaying() const;

 private:
  void start(std::string_view clip, float volumeScale, bool loop);
  void applyVolume();
  bool replacesOnPlay() const { return group_ != AudioGroup::Effects; }

  AudioGroup group_;
  ClipBank& clips_;
  AudioBackend* backend_;
  bool mute_ = false;
  float volume_ = 1;
  std::string looping_;
  std::string lastPlayed_;
  int playCount_ = 0;
};

}  // namespace eng
