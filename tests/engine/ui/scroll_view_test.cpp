/*
 * Scrolls a vertical list with a simulated finger and wheel, and checks its offset during a drag,
 * after the release and at both ends. Offsets run from 0 to 700 and grow as the finger moves up. A
 * press, move or release each runs one frame, so the number of steps in a drag sets its speed.
 * settle() then plays out the remaining motion and records the farthest offset, which the edge
 * tests compare with 700.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/vertical_layout.h"
#include "ui_world.h"

using namespace eng;

namespace {

// A 300x300 list in the window's top-left corner holding ten 100-tall rows: 700 units to scroll.
class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() {
    view = makeScrollView(world.root(), "List", RectSpec::at(anchor::kTopLeft, {300, 300}),
                          ScrollView::Axis::Vertical);
    auto* layout = view->content()->addComponent<VerticalLayout>();
    layout->setFitContent(true);
    layout->setExpandCross(true);
    for (int i = 0; i < 10; ++i)
      makePanel(view->content(), "Row" + std::to_string(i), RectSpec::centered({0, 100}));
  }

  // Runs frames until the view has stopped (or the limit), tracking the farthest offsets seen.
  void settle(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      // One frame a pass, because an overshoot may last only a few frames and would be missed
      // between longer jumps.
      world.frames();
      highest = std::max(highest, view->offset());
      lowest = std::min(lowest, view->offset());
    }
  }

  UiWorld world;
  ScrollView* view = nullptr;
  float highest = 0, lowest = 0;
};

}  // namespace

TEST_F(ScrollViewTest, ContentLengthComesFromItsLayout) {
  EXPECT_FLOAT_EQ(view->maxOffset(), 700);
  EXPECT_FLOAT_EQ(view->offset(), 0);
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
  world.down({150, 250});
  world.move({150, 200});
  world.move({150, 130});
  // The offset follows the whole distance from the press: 250 - 130 = 120, and 70 once the finger
  // is back at 180.
  EXPECT_NEAR(view->offset(), 120, 1e-3);
  world.move({150, 180});
  EXPECT_NEAR(view->offset(), 70, 1e-3);
  world.up({150, 180});
}

TEST_F(ScrollViewTest, GlidesOnAfterTheReleaseThenStopsInsideTheEdges) {
  world.drag({150, 250}, {150, 150}, 10);  // 600 pixels a second
  float atRelease = view->offset();
  world.frames();
  EXPECT_GT(view->offset(), atRelease);
  settle();
  // Exactly zero rather than merely small: the glide has ended, so ten more frames must leave the
  // offset unchanged.
  EXPECT_EQ(view->velocity(), 0);
  float rest = view->offset();
  EXPECT_GT(rest, atRelease + 50);
  // Resting short of the end shows that the glide slowed down by itself and was not stopped by the
  // edge.
  EXPECT_LT(rest, 700);
  world.frames(10);
  EXPECT_EQ(view->offset(), rest);
}

TEST_F(ScrollViewTest, ElasticEdgeLetsAFlickOvershootAndSpringsBackToTheEnd) {
  view->scrollTo(600);
  // The finger travels 200, twice what is left before the end, at 40 units a frame, so the list
  // reaches the edge still moving fast.
  world.drag({150, 290}, {150, 90}, 5);
  settle();
  // Only settle() updates highest, so this overshoot was seen after the release.
  EXPECT_GT(highest, 700);
  EXPECT_NEAR(view->offset(), 700, 0.01);
  EXPECT_EQ(view->velocity(), 0);
}

TEST_F(ScrollViewTest, ClampedEdgeStopsTheFlickAtTheEnd) {
  view->setEdges(ScrollView::Edges::Clamped);
  view->scrollTo(600);
  // The same flick as in the elastic case, so only the edge mode can account for the different
  // result.
  world.drag({150, 290}, {150, 90}, 5);
  settle();
  EXPECT_LE(highest, 700);
  EXPECT_FLOAT_EQ(view->offset(), 700);
}

TEST_F(ScrollViewTest, PullPastTheStartGivesLessThanTheFingerAndReturns) {
  world.down({150, 50});
  world.move({150, 150});
  world.move({150, 250});
  EXPECT_LT(view->offset(), -20);
  EXPECT_GT(view->offset(), -200);  // the rubber band: less than the 200 the finger moved
  world.up({150, 250});
  settle(120);
  EXPECT_NEAR(view->offset(), 0, 0.01);
}

TEST_F(ScrollViewTest, WithoutInertiaTheContentStaysWhereTheFingerLeftIt) {
  view->setInertia(false);
  // Twice as fast as the drag that glides on in the inertia test, so a list with inertia would
  // clearly move after this release.
  world.drag({150, 250}, {150, 150}, 5);
  float atRelease = view->offset();
  settle(30);
  EXPECT_FLOAT_EQ(view->offset(), atRelease);
}

TEST_F(ScrollViewTest, WheelScrollsInStepsWithinTheEdges) {
  world.platform().push(ev::Wheel{-1, {150, 150}});
  world.frames();
  float oneStep = view->offset();
  EXPECT_GT(oneStep, 0);
  // All thirty are queued before one frame handles them. The single step back afterwards must move
  // by a full step, so nothing beyond 700 may have been stored up.
  for (int i = 0; i < 30; ++i) world.platform().push(ev::Wheel{-1, {150, 150}});
  world.frames();
  EXPECT_FLOAT_EQ(view->offset(), 700);
  world.platform().push(ev::Wheel{1, {150, 150}});
  world.frames();
  EXPECT_FLOAT_EQ(view->offset(), 700 - oneStep);
}
