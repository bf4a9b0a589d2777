#include "game/world/TapTarget.h"

#include <vector>

#include "engine/input/collider.h"
#include "engine/scene/node.h"

namespace game {

bool releasedOver(const eng::Node& node, eng::Vec3 world) {
  std::vector<eng::Collider*> colliders;
  node.getComponentsInChildren(colliders);
  for (const eng::Collider* collider : colliders)
    if (collider->containsWorld(world)) return true;
  return false;
}

// Only the behaviour that got the press hears the release, so the press was on this object.
void TapTarget::onPointerUp(const eng::PointerEvent& e) {
  if (!e.overUI && releasedOver(*node(), e.world)) onTapped();
}

}  // namespace game
