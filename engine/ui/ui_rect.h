// The rectangle of an interface node: anchors in the parent's rectangle (equal = a point, apart =
// stretch), a pivot, a size, and the node's local x, y as the anchored position, so tweens and
// moves of the node move it in canvas units. A node under a canvas without a UiRect fills its parent.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_layout.h"

namespace eng {

class Node;

class UiRect final : public Component {
 public:
  UiRect() : Component(ComponentKind::UiRect) {}
  // The UiRect of a node, added (filling the parent) when it has none.
  static UiRect& on(Node& node);
  // The rectangle of a node in its parent's rectangle, in the parent's units; nodes without a UiRect
  // fill it, offset by their local position.
  static Rect place(const Node& node, const Rect& parentRect);

  void set(const RectSpec& spec);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  Rect place(const Rect& parentRect) const;

  // The rectangle in canvas units and in window pixels; none when the node is not on a canvas (or its
  // world canvas has no camera). The window size defaults to the platform's.
  std::optional<Rect> canvasRect() const;
  std::optional<Rect> screenRect() const;
  std::optional<Rect> screenRect(Vec2 windowSize) const;
  // Active in the hierarchy, on a live canvas, with no zero scale on the way up: drawn and hittable.
  bool visible() const;

 private:
  Vec2 windowSize() const;

  Vec2 anchorMin_{0, 0};
  Vec2 anchorMax_{1, 1};
  Vec2 pivot_ = anchor::kCenter;
  Vec2 size_{};
};

}  // namespace eng
