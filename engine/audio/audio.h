// The engine's sound: three players (music, ambient, effects) over one sound device, and the
// synthesised clips they play. A null device gives silence with the same state, for headless runs.
#pragma once

#include <string_view>

#include "engine/audio/audio_player.h"
#include "engine/audio/clip_bank.h"

namespace eng {

class AudioBackend;

class Audio {
 public:
  explicit Audio(AudioBackend* backend);
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  AudioPlayer& music() { return music_; }
  AudioPlayer& ambient() { return ambient_; }
  AudioPlayer& effects() { return effects_; }

  void playMusic(std::string_view clip) { music_.play(clip); }
  void stopMusic() { music_.stop(); }
  void playAmbient(std::string_view clip) { ambient_.play(clip); }
  void stopAmbient() { ambient_.stop(); }
  void playOneShot(std::string_view clip, float volumeScale = 1) { effects_.playOneShot(clip, volumeScale); }

  // Clips are synthesised when first played; this does all of them now (a loading screen's work).
  void preloadAll() { clips_.prepareAll(); }
  bool hasDevice() const { return backend_ != nullptr; }

 private:
  AudioBackend* backend_;
  ClipBank clips_;
  AudioPlayer music_;
  AudioPlayer ambient_;
  AudioPlayer effects_;
};

}  // namespace eng
