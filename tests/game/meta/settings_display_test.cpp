/*
 * Checks the viewport rectangle that TestResolustion computes for a window size, and the grid
 * lines of the class `test`, first as vertex numbers and then as pixels read back from a drawn
 * picture. The viewport and pixel tests need a DisplayWorld, an engine with one camera on a
 * headless window; the vertex test runs without an engine. The pixel tests share a fixture whose
 * window size is repeated in its projection and index arithmetic, so these must change together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/meta/FootprintLines.h"
#include "game/meta/TestResolustion.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// An engine on a headless window of a given size with a "Main Camera".
class DisplayWorld {
 public:
  explicit DisplayWorld(eng::Vec2 window)
      : platform_(dir_.path(), window), engine_(platform_, eng::EngineConfig{ISOFARM_DATA_DIR, ""}) {
    cameraNode = engine_.scene().createNode("Main Camera");
    camera = cameraNode->addComponent<eng::Camera>();
    engine_.setMainCamera(camera);
  }
  eng::Engine& engine() { return engine_; }
  eng::HeadlessPlatform& platform() { return platform_; }

  // Both point into the scene of engine_ and are usable only while this world lives.
  eng::Node* cameraNode = nullptr;
  eng::Camera* camera = nullptr;

 private:
  // The order of these three matters: the platform takes the directory's path and the engine takes
  // the platform, so each must exist before the next, and they are destroyed in reverse.
  TempDir dir_;
  eng::HeadlessPlatform platform_;
  eng::Engine engine_;
};

// The small tolerance absorbs float rounding in fractions such as 8/9, written below as 0.8888889.
void expectRect(const eng::Rect& got, const eng::Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.w, want.w, 1e-4) << what;
  EXPECT_NEAR(got.h, want.h, 1e-4) << what;
}

// The limiting side fills the window and the other is centred. At 1024 x 768 a full-width frame is
// 1024 * 9 / 16 = 576 high, so the height is 576 / 768 = 0.75 and the bottom (1 - 0.75) / 2 =
// 0.125. At 1440 x 720 the width is 1280 / 1440.
TEST(TestResolustion, FitsA16By9FrameWithBarsOnTheLongSide) {
  struct Case {
    const char* what;
    eng::Vec2 screen;
    eng::Rect viewport;  // left, bottom, width, height
  } cases[] = {
      {"16:9", {1280, 720}, {0, 0, 1, 1}},
      {"4:3, bars above and below", {1024, 768}, {0, 0.125f, 1, 0.75f}},
      {"2:1, bars left and right", {1440, 720}, {(1 - 0.8888889f) / 2, 0, 0.8888889f, 1}},
      {"portrait 9:16", {720, 1280}, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
  };
  for (const Case& c : cases) {
    DisplayWorld world(c.screen);
    // The rectangle is read with no frame run in between, so it must be ready as soon as the
    // component is added.
    auto* fit = world.cameraNode->addComponent<TestResolustion>();
    expectRect(fit->rect, c.viewport, c.what);
  }
}

TEST(TestResolustion, FollowsAResizedWindow) {
  DisplayWorld world({1280, 720});
  auto* fit = world.cameraNode->addComponent<TestResolustion>();
  // A window of zero size has no aspect ratio to divide by, so the full rectangle is expected.
  EXPECT_EQ(TestResolustion::fitViewport({0, 0}), (eng::Rect{0, 0, 1, 1})) << "no window, no bars";
  expectRect(fit->rect, {0, 0, 1, 1}, "16:9");
  expectRect(TestResolustion::fitViewport({1024, 768}), {0, 0.125f, 1, 0.75f}, "4:3");
}

// The lines of a 2 x 3 footprint of 100-unit cells at W_H_RATE 0.5: node (i, j) sits at
// (i - j, (i + j) / 2) world units.
TEST(FootprintLines, MeshJoinsTheCornersOfTheFootprintsRowsAndColumns) {
  // In this file `test` is a class, while other test files use game::test as a namespace.
  test lines(2, 3, 100, 0.5f);
  const std::vector<eng::Vec2>& v = lines.vertices();
  struct Line {
    eng::Vec2 from, to;
  } expected[] = {
      // i = 0..sizeZ: from node (i, 0) to node (i, sizeZ)
      {{0, 0}, {-3, 1.5f}},
      {{1, 0.5f}, {-2, 2}},
      {{2, 1}, {-1, 2.5f}},
      {{3, 1.5f}, {0, 3}},
      // i = 0..sizeX: from node (0, i) to node (sizeX, i)
      {{0, 0}, {2, 1}},
      {{-1, 0.5f}, {1, 1.5f}},
      {{-2, 1}, {0, 2}},
  };
  // Four lines of one direction and three of the other make seven, with two vertices each: 14.
  ASSERT_EQ(v.size(), std::size(expected) * 2);
  // Line k has its ends at 2k and 2k + 1, so the order of the lines and the direction of each are
  // fixed too.
  for (size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_FLOAT_EQ(v[2 * k].x, expected[k].from.x) << k;
    EXPECT_FLOAT_EQ(v[2 * k].y, expected[k].from.y) << k;
    EXPECT_FLOAT_EQ(v[2 * k + 1].x, expected[k].to.x) << k;
    EXPECT_FLOAT_EQ(v[2 * k + 1].y, expected[k].to.y) << k;
  }
}

class FootprintPicture : public ::testing::Test {
 protected:
  // No channel is 255, so the background can never pass for a white line.
  static constexpr eng::Color kGround = eng::Color::rgb(20, 90, 30);

  FootprintPicture() : world({320, 180}) {
    world.camera->setOrthographicSize(1.5f);
    world.camera->setBackground(kGround);
    // The 2 x 2 footprint reaches from y = 0 at node (0, 0) to y = 2 at node (2, 2); the camera
    // sits level with its middle.
    world.cameraNode->setLocalPosition({0, 1, -10});
    lines = world.engine().scene().createNode("Footprint")->addComponent<test>(2, 2, 100, 0.5f);
  }

  // Whether a white pixel lies within two pixels of the world point (rasterisers round edges
  // differently).
  bool whiteNear(eng::Vec2 worldPoint) {
    // Draws afresh at each call, so a change to showGrid or to the node's position shows without
    // running a frame.
    world.engine().draw();
    std::vector<unsigned char> rgba;
    EXPECT_TRUE(world.platform().renderer()->readPixels(rgba));
    eng::Vec2 p = world.camera->worldToScreen({worldPoint.x, worldPoint.y, 0}, {320, 180});
    for (int y = int(p.y) - 2; y <= int(p.y) + 2; ++y)
      for (int x = int(p.x) - 2; x <= int(p.x) + 2; ++x) {
        // Four bytes per pixel, row by row: x = 10, y = 2 starts at (2 * 320 + 10) * 4 = 2600. The
        // index is not bounds-checked, so the point must lie at least two pixels inside the
        // picture.
        size_t i = (size_t(y) * 320 + size_t(x)) * 4;
        if (rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255) return true;
      }
    return false;
  }

  DisplayWorld world;
  test* lines = nullptr;
};

TEST_F(FootprintPicture, DrawsWhiteLinesOnTheCellEdgesOnly) {
  EXPECT_TRUE(whiteNear({1, 0.5f})) << "on the edge from node (0, 0) to node (2, 0)";
  EXPECT_TRUE(whiteNear({-0.5f, 1.25f})) << "on the middle line from node (1, 0) to node (1, 2)";
  EXPECT_FALSE(whiteNear({0, 0.5f})) << "the centre of cell (0, 0)";
  EXPECT_FALSE(whiteNear({0, -0.3f})) << "outside the footprint";
  // The same point was white above, so only the flag can account for the difference.
  lines->showGrid = false;
  EXPECT_FALSE(whiteNear({1, 0.5f}));
}

TEST_F(FootprintPicture, FollowsItsObjectsTransform) {
  ASSERT_TRUE(whiteNear({0.5f, 0.25f}));
  lines->node()->setLocalPosition({0.5f, 0, 0});
  EXPECT_TRUE(whiteNear({1, 0.25f})) << "the first edge, moved right by half a unit";
  // Relative to the moved footprint this point is (0, 0.25), inside cell (0, 0) and off its edges.
  EXPECT_FALSE(whiteNear({0.5f, 0.25f}));
}

}  // namespace
}  // namespace game
