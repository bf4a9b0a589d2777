/*
 * Finds the overlap of two rectangles by comparing their edges.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace eng {

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that lie apart would give a negative size, so it is held at 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace eng
