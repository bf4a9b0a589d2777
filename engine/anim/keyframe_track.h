// One animated value: keys at times, eased from each key to the next, held before the first and
// after the last. Shared by the animator's clips and the skeleton's bone clips.
#pragma once

#include <utility>
#include <vector>

#include "engine/tween/tween.h"

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  Ease ease = Ease::Linear;  // curve from the previous key to this one
};

class KeyframeTrack {
 public:
  KeyframeTrack() = default;
  // Keys must be in increasing time order (the data loader checks this).
  explicit KeyframeTrack(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

  float sample(float time) const;
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  // The lowest and highest value the track takes (eases that overshoot included); {0, 0} when empty.
  std::pair<float, float> range() const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
