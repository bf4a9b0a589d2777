// Positions the active children of its node inside the node's rectangle (less padding), as a block
// aligned by the child alignment. With fit-content the node's own rectangle grows or shrinks along
// the layout's growing axis to hold the block (scroll view contents). Children get top-left point
// anchors and their computed place. Canvases apply layouts as they draw and hit-test, and rectangle
// queries apply the ones above the node asked about.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/scene/component.h"

namespace eng {

class Node;

class LayoutGroup : public Component {
 public:
  LayoutGroup() : Component(ComponentKind::Layout) {}
  struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  void setPadding(Padding padding) { padding_ = padding; }
  Padding padding() const { return padding_; }
  void setChildAlignment(Align x, Align y) {
    alignX_ = x;
    alignY_ = y;
  }
  void setFitContent(bool on) { fitContent_ = on; }

  // Lays the children out in rect, the node's own rectangle in its units; returns the rectangle the
  // node ends with (changed only by fit-content).
  Rect apply(const Rect& rect);

 protected:
  enum class Grow { Horizontal, Vertical };

  // Size of the block the children make inside an inner rectangle.
  virtual Vec2 blockSize(const std::vector<Node*>& children, const Rect& parentRect,
                         const Rect& inner) const = 0;
  // Places the children with the block's top-left at origin.
  virtual void arrange(const std::vector<Node*>& children, const Rect& parentRect, const Rect& inner,
                       Vec2 origin) const = 0;
  virtual Grow grows() const = 0;

  // Gives a child the rectangle slot (in the parent's units).
  static void place(Node& child, const Rect& parentRect, const Rect& slot);
  Align alignX() const { return alignX_; }
  Align alignY() const { return alignY_; }

 private:
  Rect fitted(const Rect& rect, Vec2 block);

  Padding padding_;
  Align alignX_ = Align::Start, alignY_ = Align::Start;
  bool fitContent_ = false;
  std::vector<Node*> laidOut_;  // the children apply() works on, kept for the next call
};

}  // namespace eng
