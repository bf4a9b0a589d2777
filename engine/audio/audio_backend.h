// What Audio needs from a sound device: named clips of 16-bit PCM at 44 100 Hz uploaded once, then
// played on three channel groups with a volume each. The SDL mixer implements it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

// Music and ambient each hold one looping sound at a time; effects overlap on many channels.
enum class AudioGroup { Music, Ambient, Effects };

class AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;

  virtual ~AudioBackend() = default;
  // Stores a clip of interleaved samples (channels 1 or 2) under name, replacing one of the same
  // name. False when the device refuses it.
  virtual bool upload(std::string_view name, std::span<const int16_t> samples, int channels) = 0;
  // Starts an uploaded clip at volume (0..1, scaled by the group's volume). On music and ambient it
  // replaces what the group played. False for an unknown clip or when no channel is free.
  virtual bool play(std::string_view name, AudioGroup group, float volume, bool loop) = 0;
  virtual void stop(AudioGroup group) = 0;
  // 0..1, applied at once to the group's sounding channels and to later ones.
  virtual void setGroupVolume(AudioGroup group, float volume) = 0;
  // Whether any channel of the group still sounds.
  virtual bool isPlaying(AudioGroup group) const = 0;
};

}  // namespace eng
