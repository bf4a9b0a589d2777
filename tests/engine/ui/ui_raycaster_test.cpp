/*
 * Checks which node the interface reports under a point, asking the input, a UiRaycaster and the
 * ui query helpers. Every test starts with one centred button on the world's canvas and then
 * changes things such as scale, activity, raycast flags, clipping, sibling order or canvas order.
 * Answers must follow such a change at once, as no frame is run in between; only the test that
 * destroys the canvas runs one.
 */
#include "engine/ui/ui_raycaster.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_query.h"
#include "ui_world.h"

using namespace eng;

namespace {

class RaycastTest : public ::testing::Test {
 protected:
  bool over(Vec2 p) { return world.engine().input().isPointerOverUI(p); }
  // A new raycaster for each question, so no state is carried from one to the next. The result is
  // null where nothing is hit.
  Node* hit(Vec2 p) { return UiRaycaster(world.engine()).hit(p); }

  // Must stay declared before button, whose initializer calls world.root().
  UiWorld world;
  // 540..740 x 310..410 on the 1280x720 window.
  Button* button = makeButton(world.root(), "btn", RectSpec::centered({200, 100}), "OK");
};

}  // namespace

TEST_F(RaycastTest, OverTheInterfaceExactlyInsideTheRectangleEdgesIncluded) {
  struct Case {
    Vec2 p;
    bool over;
  } cases[] = {
      {{540, 310}, true},     {{740, 410}, true},     {{640, 360}, true},     {{539.5f, 360}, false},
      {{740.5f, 360}, false}, {{640, 309.5f}, false}, {{640, 410.5f}, false}, {{100, 100}, false},
  };
  // The corners (540, 310) and (740, 410) count as inside, while half a pixel beyond an edge does
  // not.
  for (const Case& c : cases) EXPECT_EQ(over(c.p), c.over) << c.p.x << "," << c.p.y;
}

TEST_F(RaycastTest, ZeroScaleAndInactiveElementsAreNotHit) {
  Vec2 centre{640, 360};
  button->node()->setLocalScale({0, 0, 1});
  EXPECT_FALSE(over(centre));
  button->node()->setLocalScale({1, 1, 1});
  button->node()->setActive(false);
  EXPECT_FALSE(over(centre));
  button->node()->setActive(true);
  // This switches off the canvas component and leaves its node active, which must hide the button
  // from the pointer just the same.
  world.canvas->setEnabled(false);
  EXPECT_FALSE(over(centre));
  world.canvas->setEnabled(true);
  // With everything restored the hit comes back, so the misses above came from the switches and
  // not from the point.
  EXPECT_TRUE(over(centre));
}

TEST_F(RaycastTest, PicturesThatAreNotRaycastTargetsLetThePointerThrough) {
  Image* picture = makeImage(world.root(), "Picture", RectSpec::at(anchor::kTopLeft, {100, 100}), "emoji:🌽");
  Text* label = makeText(world.root(), "Label", RectSpec::at(anchor::kTopRight, {100, 100}), "Hi");
  EXPECT_TRUE(over({50, 50}));
  // The label covers 1180..1280 x 0..100, so the point is well inside it and only the flag
  // decides.
  EXPECT_FALSE(over({1230, 50}));  // texts are not targets by default
  picture->setRaycastTarget(false);
  label->setRaycastTarget(true);
  EXPECT_FALSE(over({50, 50}));
  EXPECT_TRUE(over({1230, 50}));
}

TEST_F(RaycastTest, ScrollViewClipsWhatLiesOutsideItsViewport) {
  ScrollView* view = makeScrollView(world.root(), "List", RectSpec::at(anchor::kTopLeft, {200, 200}),
                                    ScrollView::Axis::Vertical);
  Button* item = makeButton(view->content(), "Item", RectSpec::at(anchor::kTopLeft, {200, 400}), "Item");
  EXPECT_EQ(hit({100, 150}), item->node());
  EXPECT_EQ(hit({100, 199}), item->node());
  EXPECT_EQ(hit({100, 250}), nullptr);  // the item goes on below, clipped away
  // The same point as before now reaches the item, which is 400 tall in a viewport of 200.
  view->setClipping(false);
  EXPECT_EQ(hit({100, 250}), item->node());
}

