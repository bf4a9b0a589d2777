/*
 * Turns a window point into the node a press there lands on. hit goes through the canvases from
 * the last drawn to the first, hitCanvas asks each for its root space in pixels, and hitNode
 * descends from there, deriving a child's space from its parent's so that every test is made in
 * window pixels.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

Node* hitNode(Node& node, const UiParts& parts, const UiSpace& space, Vec2 screen) {
  if (!node.activeSelf() || space.hidden()) return nullptr;
  UiSpace own = space;
  // The layout group must settle the rectangle first, because both the hit test and the placing of
  // children use the result.
  if (parts.layout) own.rect = parts.layout->apply(own.rect);
  Rect rect = own.mappedRect();
  bool inside = rect.contains(screen);
  // A clipping scroll view hides everything of its own outside its rectangle.
  if (parts.scroll && parts.scroll->clipping() && !inside) return nullptr;
  for (size_t i = node.childCount(); i-- > 0;) {
    Node& child = *node.child(i);
    if (!child.activeSelf()) continue;
    UiParts childParts = UiParts::of(child);
    if (childParts.canvas) continue;
    if (Node* hit = hitNode(child, childParts, own.child(child, childParts.rect), screen)) return hit;
  }
  // Reached only when no child was hit. Children are tried even with the point outside this
  // rectangle, so one that sticks out of a non-clipping parent can still be hit.
  return parts.target && inside ? &node : nullptr;
}

}  // namespace

Node* UiRaycaster::hit(Vec2 screen) const {
  Vec2 window = engine_.platform().windowSize();
  std::vector<Canvas*> canvases = engine_.ui().canvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;)
    if (Node* n = hitCanvas(*canvases[i], screen, window)) return n;
  return nullptr;
}

Node* UiRaycaster::hitCanvas(Canvas& canvas, Vec2 screen, Vec2 window) const {
  if (!canvas.live() || !canvas.raycasting()) return nullptr;
  std::optional<UiSpace> root = canvas.rootSpace(window, UiUnits::Pixels);
  return root ? hitNode(*canvas.node(), UiParts::of(*canvas.node()), *root, screen) : nullptr;
}

bool UiRaycaster::reaches(const Node& node, Vec2 screen) const {
  Node* h = hit(screen);
  return h && (h == &node || node.isAncestorOf(h));
}

}  // namespace eng
