/*
 * Evaluates eased keys at a given time and estimates the range of values they take, both
 * interpolating a segment with its later key's ease.
 */
#include "engine/anim/keyframe_track.h"

#include <algorithm>

#include "engine/tween/ease.h"

namespace eng {

float KeyframeTrack::sample(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave time strictly between the first and last key, so next is neither
  // begin() nor end(), and b.time > a.time keeps the divisor positive.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float k = ease(b.ease, (time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * k;
}

std::pair<float, float> KeyframeTrack::range() const {
  if (keys_.empty()) return {0, 0};
  float lo = keys_.front().value, hi = lo;
  // Between two keys the value is a + (b - a) * ease(u); the ease's extremes are found by sampling.
  constexpr int kSteps = 64;
  // With a single key the loop is skipped and both bounds are its value.
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Keyframe &a = keys_[i - 1], &b = keys_[i];
    for (int step = 0; step <= kSteps; ++step) {
      const float v = a.value + (b.value - a.value) * ease(b.ease, float(step) / kSteps);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  return {lo, hi};
}

}  // namespace eng
