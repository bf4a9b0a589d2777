/*
 * Sends pointer events through a test world to check when a button counts a press as a click. A
 * click needs a press that began on the button and a release on it; leaving it, scrolling, losing
 * focus or being destroyed in between changes the outcome. The fixture counts clicks through a
 * listener and sounds through the UI system's click hook, so the two can be compared. Later tests
 * cover listeners that change the UI while a click is being delivered, and the toggle built on a
 * button.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "ui_world.h"

using namespace eng;

namespace {

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine().ui().setClickHook([this] { ++sounds; });
    button->addListener([this] { ++clicks; });
  }

  // Must stand before the button, which is made under this world's root as the members are
  // initialised.
  UiWorld world;
  Button* button =
      makeButton(world.root(), "btn", RectSpec::centered({200, 100}), "OK");  // 540..740 x 310..410
  int clicks = 0;
  int sounds = 0;
};

}  // namespace

TEST_F(ButtonTest, TapThroughTheInputClicksOnceWithTheClickSound) {
  world.tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 1);
  // Near the top-left corner and still inside, so the whole rectangle takes taps, not just its
  // middle.
  world.tap({560, 320});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NotInteractableTakesThePressWithoutClicking) {
  button->setInteractable(false);
  world.tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(sounds, 0);
  EXPECT_TRUE(world.engine().input().isPointerOverUI(Vec2{640, 360}));  // still blocks the world
  EXPECT_NE(button->visualTint(), Color::white());                      // and looks greyed
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  world.down({640, 360});
  // 160 units right of the button's edge at 740, so the release lands on nothing of it.
  world.move({900, 360});
  world.up({900, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressedLookFollowsTheFingerAndABackInReleaseClicks) {
  world.down({640, 360});
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(button->visualScale(), Button::kPressedScale);
  world.move({900, 360});
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(button->visualScale(), 1);
  // The press is still held by the button that took it, so coming back in makes it pressed again
  // without a new touch.
  world.move({650, 365});
  EXPECT_TRUE(button->pressed());
  world.up({650, 365});
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressThatStartedElsewhereDoesNotClick) {
  // The press begins on empty canvas. Sliding onto the button later must not hand it over.
  world.down({100, 100});
  world.move({640, 360});
  world.up({640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemoveAllListenersLeavesNothingToRun) {
  // This also drops the fixture's own listener, which is why clicks stays at 0 while the new
  // listener runs.
  button->removeAllListeners();
  int rebound = 0;
  button->addListener([&] { ++rebound; });
  world.tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rebound, 1);
}

TEST_F(ButtonTest, ListenerRebindingDuringTheClickRunsTheOldListenersOnly) {
  int later = 0;
  // Changes the list it is being called from. The running click must finish with the old
  // listeners, and the added one waits for the next tap.
  button->addListener([&] {
    button->removeAllListeners();
    button->addListener([&] { ++later; });
  });
  world.tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 0);
  world.tap({640, 360});
  EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, DragThatScrollsAScrollViewDoesNotClick) {
  ScrollView* view = makeScrollView(world.root(), "List", RectSpec::at(anchor::kTopLeft, {300, 300}),
                                    ScrollView::Axis::Vertical);
  // Content 900 tall in a view 300 tall leaves 600 to scroll, so the drag below isn't stopped by a
  // limit.
  UiRect::on(*view->content()).setSize({0, 900});
  int itemClicks = 0;
  Button* item = makeButton(view->content(), "Item", RectSpec::at(anchor::kTopLeft, {300, 100}), "Item",
                            [&] { ++itemClicks; });
  // Forty units upwards is enough to count as a scroll, so the item under the finger loses its
  // press. The next drag, of 5 units, is not.
  world.drag({150, 50}, {150, 10}, 4);
  EXPECT_EQ(itemClicks, 0);
  EXPECT_FALSE(item->pressed());
  EXPECT_GT(view->offset(), 30);

  // Puts the item back at the top, so the same start point lies on it again.
  view->scrollTo(0);
  world.drag({150, 50}, {153, 46}, 2);  // a finger's wobble is still a tap
  EXPECT_EQ(itemClicks, 1);
}

TEST_F(ButtonTest, ButtonDestroyedDuringThePressIsLetGo) {
  world.down({640, 360});
  button->node()->destroy();
  // Lets the destroy take effect before the release arrives, which then finds no button to deliver
  // to.
  world.frames();
  world.up({640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickThatClosesTheLastCanvasLeavesRoutingIntact) {
  // Hides the canvas while its click is still being delivered. The pointer must then be over no
  // UI, and showing the canvas again must make the button work as before.
  button->addListener([&] { world.canvas->node()->setActive(false); });
  world.tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.engine().input().isPointerOverUI(Vec2{640, 360}));
  world.canvas->node()->setActive(true);
  world.tap({640, 360});
  EXPECT_EQ(clicks, 2);
}

// A restart makes a new engine in the same process: nothing of the old one may reach the new one.
TEST(ButtonEngineTest, ClickHookAndCanvasesEndWithTheirEngine) {
  // Declared outside the inner block because the first world's hook refers to it. That world is
  // gone before the second is made.
  int oldSounds = 0;
  {
    UiWorld before;
    before.engine().ui().setClickHook([&] { ++oldSounds; });
    makeButton(before.root(), "btn", RectSpec::centered({200, 100}), "OK");
  }
  UiWorld after;
  int clicks = 0;
  makeButton(after.root(), "btn", RectSpec::centered({200, 100}), "OK", [&] { ++clicks; });
  EXPECT_EQ(after.engine().ui().canvasesInDrawOrder(), std::vector<Canvas*>{after.canvas});
  after.tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(oldSounds, 0);
}

TEST(ToggleTest, ButtonFlipsTheSwitchAndItsLook) {
  UiWorld world;
  Toggle* toggle = makeToggle(world.root(), "btnMusic", RectSpec::centered({120, 60}), true,
                              {"shape:button_green", Color::white()}, {"shape:button_grey", Color::white()});
  Image* image = toggle->node()->getComponent<Image>();
  std::vector<bool> heard;
  toggle->addListener([&](bool on) { heard.push_back(on); });
  EXPECT_EQ(image->sprite(), "shape:button_green");
  world.tap({640, 360});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(image->sprite(), "shape:button_grey");
  // The toggle is already off after the tap, so this call must not notify. The listener hears only
  // false and then true, one for each tap.
  toggle->setOn(false);  // no change, nothing heard
  world.tap({640, 360});
  EXPECT_EQ(image->sprite(), "shape:button_green");
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ButtonTest, FocusLostDuringAPressLetsGoWithoutClicking) {
  world.down({640, 360});
  // Losing focus ends the press at once, so the later release has nothing to complete.
  world.engine().setFocus(false);
  EXPECT_FALSE(button->pressed());
  world.up({640, 360});
  EXPECT_EQ(clicks, 0);
}
