/*
 * Checks where UiRect places nodes, in canvas units and in window pixels, and when it gives no
 * rectangle or calls a node invisible. The first test crosses a table of hand-worked specs with a
 * table of window shapes; the others cover parents, scale and pivot, local position and a canvas
 * placed in the world. On the canvas y grows downwards, in the world upwards. Rectangles come back
 * as optionals, and expectRect() turns an empty one into a failure.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "ui_world.h"

using namespace eng;

namespace {

void expectRect(const Rect& expected, const std::optional<Rect>& actual, const char* what) {
  // Leaves this helper when there is no rectangle, so the lines below never read an empty
  // optional.
  ASSERT_TRUE(actual.has_value()) << what;
  EXPECT_NEAR(actual->x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual->y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual->w, expected.w, 1e-3) << what;
  EXPECT_NEAR(actual->h, expected.h, 1e-3) << what;
}

// The name serves both as the name of the node and as the label in a failure.
struct SpecCase {
  const char* name;
  RectSpec spec;
  Rect canvas;  // worked out by hand on the 1280x720 canvas
};

// In the last case the anchors span x 320..960; the size of -40 shortens that 640 to 600, centred
// on 640, so it starts at 340. In y the pivot of 1 is the bottom edge, put at 360 + 10 = 370, so
// 60 units of height start at 310. The margins of fill() go left, top, right, bottom: 1280 - 10 -
// 30 = 1240 wide.
const SpecCase kSpecs[] = {
    {"centred point anchor", RectSpec::centered({200, 100}), {540, 310, 200, 100}},
    {"top-right corner, moved in",
     RectSpec::at(anchor::kTopRight, {100, 50}, {-10, 20}),
     {1170, 20, 100, 50}},
    {"bottom-left corner, moved up",
     RectSpec::at(anchor::kBottomLeft, {64, 64}, {20, -20}),
     {20, 636, 64, 64}},
    {"stretch with margins", RectSpec::fill(10, 20, 30, 40), {10, 20, 1240, 660}},
    {"bottom band", RectSpec::band(1, 80), {0, 640, 1280, 80}},
    {"stretch across, point in y, pivot low",
     {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 1}, {0, 10}, {-40, 60}},
     {340, 310, 600, 60}},
};

struct WindowCase {
  Vec2 window;
  Vec2 viewportOrigin;  // the letterboxed 16:9 picture inside the window
  float pixelsPerUnit;
};

// The scale is the smaller of width / 1280 and height / 720, and the origin centres the picture.
// For 1000x1000 it is 1000 / 1280 = 0.78125, the picture is 562.5 tall, and (1000 - 562.5) / 2 =
// 218.75 is left above it.
const WindowCase kWindows[] = {
    {{1280, 720}, {0, 0}, 1},
    {{1920, 1080}, {0, 0}, 1.5f},
    {{1000, 1000}, {0, 218.75f}, 0.78125f},  // bars above and below
    {{2560, 720}, {640, 0}, 1},              // bars left and right
};

}  // namespace

TEST(UiRectTest, PlacesAnchoredRectsOnTheCanvasAtEveryWindowSize) {
  for (const WindowCase& w : kWindows) {
    UiWorld world(w.window);
    for (const SpecCase& c : kSpecs) {
      Node* n = makeNode(world.root(), c.name, c.spec);
      UiRect* rect = n->getComponent<UiRect>();
      expectRect(c.canvas, rect->canvasRect(), c.name);
      // The canvas rectangle is the same in every window; only this mapping differs. In the square
      // window x = 540 becomes 540 * 0.78125 = 421.875.
      Rect px{w.viewportOrigin.x + c.canvas.x * w.pixelsPerUnit,
              w.viewportOrigin.y + c.canvas.y * w.pixelsPerUnit, c.canvas.w * w.pixelsPerUnit,
              c.canvas.h * w.pixelsPerUnit};
      expectRect(px, rect->screenRect(), c.name);
    }
  }
}

TEST(UiRectTest, ChildrenAnchorInTheirParentAndFollowItsScaleAboutItsPivot) {
  UiWorld world;
  Node* panel = makeNode(world.root(), "Panel", RectSpec::centered({400, 200}));
  Node* corner = makeNode(panel, "Corner", RectSpec::at(anchor::kTopLeft, {100, 50}));
  Node* inset = makeNode(panel, "Inset", RectSpec::fill(10, 10, 10, 10));
  // The panel covers 440..840 x 260..460, and both children are measured from its edges rather
  // than the canvas's.
  expectRect({440, 260, 100, 50}, corner->getComponent<UiRect>()->canvasRect(), "unscaled corner");
  expectRect({450, 270, 380, 180}, inset->getComponent<UiRect>()->canvasRect(), "unscaled inset");

  panel->setLocalScale({0.5f, 0.5f, 1});  // about the panel's centre, (640, 360)
  expectRect({540, 310, 200, 100}, panel->getComponent<UiRect>()->canvasRect(), "half panel");
  expectRect({540, 310, 50, 25}, corner->getComponent<UiRect>()->canvasRect(), "half corner");

  panel->getComponent<UiRect>()->setPivot(anchor::kTopLeft);  // now scales about its top-left corner
  // With the pivot now at the top-left corner, -200 and -100 from the canvas centre put that
  // corner at (440, 260), where it stood before any scaling. The half scale then shrinks the panel
  // towards it.
  panel->getComponent<UiRect>()->setAnchoredPosition({-200, -100});
  expectRect({440, 260, 200, 100}, panel->getComponent<UiRect>()->canvasRect(), "half panel from its corner");
}

TEST(UiRectTest, AnchoredPositionIsTheNodesLocalPosition) {
  UiWorld world;
  Node* n = makeNode(world.root(), "Moved", RectSpec::centered({100, 100}));
  n->setLocalPosition({20, -30, 0});  // what a tween or "add 20 to local x" does
  // Centred, the node starts at (590, 310); adding (20, -30) gives (610, 280).
  expectRect({610, 280, 100, 100}, n->getComponent<UiRect>()->canvasRect(), "moved");
  EXPECT_EQ(n->getComponent<UiRect>()->anchoredPosition(), (Vec2{20, -30}));
}

TEST(UiRectTest, ZeroScaleOrInactiveAncestorHidesTheNode) {
  UiWorld world;
  Node* dialog = makeNode(world.root(), "Dialog", RectSpec::fill());
  Node* button = makeNode(dialog, "Button", RectSpec::centered({100, 100}));
  UiRect* rect = button->getComponent<UiRect>();
  EXPECT_TRUE(rect->visible());
  dialog->setLocalScale({0, 0, 0});
  EXPECT_FALSE(rect->visible());
  dialog->setLocalScale({1, 1, 1});
  dialog->setActive(false);
  EXPECT_FALSE(rect->visible());
  dialog->setActive(true);
  // One axis at zero is enough, even on the canvas's own node.
  world.root()->setLocalScale({0, 1, 1});
  EXPECT_FALSE(rect->visible());
}

TEST(UiRectTest, NodeOffAnyCanvasHasNoRect) {
  UiWorld world;
  // Created straight in the scene, with no canvas above it to measure against.
  Node* loose = world.scene().createNode("Loose");
  EXPECT_FALSE(UiRect::on(*loose).canvasRect().has_value());
  EXPECT_FALSE(UiRect::on(*loose).visible());
}

TEST(UiRectTest, WorldCanvasFollowsItsWorldPointThroughTheMainCamera) {
  UiWorld world;
  Node* cameraNode = world.scene().createNode("Main Camera");
  auto* camera = cameraNode->addComponent<Camera>();
  world.engine().setMainCamera(camera);
  Canvas* notice = makeCanvas(world.scene(), "Notice", 10);
  notice->setWorldSpace({200, 100});
  notice->node()->setLocalPosition({1, 2, 0});
  // It fills the 200x100 canvas, so it shows where the whole canvas lands: 144x72 pixels centred
  // on (712, 216), which puts its corner at (640, 180).
  Node* body = makeNode(notice->node(), "Body", RectSpec::fill());
  // Size 5 over 720 pixels: 72 pixels a world unit, 0.72 pixels a canvas unit. World (1, 2) is at
  // (640 + 72, 360 - 144) on screen.
  expectRect({640, 180, 144, 72}, body->getComponent<UiRect>()->screenRect(), "notice");
  // The camera now looks straight at the notice, whose centre moves to the middle of the window:
  // 640 - 72 = 568 and 360 - 36 = 324.
  cameraNode->setLocalPosition({1, 2, 0});
  expectRect({568, 324, 144, 72}, body->getComponent<UiRect>()->screenRect(), "after the camera moved");
  world.engine().setMainCamera(nullptr);
  // Without a main camera a world point has no place on screen, so the result is empty rather than
  // a stale rectangle.
  EXPECT_FALSE(body->getComponent<UiRect>()->screenRect().has_value());
}
