// A farm object that acts as a button: a release over it, after a press on it, that is not over the
// interface is a tap (the order house, the harvest icons over orchards, pens and factory trays).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Node;
}

namespace game {

// Whether a world point lies on one of the colliders of node or of its descendants.
bool releasedOver(const eng::Node& node, eng::Vec3 world);

class TapTarget : public eng::Behaviour {
 public:
  void onPointerUp(const eng::PointerEvent& e) override;

 protected:
  virtual void onTapped() = 0;
};

}  // namespace game
