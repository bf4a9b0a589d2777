// Children one after another along an axis with spacing, each at its own size (or stretched across
// the other axis with expand-cross); HorizontalLayout and VerticalLayout fix the axis.
#pragma once

#include "engine/ui/layout_group.h"

namespace eng {

class LinearLayout : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit LinearLayout(Axis axis) : axis_(axis) {}
  void setSpacing(float spacing) { spacing_ = spacing; }
  // Children take the full inner width (vertical layout) or height (horizontal layout).
  void setExpandCross(bool on) { expandCross_ = on; }

 protected:
  Vec2 blockSize(const std::vector<Node*>& children, const Rect& parentRect,
                 const Rect& inner) const override;
  void arrange(const std::vector<Node*>& children, const Rect& parentRect, const Rect& inner,
               Vec2 origin) const override;
  Grow grows() const override { return axis_ == Axis::Horizontal ? Grow::Horizontal : Grow::Vertical; }

 private:
  Vec2 childSize(const Node& child, const Rect& parentRect, const Rect& inner) const;

  Axis axis_;
  float spacing_ = 0;
  bool expandCross_ = false;
};

}  // namespace eng