TEST_F(RaycastTest, LaterSiblingCoversAndTheHitCountsForTheNodeThatHoldsIt) {
  Vec2 centre{640, 360};
  EXPECT_TRUE(ui::hitsAt(world.engine().input(), *button->node(), centre));
  Node* label = button->node()->find("Text");
  // Texts are not targets by default, so the label has to be made one before it can be the topmost
  // hit in place of its button.
  label->getComponent<Text>()->setRaycastTarget(true);
  EXPECT_EQ(hit(centre), label);
  EXPECT_TRUE(ui::hitsAt(world.engine().input(), *button->node(), centre));  // the label is inside

  // Added after the button under the same parent, so it lies on top and takes the hit.
  Image* cover = makePanel(world.root(), "Cover", RectSpec::fill());
  EXPECT_EQ(hit(centre), cover->node());
  EXPECT_FALSE(ui::hitsAt(world.engine().input(), *button->node(), centre));
  cover->node()->setSiblingIndex(0);  // behind the button now
  EXPECT_TRUE(ui::hitsAt(world.engine().input(), *button->node(), centre));
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsOnTop) {
  Canvas* top = makeCanvas(world.scene(), "Notices", 101);
  Image* notice = makePanel(top->node(), "Notice", RectSpec::centered({50, 50}));
  Canvas* below = makeCanvas(world.scene(), "Hud", -1);
  makePanel(below->node(), "Back", RectSpec::fill());
  EXPECT_EQ(hit({640, 360}), notice->node());
  // The notice covers 615..665 x 335..385, so this point misses it and falls through to the
  // button.
  EXPECT_EQ(hit({560, 360}), button->node());
  // Outside the notice and the button alike, so the canvas with order -1 gets its turn.
  EXPECT_EQ(hit({100, 100}), below->node()->find("Back"));
  top->setRaycasting(false);  // a notice that lets taps through
  EXPECT_EQ(hit({640, 360}), button->node());
  top->setRaycasting(true);
  top->setRaycasting(false);  // a notice that lets taps through
  EXPECT_EQ(hit({640, 360}), button->node());
  top->setRaycasting(true);
  // Below even the canvas at -1. Raycasting is on again, so the order alone keeps the notice from
  // being hit.
  top->setSortingOrder(-2);
  EXPECT_EQ(hit({640, 360}), button->node());
}

TEST_F(RaycastTest, ScreenCentreOfVisibleNodesOnly) {
  // The size passed in counts, not the world's own window: 640 and 360 scaled by 1.5 give (960,
  // 540).
  std::optional<Vec2> c = ui::screenCentre(*button->node(), {1920, 1080});
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, (Vec2{960, 540}));
  button->node()->setLocalScale({0, 0, 1});
  EXPECT_FALSE(ui::screenCentre(*button->node(), {1280, 720}).has_value());
  // The text can still be read while the node is scaled to nothing.
  EXPECT_EQ(ui::textOf(*button->node()), "OK");
}

TEST_F(RaycastTest, TheLastCanvasGoingAwayTakesTheInterfaceLayerDown) {
  EXPECT_TRUE(over({640, 360}));
  // From here on world.canvas, world.root() and button must not be used, since their nodes go
  // away; the new canvas is made from the scene.
  world.canvas->node()->destroy();
  world.frames();
  EXPECT_FALSE(over({640, 360}));
  Canvas* again = makeCanvas(world.scene(), "Again");
  makePanel(again->node(), "Panel", RectSpec::fill());
  EXPECT_TRUE(over({640, 360}));
}
