// Finds the interface element under a window point: raycasting canvases from the top (highest
// sorting order, then the later one), in each the last child first and children before their parent.
// An element is a node, active, with no zero scale on the way up and inside every clipping scroll
// view above it, whose rectangle holds the point and that has a raycast-target image or text, a
// button or a scroll view.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace eng {

class Engine;
class Node;
class Canvas;

class UiRaycaster {
 public:
  explicit UiRaycaster(Engine& engine) : engine_(engine) {}

  Node* hit(Vec2 screen) const;
  bool isOver(Vec2 screen) const { return hit(screen) != nullptr; }
  // Whether a press at screen lands on node: the element hit is node or inside it.
  bool reaches(const Node& node, Vec2 screen) const;

 private:
  Node* hitCanvas(Canvas& canvas, Vec2 screen, Vec2 window) const;

  Engine& engine_;
};

}  // namespace eng
