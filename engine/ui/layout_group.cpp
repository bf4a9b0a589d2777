#include "engine/ui/layout_group.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace eng {

Rect LayoutGroup::apply(const Rect& rect) {
  std::vector<Node*> children;
  for (size_t i = 0; i < node()->childCount(); ++i) {
    Node* child = node()->child(i);
    if (child->activeSelf() && !child->getComponent<Canvas>()) children.push_back(child);
  }
  auto inset = [this](const Rect& r) {
    return Rect{r.x + padding_.left, r.y + padding_.top, r.w - padding_.left - padding_.right,
                r.h - padding_.top - padding_.bottom};
  };
  Rect own = rect, inner = inset(rect);
  Vec2 block = blockSize(children, own, inner);
  if (fitContent_) {
    own = fitted(rect, block);
    inner = inset(own);
  }
  Vec2 origin{inner.x + alignOffset(alignX_, inner.w - block.x),
              inner.y + alignOffset(alignY_, inner.h - block.y)};
  arrange(children, own, inner, origin);
  return own;
}

// Resizes the node along its growing axis to hold the block, keeping its pivot where it is.
Rect LayoutGroup::fitted(const Rect& rect, Vec2 block) {
  UiRect& ui = UiRect::on(*node());
  Vec2 pivot = ui.pivot(), size = ui.size();
  Rect out = rect;
  if (grows() == Grow::Vertical) {
    float needed = block.y + padding_.top + padding_.bottom;
    ui.setSize({size.x, size.y + needed - rect.h});
    out.y = rect.y + rect.h * pivot.y - needed * pivot.y;
    out.h = needed;
  } else {
    float needed = block.x + padding_.left + padding_.right;
    ui.setSize({size.x + needed - rect.w, size.y});
    out.x = rect.x + rect.w * pivot.x - needed * pivot.x;
    out.w = needed;
  }
  return out;
}

void LayoutGroup::place(Node& child, const Rect& parentRect, const Rect& slot) {
  UiRect& ui = UiRect::on(child);
  ui.setAnchors(anchor::kTopLeft, anchor::kTopLeft);
  ui.setSize({slot.w, slot.h});
  Vec2 pivot = ui.pivot();
  ui.setAnchoredPosition(
      {slot.x + pivot.x * slot.w - parentRect.x, slot.y + pivot.y * slot.h - parentRect.y});
}

float LayoutGroup::alignOffset(Align align, float free) {
  switch (align) {
    case Align::Start:
      return 0;
    case Align::Center:
      return free / 2;
    case Align::End:
      return free;
  }
  return 0;
}

}  // namespace eng
