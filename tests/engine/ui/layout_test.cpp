/*
 * Checks where grid and linear layouts put their children by comparing canvas rectangles with sums
 * worked out by hand. Each test fills a box with equal children, adds a layout, changes its
 * settings and then reads the rectangles. No frame is run between a change and the reading, so the
 * layout must be up to date whenever a rectangle is asked for.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/vertical_layout.h"
#include "ui_world.h"

using namespace eng;

namespace {

// A 500x400 box at the canvas's top-left corner with n children of 60x40.
struct Box {
  // The children start out centred on top of each other, so any spread seen in a test comes from
  // the layout.
  explicit Box(UiWorld& world, int n)
      : node(makeNode(world.root(), "Box", RectSpec::at(anchor::kTopLeft, {500, 400}))) {
    for (int i = 0; i < n; ++i)
      items.push_back(makeNode(node, "Item" + std::to_string(i), RectSpec::centered({60, 40})));
  }
  // The rectangle is dereferenced unchecked, so ask only for a child that has one to give.
  Rect rectOf(int i) const { return *items[size_t(i)]->getComponent<UiRect>()->canvasRect(); }
  Rect own() const { return *node->getComponent<UiRect>()->canvasRect(); }
  Node* node;
  std::vector<Node*> items;
};

}  // namespace

TEST(GridLayoutTest, PlacesCellsByConstraintAxisAndAlignment) {
  // Six cells of 100x80 with gaps 10 and 5 step by 110 and 85. In four columns, index 5 is column
  // 1 of row 1: x 20 + 110 = 130, y 10 + 85 = 95. With two columns it falls in row 2, at y 10 +
  // 170 = 180. Filling two rows column by column puts it in column 2, at x 20 + 220 = 240. Aligned
  // to the end, the 50 left over move the first cell to 70.
  struct Case {
    const char* name;
    GridLayout::Constraint constraint;
    int count;
    GridLayout::StartAxis axis;
    Align alignX;
    int index;
    Vec2 expected;  // top-left of the cell on the canvas
  } cases[] = {
      // padding 20 left and 10 top: inner 480 wide, so four 100-wide cells with 10 between fit
      {"flexible, first",
       GridLayout::Constraint::Flexible,
       1,
       GridLayout::StartAxis::Horizontal,
       Align::Start,
       0,
       {20, 10}},
      {"flexible, second row",
       GridLayout::Constraint::Flexible,
       1,
       GridLayout::StartAxis::Horizontal,
       Align::Start,
       5,
       {130, 95}},
      {"two columns",
       GridLayout::Constraint::FixedColumns,
       2,
       GridLayout::StartAxis::Horizontal,
       Align::Start,
       5,
       {130, 180}},
      {"columns first, two rows",
       GridLayout::Constraint::FixedRows,
       2,
       GridLayout::StartAxis::Vertical,
       Align::Start,
       5,
       {240, 95}},
      // four columns make a 430-wide block: centred in 480 it starts 25 in
      {"centred",
       GridLayout::Constraint::Flexible,
       1,
       GridLayout::StartAxis::Horizontal,
       Align::Center,
       4,
       {45, 95}},
      {"to the end",
       GridLayout::Constraint::Flexible,
       1,
       GridLayout::StartAxis::Horizontal,
       Align::End,
       0,
       {70, 10}},
  };
  for (const Case& c : cases) {
    UiWorld world;
    Box box(world, 6);
    auto* grid = box.node->addComponent<GridLayout>(Vec2{100, 80}, Vec2{10, 5});
    // The order is left, top, right, bottom.
    grid->setPadding({20, 10, 0, 0});
    // A flexible grid takes its columns from the width, so the count of 1 given in those cases
    // changes nothing.
    grid->setConstraint(c.constraint, c.count);
    grid->setStartAxis(c.axis);
    grid->setChildAlignment(c.alignX, Align::Start);
    Rect r = box.rectOf(c.index);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
    // The cell size replaces the child's own 60x40.
    EXPECT_FLOAT_EQ(r.w, 100) << c.name;
    EXPECT_FLOAT_EQ(r.h, 80) << c.name;
  }
}

TEST(GridLayoutTest, FitContentGrowsTheBoxToItsRowsAndSkipsInactiveChildren) {
  UiWorld world;
  Box box(world, 9);
  auto* grid = box.node->addComponent<GridLayout>(Vec2{100, 80}, Vec2{10, 5});
  grid->setPadding({0, 10, 0, 10});
  grid->setFitContent(true);
  // With the pivot at the top left, a change of height moves only the bottom edge, which the last
  // check relies on.
  box.node->getComponent<UiRect>()->setPivot(anchor::kTopLeft);
  box.node->getComponent<UiRect>()->setAnchoredPosition({});
  // 9 items in 4 columns: 3 rows.
  EXPECT_FLOAT_EQ(box.own().h, 10 + 3 * 80 + 2 * 5 + 10);
  // Eight children are left and fill two rows of four, so the height drops from 270 to 185.
  box.items[0]->setActive(false);
  EXPECT_FLOAT_EQ(box.own().h, 10 + 2 * 80 + 5 + 10);
  EXPECT_FLOAT_EQ(box.rectOf(1).x, 0);  // the hidden item leaves no hole
  EXPECT_FLOAT_EQ(box.own().y, 0);      // grown downwards from its top pivot
}

TEST(LinearLayoutTest, StacksChildrenWithSpacingAndAlignsAcross) {
  UiWorld world;
  Box box(world, 3);
  // One wider child shows that a row keeps each child's own width, unlike the grid's equal cells.
  UiRect::on(*box.items[1]).setSize({120, 40});
  auto* row = box.node->addComponent<HorizontalLayout>(10);
  // The first alignment is along the row, the second across it.
  row->setChildAlignment(Align::Center, Align::End);
  // 60 + 120 + 60 and two gaps: a 260-wide block centred in 500 starts at 120.
  EXPECT_FLOAT_EQ(box.rectOf(0).x, 120);
  // Each start is the last one plus that child's width and the gap: 120 + 60 + 10 = 190, then 190
  // + 120 + 10 = 320.
  EXPECT_FLOAT_EQ(box.rectOf(1).x, 190);
  EXPECT_FLOAT_EQ(box.rectOf(2).x, 320);
  EXPECT_FLOAT_EQ(box.rectOf(2).y, 360);  // bottom-aligned in the 400-tall box
  EXPECT_FLOAT_EQ(box.rectOf(1).w, 120);
}

TEST(LinearLayoutTest, VerticalListStretchesAcrossAndFitsItsLength) {
  UiWorld world;
  Box box(world, 4);
  auto* column = box.node->addComponent<VerticalLayout>(4);
  column->setPadding({8, 8, 8, 8});
  // Stretches each child to the inner width, 500 less 8 on both sides, which is 484.
  column->setExpandCross(true);
  column->setFitContent(true);
  // Measured from the box's own top, because fitting changes the height and may move that edge.
  // Each child takes 40 plus a gap of 4, so the fourth starts three steps of 44 below the padding.
  EXPECT_FLOAT_EQ(box.rectOf(3).y, box.own().y + 8 + 3 * 44);
  EXPECT_FLOAT_EQ(box.rectOf(3).w, 484);
  EXPECT_FLOAT_EQ(box.own().h, 8 + 4 * 40 + 3 * 4 + 8);
}
