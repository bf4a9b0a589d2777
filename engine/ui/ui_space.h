// Where an interface node lies: its rectangle in its own units and the map from those units to
// canvas units or window pixels (a scale and an offset; a rotation is drawn but moves no layout).
// A node's local scale scales it and its subtree about its pivot; a zero scale hides it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace eng {

class Node;
class UiRect;

enum class UiUnits { Canvas, Pixels };

struct UiSpace {
  Rect rect;         // the node's rectangle in its own units
  Vec2 scale{1, 1};  // own units -> target units
  Vec2 offset{};

  Vec2 map(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  // Inverse of map; only meaningful when not hidden().
  Vec2 unmap(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
  // The rectangle in target units, corners sorted (a negative scale mirrors).
  Rect mappedRect() const;
  bool hidden() const { return scale.x == 0 || scale.y == 0; }

  // The space of a child node inside this one, from its UiRect (when it has one) and local scale.
  UiSpace child(const Node& child) const;
  UiSpace child(const Node& child, const UiRect* childRect) const;
  // The same space shrunk or grown by factor about the rectangle's centre (a pressed button).
  UiSpace scaledAboutCenter(float factor) const;

  // The space of any interface node: walks up to its canvas, applying the layout groups on the way.
  // None when the node is not under a canvas or its world canvas has no camera.
  static std::optional<UiSpace> of(const Node& node, Vec2 windowSize, UiUnits units);
};

}  // namespace eng
