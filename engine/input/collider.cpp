/*
 * Answers what hit testing asks of a collider: whether a world point is inside its shape, and how
 * it sorts against others.
 */
#include "engine/input/collider.h"

#include <cmath>

#include "engine/scene/node.h"

namespace eng {

SortKey Collider::sortKey() const {
  if (sortSource_) return sortSource_->sortKey();
  if (auto* sprite = node()->getComponent<SpriteRenderer>()) return sprite->sortKey();
  return {};
}

bool Collider::containsWorld(Vec3 world) const {
  Vec3 local = node()->worldToLocal(world);
  float dx = local.x - offset_.x, dy = local.y - offset_.y;
  float hw = size_.x / 2, hh = size_.y / 2;
  // An empty shape is never hit, and the divisions below stay off zero.
  if (hw <= 0 || hh <= 0) return false;
  if (shape_ == Shape::Box) return std::abs(dx) <= hw && std::abs(dy) <= hh;
  // With half sizes 2 and 1, the point (1, 0.5) gives 0.5 + 0.5 = 1: on the edge, which counts as
  // inside.
  return std::abs(dx) / hw + std::abs(dy) / hh <= 1;
}

}  // namespace eng
