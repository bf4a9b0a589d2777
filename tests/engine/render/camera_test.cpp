/*
 * Checks how the camera maps world units to window pixels and how touch gestures move it. The
 * viewport is the largest centred 16:9 area of the window; its height and the orthographic size
 * give the scale, on which both conversions and the gestures rest. The fixtures use a bare scene
 * and pass the window size by hand, while the last test runs a headless engine to see the touch
 * camera register with input and take the size from the platform.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/touch_camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"

namespace eng::test {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
  // The expected values are rounded to two decimals, such as 111.11 for 111.111, so the comparison
  // allows 0.01.
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.w, expected.w, 0.01f);
  EXPECT_NEAR(actual.h, expected.h, 0.01f);
}

TEST(CameraViewport, KeepsSixteenByNineInsideAnyWindow) {
  const struct {
    Vec2 window;
    Rect viewport;
  } cases[] = {
      {{1280, 720}, {0, 0, 1280, 720}},
      {{1024, 768}, {0, 96, 1024, 576}},             // 4:3: 0.75 of the height, centred
      {{2000, 1000}, {111.11f, 0, 1777.78f, 1000}},  // 2:1: 0.889 of the width, centred
      {{720, 1280}, {0, 437.5f, 720, 405}},          // portrait: bars above and below
      {{2560, 1440}, {0, 0, 2560, 1440}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    // In portrait, width 720 gives a height of 720 * 9 / 16 = 405, and (1280 - 405) / 2 = 437.5
    // above it. An empty window must give an empty rectangle, not a division by zero.
    expectRect(Camera::viewport(c.window), c.viewport);
  }
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    node = scene.createNode("Main Camera");
    camera = node->addComponent<Camera>();
  }
  Scene scene;
  Node* node;
  Camera* camera;
};

TEST_F(CameraTest, PixelsPerUnitFollowTheViewportHeight) {
  camera->setOrthographicSize(5);
  // The orthographic size is half the visible height: 720 / (2 * 5) = 72. At 1024x768 the
  // letterboxed height of 576 counts, not the window's 768, giving 57.6.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit({1280, 720}), 72);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit({1024, 768}), 57.6f);
  camera->setOrthographicSize(2.5f);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit({1280, 720}), 144);
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
  node->setLocalPosition({3, -2, -10});
  camera->setOrthographicSize(4);
  const struct {
    Vec2 window;
    Vec3 world;
    Vec2 screen;
  } cases[] = {
      {{1280, 720}, {3, -2, 0}, {640, 360}},    // the camera's centre is the viewport's centre
      {{1280, 720}, {4, -1, 0}, {730, 270}},    // 90 px per unit, y up
      {{1280, 720}, {-4.1111f, 2, 0}, {0, 0}},  // top-left corner of the view
      {{1024, 768}, {3, -2, 0}, {512, 384}},
      {{1024, 768}, {3, 2, 0}, {512, 96}},                   // the top of the letterboxed view
      {{2000, 1000}, {3 - 7.1111f, -2, 0}, {111.11f, 500}},  // the left of the pillarboxed view
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " (" << c.world.x << ", "
                                    << c.world.y << ")");
    Vec2 s = camera->worldToScreen(c.world, c.window);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    // Converting back lands on the z = 0 plane, although the camera itself stands at z = -10.
    Vec3 back = camera->screenToWorld(s, c.window);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_EQ(back.z, 0);
  }
}

class TouchCameraTest : public CameraTest {
 protected:
  // The base constructor has already made the node and its Camera. The starting size 5 lies inside
  // the range 2 to 8, so setting the range leaves it alone.
  TouchCameraTest() {
    camera->setOrthographicSize(5);  // 72 px per unit in 1280x720
    touch = node->addComponent<TouchCamera>();
    touch->setSizeRange(2, 8);
  }
  // Reads the camera as it is now, so a point to compare with must be taken before the gesture.
  Vec3 worldAt(Vec2 screen) const { return camera->screenToWorld(screen, kWindow); }
  static constexpr Vec2 kWindow{1280, 720};
  TouchCamera* touch;
};

TEST_F(TouchCameraTest, DragKeepsTheWorldUnderTheFinger) {
  Vec3 grabbed = worldAt({600, 300});
  touch->panView({600, 300}, {744, 228}, kWindow);
  Vec3 under = worldAt({744, 228});
  EXPECT_NEAR(under.x, grabbed.x, 1e-4f);
  EXPECT_NEAR(under.y, grabbed.y, 1e-4f);
  EXPECT_NEAR(node->position().x, -2, 1e-4f);  // 144 px right = 2 units: the view moved left
  EXPECT_NEAR(node->position().y, -1, 1e-4f);  // 72 px up = 1 unit: the view moved down
}

TEST_F(TouchCameraTest, ZoomKeepsThePointUnderThePointerAndStaysInRange) {
  Vec2 pointer{1000, 200};
  Vec3 before = worldAt(pointer);
  touch->zoomView(2, pointer, kWindow);
  // The factor divides the size: 5 / 2 = 2.5. The later steps go on from there: 2.5 / 4 = 0.625 is
  // held at 2, and 2 / 0.01 = 200 is held at 8.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
  Vec3 after = worldAt(pointer);
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);

  touch->zoomView(4, pointer, kWindow);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2);  // the closest allowed
  touch->zoomView(0.01f, pointer, kWindow);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);  // the farthest allowed
  // A factor of zero must leave a usable size, not an infinite one.
  touch->zoomView(0, pointer, kWindow);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 8);
}

TEST_F(TouchCameraTest, ViewCentreStaysInsideTheBounds) {
  // The rectangle is a corner and a size, so the centre may move over x -5 to 5 and y -3 to 3.
  touch->setBounds({-5, -3, 10, 6});
  touch->panView({640, 360}, {0, 360}, kWindow);  // wants x = +8.9
  EXPECT_FLOAT_EQ(node->position().x, 5);
  touch->panView({640, 0}, {640, 720}, kWindow);  // wants y = +10
  EXPECT_FLOAT_EQ(node->position().y, 3);
  // The size goes from 5 to the limit of 8. Keeping the bottom-left corner fixed would carry the
  // centre to about (10.3, 6), so the bounds have to win over the fixed point.
  touch->zoomView(0.5f, {0, 720}, kWindow);  // zooming out about a corner pulls the centre away
  EXPECT_LE(node->position().x, 5);
  EXPECT_GE(node->position().y, -3);
  node->setLocalPosition({20, 20, -10});
  touch->setBounds({-1, -1, 2, 2});  // new bounds pull the view back at once
  // Only x and y are clamped; the camera keeps its depth of -10.
  EXPECT_EQ(node->position(), (Vec3{1, 1, -10}));
}

TEST_F(TouchCameraTest, LockStopsPanAndZoom) {
  node->setLocalPosition({1, 2, -10});
  touch->setLocked(true);
  touch->panView({0, 0}, {300, 300}, kWindow);
  touch->zoomView(2, {640, 360}, kWindow);
  EXPECT_EQ(node->position(), (Vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
  touch->setLocked(false);
  touch->zoomView(2, {640, 360}, kWindow);
  // One zoom from 5 gives 2.5, so the gestures refused while locked were dropped, not saved up.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.5f);
}

TEST(TouchCameraGestures, RegistersWithInputWhileEnabled) {
  TempDir dir;
  HeadlessPlatform platform(dir.path());
  Engine engine(platform, EngineConfig{"", ""});
  Node* n = engine.scene().createNode("Main Camera");
  auto* camera = n->addComponent<Camera>();
  auto* touch = n->addComponent<TouchCamera>();
  EXPECT_EQ(engine.input().cameraGestures(), touch);

  // Through the gesture interface the platform's window size is used.
  touch->pan({640, 360}, {568, 360});
  // The drag goes 72 pixels left, so the view moves right from 0 by 72 pixels' worth of world
  // units.
  EXPECT_NEAR(n->position().x, 72 / camera->pixelsPerUnit(platform.windowSize()), 1e-4f);

  touch->setEnabled(false);
  EXPECT_EQ(engine.input().cameraGestures(), nullptr);
  touch->setEnabled(true);
  EXPECT_EQ(engine.input().cameraGestures(), touch);
  // Deactivating the node withdraws the gestures just as disabling the component does, even though
  // the component is still enabled.
  n->setActive(false);
  EXPECT_EQ(engine.input().cameraGestures(), nullptr);
}

}  // namespace
}  // namespace eng::test
