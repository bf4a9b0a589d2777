// Children left to right.
#pragma once

#include "engine/ui/linear_layout.h"

namespace eng {

class HorizontalLayout final : public LinearLayout {
 public:
  explicit HorizontalLayout(float spacing = 0) : LinearLayout(Axis::Horizontal) { setSpacing(spacing); }
};

}  // namespace eng
