// A pointer target in the world: a box or a diamond in the node's local space. Pointer events go to
// the behaviours of the collider's node (or of the nearest ancestor that has behaviours).
#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

namespace eng {

class Collider : public Component {
 public:
  enum class Shape { Box, Diamond };

  Collider() = default;
  Collider(Shape shape, Vec2 size, Vec2 offset = {}) : shape_(shape), size_(size), offset_(offset) {}

  Shape shape() const { return shape_; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) { offset_ = o; }
  // The sprite whose sorting decides which collider is on top; null = the node's own sprite. It is
  // held by pointer, so it must live as long as the collider (a sprite in the collider's subtree).
  void setSortSource(const SpriteRenderer* s) { sortSource_ = s; }
  SortKey sortKey() const;

  bool containsWorld(Vec3 world) const;

 private:
  Shape shape_ = Shape::Box;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  const SpriteRenderer* sortSource_ = nullptr;
};

}  // namespace eng
