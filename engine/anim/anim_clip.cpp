/*
 * Condenses keyframe tracks into summary figures: the time of the last key, and how far a clip's
 * poses lie apart. The second result is cached inside the clip on first request, so the tracks
 * must be complete before then; keys changed later leave it as it was.
 */
#include "engine/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

float ChannelTracks::endTime() const {
  float end = 0;
  for (auto& t : tracks) end = std::max(end, t.endTime());
  return end;
}

const AnimClip::Motion& AnimClip::motion() const {
  if (motion_) return *motion_;
  auto spread = [this](Channel c) {
    auto [lo, hi] = channels[c].range();
    return hi - lo;
  };
  auto largest = [this](Channel c) {
    if (!channels.has(c)) return 1.f;
    auto [lo, hi] = channels[c].range();
    // Takes magnitudes because a negative factor mirrors: a range of -1.5 to 1 gives 1.5, not 1.
    return std::max(std::abs(lo), std::abs(hi));
  };
  Motion m;
  m.spreadX = spread(Channel::X);
  m.spreadY = spread(Channel::Y);
  // A channel that is not animated stays at 1: its spread to the animated one's values counts.
  auto scaleRange = [&](Channel c) {
    if (!channels.has(c)) return std::pair<float, float>{1, 1};
    return channels[c].range();
  };
  auto [xLo, xHi] = scaleRange(Channel::ScaleX);
  auto [yLo, yHi] = scaleRange(Channel::ScaleY);
  m.scaleSpread = std::max(xHi - xLo, yHi - yLo);
  m.largestScale = std::max(largest(Channel::ScaleX), largest(Channel::ScaleY));
  m.turn = spread(Channel::Rotation);
  motion_ = m;
  return *motion_;
}

}  // namespace eng
