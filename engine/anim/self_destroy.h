// Destroys its node a fixed number of seconds after it wakes (added to an active node, or the node
// first made active), whatever else happens to the node meanwhile: fireworks, puffs, notices.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {

class SelfDestroy : public Behaviour {
 public:
  explicit SelfDestroy(float seconds, bool unscaled = false) : seconds_(seconds), unscaled_(unscaled) {}

  float seconds() const { return seconds_; }
  void awake() override;

 private:
  float seconds_;
  bool unscaled_;
};

}  // namespace eng
