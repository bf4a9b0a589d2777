/*
 * Arranges children in equal cells, turning each child's index into a column and a row. The block
 * size and the placement both derive the grid's shape from the child count and inner rectangle.
 * Fit-content cannot upset this, since it resizes the axis that the flexible count does not
 * measure.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

int GridLayout::fitting(float length, float cell, float spacing) const {
  if (cell + spacing <= 0) return 1;
  // n cells need only n - 1 gaps, hence the extra spacing: length 430 with cells of 100 and gaps
  // of 10 gives 440 / 110 = 4. The small addition absorbs float rounding; at least 1 keeps later
  // divisions valid.
  return std::max(1, int(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

GridLayout::Shape GridLayout::shape(size_t n, const Rect& inner) const {
  // Rounds up so a part-filled line counts: 7 children in 3 columns need 3 rows.
  auto ceilDiv = [n](int d) { return std::max(1, int((n + size_t(d) - 1) / size_t(d))); };
  Shape s;
  if (constraint_ == Constraint::FixedColumns) {
    s.columns = count_;
    s.rows = ceilDiv(s.columns);
  } else if (constraint_ == Constraint::FixedRows) {
    s.rows = count_;
    s.columns = ceilDiv(s.rows);
  } else if (startAxis_ == StartAxis::Horizontal) {
    s.columns = fitting(inner.w, cell_.x, spacing_.x);
    s.rows = ceilDiv(s.columns);
  } else {
    s.rows = fitting(inner.h, cell_.y, spacing_.y);
    s.columns = ceilDiv(s.rows);
  }
  return s;
}

Vec2 GridLayout::blockSize(const std::vector<Node*>& children, const Rect&, const Rect& inner) const {
  if (children.empty()) return {};
  Shape s = shape(children.size(), inner);
  int n = int(children.size());
  // Only the cells in use count: three items in a four-column grid make a block three cells wide.
  int columns = startAxis_ == StartAxis::Horizontal ? std::min(s.columns, n) : s.columns;
  int rows = startAxis_ == StartAxis::Vertical ? std::min(s.rows, n) : s.rows;
  return {columns * cell_.x + (columns - 1) * spacing_.x, rows * cell_.y + (rows - 1) * spacing_.y};
}

void GridLayout::arrange(const std::vector<Node*>& children, const Rect& parentRect, const Rect& inner,
                         Vec2 origin) const {
  Shape s = shape(children.size(), inner);
  for (size_t i = 0; i < children.size(); ++i) {
    int index = int(i);
    bool rowsFirst = startAxis_ == StartAxis::Horizontal;
    // Filling rows of 3, index 4 lands in column 1, row 1; filling columns of 2, it lands in
    // column 2, row 0.
    int column = rowsFirst ? index % s.columns : index / s.rows;
    int row = rowsFirst ? index / s.columns : index % s.rows;
    Rect slot{origin.x + column * (cell_.x + spacing_.x), origin.y + row * (cell_.y + spacing_.y), cell_.x,
              cell_.y};
    place(*children[i], parentRect, slot);
  }
}

}  // namespace eng
