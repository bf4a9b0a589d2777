// Children top to bottom.
#pragma once

#include "engine/ui/linear_layout.h"

namespace eng {

class VerticalLayout final : public LinearLayout {
 public:
  explicit VerticalLayout(float spacing = 0) : LinearLayout(Axis::Vertical) { setSpacing(spacing); }
};

}  // namespace eng
