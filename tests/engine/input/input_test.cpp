/*
 * Drives pointer input through a whole engine on the headless platform. Tests place objects in the
 * scene, push platform events and run a frame, which delivers them. What arrived is then read from
 * three recorders: the journal written by the touchable objects, the fake interface layer and the
 * fake camera gestures. One test skips the events and asks directly which collider is under a
 * point.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/collider.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// Objects of one test write to the same journal, so it shows the order of events across them as
// well as who got them. It is held by reference and has to exist whenever an event arrives.
class Touchable : public Behaviour {
 public:
  explicit Touchable(std::vector<std::string>& journal) : journal_(journal) {}
  void onPointerDown(const PointerEvent&) override { journal_.push_back(node()->name() + ":down"); }
  void onPointerDrag(const PointerEvent&) override { journal_.push_back(node()->name() + ":drag"); }
  void onPointerUp(const PointerEvent& e) override {
    journal_.push_back(node()->name() + ":up");
    lastUp = e;
  }
  PointerEvent lastUp;

 private:
  std::vector<std::string>& journal_;
};

class FakeUi : public UiPointerLayer {
 public:
  // Covers only a corner by default, so presses near the middle of the view reach the world.
  Rect area{0, 0, 100, 100};
  int presses = 0;
  bool isOverUI(Vec2 p) const override { return area.contains(p); }
  // The count is at least 1 after the increment, so each press is answered with true.
  bool pointerDown(const PointerEvent&) override { return ++presses > 0; }
  void pointerDrag(const PointerEvent&) override {}
  void pointerUp(const PointerEvent&) override {}
  void pointerCancel(const PointerEvent&) override {}
};

class FakeGestures : public CameraGestures {
 public:
  int pans = 0;
  float zoomed = 1;
  void pan(Vec2, Vec2) override { ++pans; }
  // Factors multiply, so a pinch reported in several steps still ends at its overall ratio.
  void zoom(float factor, Vec2) override { zoomed *= factor; }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() : platform(dir.path()), engine(platform, EngineConfig{ISOFARM_DATA_DIR, ""}) {
    Node* cam = engine.scene().createNode("Main Camera");
    engine.setMainCamera(cam->addComponent<Camera>());
    engine.input().setUiLayer(&ui);
    engine.input().setCameraGestures(&gestures);
  }
  // The sorting order is set on the sprite, not on the collider, yet it decides which of two
  // overlapping colliders gets a press.
  Touchable* object(const std::string& name, Vec3 at, int order) {
    Node* n = engine.scene().createNode(name);
    n->setLocalPosition(at);
    n->addComponent<SpriteRenderer>("shape:white")->setSortingOrder(order);
    n->addComponent<Collider>(Collider::Shape::Box, Vec2{2, 2});
    return n->addComponent<Touchable>(journal);
  }
  // Lets tests give positions in world units, whatever the camera's scale.
  Vec2 screenOf(Vec3 world) { return engine.mainCamera()->worldToScreen(world, platform.windowSize()); }
  void frame() { engine.frame(1.f / 60); }

  // The order of these members matters: the platform is built from the folder's path and the
  // engine from the platform.
  TempDir dir;
  HeadlessPlatform platform;
  Engine engine;
  FakeUi ui;
  FakeGestures gestures;
  std::vector<std::string> journal;
};

TEST_F(InputTest, ThePressGoesToTheTopmostColliderByDrawOrderAndItKeepsTheDragAndRelease) {
  object("below", {0, 0, 0}, 5);
  object("above", {0.5f, 0, 0}, 7);
  // The boxes are 2 wide and centred at 0 and 0.5, so this point is inside both and the sorting
  // order alone decides, 7 over 5.
  Vec2 p = screenOf({0.4f, 0, 0});
  platform.push(ev::PointerDown{0, p});
  platform.push(ev::PointerMove{0, screenOf({4, 3, 0})});  // off both objects
  platform.push(ev::PointerUp{0, screenOf({4, 3, 0})});
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"above:down", "above:drag", "above:up"}));
  EXPECT_EQ(gestures.pans, 1);  // the view pans under the finger unless something locks it
}

TEST_F(InputTest, EqualOrdersGoToTheOneLaterInTheScene) {
  object("first", {0, 0, 0}, 3);
  object("second", {0, 0, 0}, 3);
  Collider* hit = engine.input().hitWorld(screenOf({0, 0, 0}));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->node()->name(), "second");
}

TEST_F(InputTest, TheInterfaceTakesPressesOverItAndTheWorldGetsNothing) {
  object("under", {0, 0, 0}, 1);
  ui.area = {0, 0, 1280, 720};
  platform.push(ev::PointerDown{0, screenOf({0, 0, 0})});
  platform.push(ev::PointerUp{0, screenOf({0, 0, 0})});
  frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ui.presses, 1);
}

TEST_F(InputTest, AnObjectDestroyedWhilePressedGetsNoMoreEvents) {
  Touchable* t = object("doomed", {0, 0, 0}, 1);
  platform.push(ev::PointerDown{0, screenOf({0, 0, 0})});
  frame();
  t->node()->destroy();
  // Runs a frame between the destruction and the release, so the release arrives when the pressed
  // object is already gone.
  frame();
  platform.push(ev::PointerUp{0, screenOf({0, 0, 0})});
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"doomed:down"}));
}

TEST_F(InputTest, TwoFingersPinchAndTheWheelZooms) {
  platform.push(ev::PointerDown{1, {500, 360}});
  platform.push(ev::PointerDown{2, {700, 360}});
  // The distance grows from 200 to 400 pixels, hence the factor of 2. With two fingers down the
  // movement must not count as a pan as well.
  platform.push(ev::PointerMove{2, {900, 360}});  // the fingers move twice as far apart
  frame();
  EXPECT_NEAR(gestures.zoomed, 2.f, 1e-4);
  EXPECT_EQ(gestures.pans, 0);
  platform.push(ev::Wheel{1, {640, 360}});
  frame();
  EXPECT_GT(gestures.zoomed, 2.f);
}

TEST_F(InputTest, ReleaseEventsCarryTheWorldPointAndWhetherTheyAreOverTheInterface) {
  Touchable* t = object("plot", {1, 1, 0}, 1);
  platform.push(ev::PointerDown{0, screenOf({1, 1, 0})});
  // Released half a unit to the right of the press, so a world point left over from the press
  // would fail the checks below.
  platform.push(ev::PointerUp{0, screenOf({1.5f, 1.2f, 0})});
  frame();
  EXPECT_NEAR(t->lastUp.world.x, 1.5f, 1e-3);
  EXPECT_NEAR(t->lastUp.world.y, 1.2f, 1e-3);
  EXPECT_FALSE(t->lastUp.overUI);
}

}  // namespace
}  // namespace eng
