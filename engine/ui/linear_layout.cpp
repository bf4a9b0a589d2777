/*
 * Places children one after another along the main axis, each aligned across it within the block.
 * Sizes are measured the same way for the block and for the placement, so the two agree.
 */
#include "engine/ui/linear_layout.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"

namespace eng {

Vec2 LinearLayout::childSize(const Node& child, const Rect& parentRect, const Rect& inner) const {
  Rect r = UiRect::place(child, parentRect);
  Vec2 size{r.w, r.h};
  // Expansion uses the inner rectangle, so the padding stays free.
  if (expandCross_ && axis_ == Axis::Vertical) size.x = inner.w;
  if (expandCross_ && axis_ == Axis::Horizontal) size.y = inner.h;
  return size;
}

Vec2 LinearLayout::blockSize(const std::vector<Node*>& children, const Rect& parentRect,
                             const Rect& inner) const {
  float main = 0, cross = 0;
  for (const Node* child : children) {
    Vec2 s = childSize(*child, parentRect, inner);
    main += axis_ == Axis::Horizontal ? s.x : s.y;
    cross = std::max(cross, axis_ == Axis::Horizontal ? s.y : s.x);
  }
  // Three children of 100 with spacing 10 take 320. The check matters because size() - 1 is
  // unsigned and would wrap on an empty list.
  if (!children.empty()) main += spacing_ * float(children.size() - 1);
  return axis_ == Axis::Horizontal ? Vec2{main, cross} : Vec2{cross, main};
}

void LinearLayout::arrange(const std::vector<Node*>& children, const Rect& parentRect, const Rect& inner,
                           Vec2 origin) const {
  Vec2 block = blockSize(children, parentRect, inner);
  float at = axis_ == Axis::Horizontal ? origin.x : origin.y;
  for (Node* child : children) {
    Vec2 s = childSize(*child, parentRect, inner);
    Rect slot;
    // Alignment is against the widest or tallest child, not the parent: in a block 80 high, a
    // child of 50 has 30 to share out.
    if (axis_ == Axis::Horizontal)
      slot = {at, origin.y + alignOffset(alignY(), block.y - s.y), s.x, s.y};
    else
      slot = {origin.x + alignOffset(alignX(), block.x - s.x), at, s.x, s.y};
    place(*child, parentRect, slot);
    at += (axis_ == Axis::Horizontal ? s.x : s.y) + spacing_;
  }
}

}  // namespace eng
