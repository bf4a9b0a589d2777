// A named clip of keyframed offsets for one node: position offset, scale factor, rotation offset
// and alpha factor, relative to the node's rest transform.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/keyframe_track.h"

namespace eng {

// The channels a clip (or a bone of a skeleton clip) can animate, with the names used in data files.
enum class Channel { X, Y, ScaleX, ScaleY, Rotation, Alpha };
inline constexpr size_t kChannelCount = 6;
inline constexpr std::array<std::string_view, kChannelCount> kChannelNames{"x",      "y",        "scaleX",
                                                                           "scaleY", "rotation", "alpha"};
// The value a channel has when nothing animates it: offsets 0, factors 1.
inline constexpr float channelNeutral(Channel c) {
  return c == Channel::X || c == Channel::Y || c == Channel::Rotation ? 0.f : 1.f;
}

struct ChannelTracks {
  std::array<KeyframeTrack, kChannelCount> tracks;

  const KeyframeTrack& operator[](Channel c) const { return tracks[size_t(c)]; }
  KeyframeTrack& operator[](Channel c) { return tracks[size_t(c)]; }
  bool has(Channel c) const { return !(*this)[c].empty(); }
  float sample(Channel c, float time) const { return has(c) ? (*this)[c].sample(time) : channelNeutral(c); }
  float endTime() const;
};

struct AnimClip {
  std::string name;
  bool loop = false;
  float duration = 0;  // one cycle; at least the last key's time
  ChannelTracks channels;

  // How far the clip's poses lie apart: the spread (highest less lowest) of each offset, of the scale
  // factors and of the turn, and the largest scale factor. Worked out once, on first use.
  struct Motion {
    float spreadX = 0, spreadY = 0, scaleSpread = 0, largestScale = 1, turn = 0;
  };
  const Motion& motion() const;

 private:
  mutable std::optional<Motion> motion_;
};

using ClipSet = std::map<std::string, AnimClip, std::less<>>;

}  // namespace eng
