#include "engine/anim/keyframe_track.h"

#include <algorithm>

#include "engine/tween/ease.h"

namespace eng {

float KeyframeTrack::sample(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float k = ease(b.ease, (time - a.time) / (b.time - a.time));
  return a.value + (b.value - a.value) * k;
}

}  // namespace eng
