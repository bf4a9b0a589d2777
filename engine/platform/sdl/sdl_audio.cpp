#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace eng {

namespace {

// Music and ambient get two channels each, so a new loop can start while the old one fades out.
struct ChannelRange {
  int first;
  int count;
};
constexpr ChannelRange kRanges[] = {{0, 2}, {2, 2}, {4, 16}};  // by AudioGroup
constexpr int kChannelCount = 20;
constexpr int kLoopingChannels = 4;
// Long enough to hide the cut of a loop, short enough that a new one seems to start at once.
constexpr int kFadeOutMs = 150;

int groupIndex(AudioGroup group) {
  return static_cast<int>(group);
}
int groupTag(AudioGroup group) {
  return groupIndex(group) + 1;
}

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// The samples stay here: a quick-loaded chunk points into them without copying.
struct StoredClip {
  std::vector<int16_t> stereo;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

std::vector<int16_t> toStereo(std::span<const int16_t> samples, int channels) {
  if (channels == 2) return {samples.begin(), samples.end()};
  std::vector<int16_t> out(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) out[2 * i] = out[2 * i + 1] = samples[i];
  return out;
}

bool sounding(int channel) {
  return Mix_Playing(channel) != 0 && Mix_FadingChannel(channel) != MIX_FADING_OUT;
}

// The mixer will not fade a channel at volume 0 (it would play on, silent), so that one is halted.
void fadeOut(int channel) {
  if (!sounding(channel)) return;
  if (Mix_Volume(channel, -1) == 0)
    Mix_HaltChannel(channel);
  else
    Mix_FadeOutChannel(channel, kFadeOutMs);
}

bool gOpen = false;

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() {
    Mix_AllocateChannels(kChannelCount);
    Mix_ReserveChannels(kLoopingChannels);
    for (AudioGroup g : {AudioGroup::Music, AudioGroup::Ambient, AudioGroup::Effects}) {
      const ChannelRange& r = kRanges[groupIndex(g)];
      Mix_GroupChannels(r.first, r.first + r.count - 1, groupTag(g));
    }
    gOpen = true;
  }

  ~SdlAudioBackend() override {
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
  }

  bool upload(std::string_view name, std::span<const int16_t> samples, int channels) override {
    if ((channels != 1 && channels != 2) || samples.empty()) return false;
    StoredClip clip{toStereo(samples, channels), nullptr};
    clip.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.stereo.data()),
                                       static_cast<Uint32>(clip.stereo.size() * sizeof(int16_t))));
    if (!clip.chunk) {
      log::warn(std::string("audio: cannot load a clip: ") + Mix_GetError());
      return false;
    }
    // Erasing frees the old chunk (which halts any channel playing it) before its samples go.
    if (auto old = clips_.find(name); old != clips_.end()) clips_.erase(old);
    clips_.emplace(std::string(name), std::move(clip));
    return true;
  }

  bool play(std::string_view name, AudioGroup group, float volume, bool loop) override {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    int channel = group == AudioGroup::Effects ? freeEffectChannel() : nextLoopingChannel(group);
    if (channel < 0) return false;
    playVolume_[channel] = volume;
    applyVolume(channel, group);
    if (Mix_PlayChannel(channel, it->second.chunk.get(), loop ? -1 : 0) < 0) {
      log::warn(std::string("audio: cannot play a clip: ") + Mix_GetError());
      return false;
    }
    current_[groupIndex(group)] = channel;
    return true;
  }

  void stop(AudioGroup group) override {
    const ChannelRange& r = kRanges[groupIndex(group)];
    for (int c = r.first; c < r.first + r.count; ++c) fadeOut(c);
  }

  void setGroupVolume(AudioGroup group, float volume) override {
    groupVolume_[groupIndex(group)] = std::clamp(volume, 0.0f, 1.0f);
    const ChannelRange& r = kRanges[groupIndex(group)];
    for (int c = r.first; c < r.first + r.count; ++c) applyVolume(c, group);
  }

  bool isPlaying(AudioGroup group) const override {
    const ChannelRange& r = kRanges[groupIndex(group)];
    for (int c = r.first; c < r.first + r.count; ++c)
      if (sounding(c)) return true;
    return false;
  }

 private:
  // Fades out what the group sounds and hands back its other channel.
  int nextLoopingChannel(AudioGroup group) {
    const ChannelRange& r = kRanges[groupIndex(group)];
    int current = current_[groupIndex(group)];
    if (current >= 0) fadeOut(current);
    int next = current == r.first ? r.first + 1 : r.first;
    Mix_HaltChannel(next);
    return next;
  }

  // A free effect channel, or the one that has played longest when all are busy.
  int freeEffectChannel() {
    int tag = groupTag(AudioGroup::Effects);
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0) {
      channel = Mix_GroupOldest(tag);
      Mix_HaltChannel(channel);
    }
    return channel;
  }

  void applyVolume(int channel, AudioGroup group) {
    float v = groupVolume_[groupIndex(group)] * playVolume_[channel];
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }

  std::map<std::string, StoredClip, std::less<>> clips_;
  std::array<float, 3> groupVolume_{1, 1, 1};
  std::array<float, kChannelCount> playVolume_{};
  std::array<int, 3> current_{-1, -1, -1};
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() {
  if (gOpen) {
    log::warn("audio: the sound device is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(std::string("audio: no sound device, playing silent: ") + SDL_GetError());
    return nullptr;
  }
  // No format changes allowed: SDL converts for the device, so quick-loaded chunks always match.
  if (Mix_OpenAudioDevice(AudioBackend::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log::warn(std::string("audio: no sound device, playing silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlAudioBackend>();
}

}  // namespace eng
