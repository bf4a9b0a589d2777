#include "engine/ui/layout_group.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

namespace eng {

namespace {

// A nested canvas draws on its own; the layout leaves it where it is.
bool holdsCanvas(const Node& node) {
  for (const auto& c : node.components())
    if (c->kind() == ComponentKind::Canvas) return true;
  return false;
}

}  // namespace

// Runs for every drawn layout every frame (and for hit tests), so the child list is kept between calls.
Rect LayoutGroup::apply(const Rect& rect) {
  std::vector<Node*>& children = laidOut_;
  children.clear();
  for (const auto& child : node()->children())
    if (child->activeSelf() && !holdsCanvas(*child)) children.push_back(child.get());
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

}  // namespace eng
