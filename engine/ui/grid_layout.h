// Children in cells of one size: rows filled left to right (or columns top to bottom with
// StartAxis::Vertical), as many columns as fit unless a column or row count is fixed.
#pragma once

#include "engine/ui/layout_group.h"

namespace eng {

class GridLayout final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumns, FixedRows };
  enum class StartAxis { Horizontal, Vertical };

  explicit GridLayout(Vec2 cellSize = {100, 100}, Vec2 spacing = {}) : cell_(cellSize), spacing_(spacing) {}
  void setCellSize(Vec2 size) { cell_ = size; }
  void setSpacing(Vec2 spacing) { spacing_ = spacing; }
  void setConstraint(Constraint constraint, int count = 1) {
    constraint_ = constraint;
    count_ = count < 1 ? 1 : count;
  }
  void setStartAxis(StartAxis axis) { startAxis_ = axis; }

  struct Shape {
    int columns = 1, rows = 1;
  };
  // Columns and rows for n children in an inner rectangle.
  Shape shape(size_t n, const Rect& inner) const;

 protected:
  Vec2 blockSize(const std::vector<Node*>& children, const Rect& parentRect,
                 const Rect& inner) const override;
  void arrange(const std::vector<Node*>& children, const Rect& parentRect, const Rect& inner,
               Vec2 origin) const override;
  Grow grows() const override {
    return startAxis_ == StartAxis::Horizontal ? Grow::Vertical : Grow::Horizontal;
  }

 private:
  int fitting(float length, float cell, float spacing) const;

  Vec2 cell_;
  Vec2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int count_ = 1;
  StartAxis startAxis_ = StartAxis::Horizontal;
};

}  // namespace eng
