/*
 * Composes a parent's map with a child's local position, rotation and scale, and takes points
 * through the result; x and y go through a 2D affine map while z is only scaled and shifted.
 */
#include "engine/scene/world_transform.h"

#include "engine/scene/node.h"

namespace eng {

WorldTransform WorldTransform::child(const Node& child) const {
  const Vec3 pos = child.localPosition(), s = child.localScale();
  // The child's own map is rotate(scale(p)) + pos; composed after this one's.
  const Vec2 column0 = rotated({s.x, 0}, child.localRotation());
  const Vec2 column1 = rotated({0, s.y}, child.localRotation());
  const Vec3 origin = apply(pos);
  WorldTransform out;
  out.x_ = {x_.x * column0.x + x_.y * column0.y, x_.x * column1.x + x_.y * column1.y, origin.x};
  out.y_ = {y_.x * column0.x + y_.y * column0.y, y_.x * column1.x + y_.y * column1.y, origin.y};
  out.zScale_ = zScale_ * s.z;
  out.zOffset_ = origin.z;
  out.scale_ = {scale_.x * s.x, scale_.y * s.y, scale_.z * s.z};
  out.rotation_ = rotationSign_ * child.localRotation() + rotation_;
  const bool mirrors = (s.x < 0) != (s.y < 0);
  // A scale of (-1, 1) mirrors and flips the sign; (-1, -1) amounts to a half turn and leaves it
  // as it was.
  out.rotationSign_ = mirrors ? -rotationSign_ : rotationSign_;
  return out;
}

Vec3 WorldTransform::apply(Vec3 local) const {
  return {x_.x * local.x + x_.y * local.y + x_.z, y_.x * local.x + y_.y * local.y + y_.z,
          zScale_ * local.z + zOffset_};
}

}  // namespace eng
