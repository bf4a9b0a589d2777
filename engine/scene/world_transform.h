// A node's map from its own space to the world, built from its parent's map, so that a walk down the
// tree (the renderer's pass) gets every node's world position, scale and rotation in one step per
// node instead of three walks up the hierarchy for each. It agrees with Node's world helpers.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace eng {

class Node;

class WorldTransform {
 public:
  // The map of the space the scene's root nodes live in.
  WorldTransform() = default;
  // The map of a node directly inside the node (or space) this map belongs to.
  WorldTransform child(const Node& child) const;

  Vec3 position() const { return {x_.z, y_.z, zOffset_}; }  // Node::position()
  Vec3 scale() const { return scale_; }                     // Node::worldScale()
  float rotation() const { return rotation_; }              // Node::worldRotation()
  Vec3 apply(Vec3 local) const;                             // Node::localToWorld()
  // Half the size of the world box around a local box of half size `half` (x and y).
  Vec2 spread(Vec2 half) const {
    return {std::abs(x_.x) * half.x + std::abs(x_.y) * half.y,
            std::abs(y_.x) * half.x + std::abs(y_.y) * half.y};
  }

 private:
  // Rows of the 2D affine map: world x = x_.x * lx + x_.y * ly + x_.z, and so for y.
  Vec3 x_{1, 0, 0}, y_{0, 1, 0};
  float zScale_ = 1, zOffset_ = 0;
  Vec3 scale_{1, 1, 1};
  float rotation_ = 0;
  float rotationSign_ = 1;  // -1 under an odd number of mirrors: child rotations turn the other way
};

}  // namespace eng
