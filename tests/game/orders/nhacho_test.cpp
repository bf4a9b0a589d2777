/*
 * Places an order house of its own on a settled farm and checks how it answers the pointer and
 * which grid cells it takes. Taps go through the harness or as raw pointer events projected by the
 * main camera, and the result is read from the order board's visibility.
 */
#include "game/orders/NhaCho.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/storage/barn_steps.h"
#include "game/world/PlaceableTemplate.h"

namespace game::test {
namespace {

constexpr int kCellI = 3, kCellJ = 5;

class NhaChoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    untilSettledFarm(g);
    Manager& grid = *Manager::instance;
    eng::Vec2 corner = grid.NodeToLocalPos(kCellI, kCellJ);
    // Placed a little off the cell's corner on purpose: the position test passes only if the house
    // moves itself exactly onto the corner.
    house = instantiateAt(NhaCho::kKind, g.scene(), nullptr, "NhaCho",
                          grid.node()->localToWorld({corner.x, corner.y, 0}) + eng::Vec3{0.2f, 0.1f, 0});
    g.frames(2);
  }

  eng::Vec3 picture() { return house->child(placeable_child::kPicture)->position(); }
  // A frame runs after each event, so press, move and release reach the game as separate steps and
  // the drag is seen before the release.
  void pressAndRelease(eng::Vec3 down, eng::Vec3 up) {
    eng::Camera& camera = *g.engine().mainCamera();
    eng::Vec2 window = g.engine().platform().windowSize();
    g.engine().input().pointerDown(0, camera.worldToScreen(down, window));
    g.frames(1);
    g.engine().input().pointerMove(0, camera.worldToScreen(up, window));
    g.frames(1);
    g.engine().input().pointerUp(0, camera.worldToScreen(up, window));
    g.frames(1);
  }

  StorageGame g;
  // Points to a node made in the harness's scene; the fixture does not delete it.
  eng::Node* house = nullptr;
  bool boardOpen() { return g.query("visible DialogDonHang/0") == "1"; }
};

TEST_F(NhaChoTest, ATapOpensTheOrderBoard) {
  ASSERT_TRUE(g.run("tap NhaCho")) << g.takeErrors();
  g.frames(1);
  EXPECT_TRUE(boardOpen());
}

TEST_F(NhaChoTest, APressDraggedOffTheHouseOpensNothing) {
  pressAndRelease(picture(), picture() + eng::Vec3{5, 0, 0});
  EXPECT_FALSE(boardOpen());
}

TEST_F(NhaChoTest, ItStandsOnItsCellCornerAndKeepsItsCellsTaken) {
  Manager& grid = *Manager::instance;
  eng::Vec2 corner = grid.NodeToLocalPos(kCellI, kCellJ);
  EXPECT_EQ(house->position(), grid.node()->localToWorld({corner.x, corner.y, 0}));
  for (int i = 0; i < NhaCho::kSize; ++i)
    for (int j = 0; j < NhaCho::kSize; ++j)
      EXPECT_TRUE(grid.isOccupied({kCellI + i, kCellJ + j})) << i << "," << j;
  // The first cell past the footprint must stay free, which catches a house that takes one row too
  // many.
  EXPECT_FALSE(grid.isOccupied({kCellI, kCellJ + NhaCho::kSize}));  // the footpath runs along its other side
}

}  // namespace
}  // namespace game::test
