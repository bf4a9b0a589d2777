#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/world/Manager.h"

namespace game {
namespace {

// A manager on a bare scene: enough for the grid, which needs nothing else.
class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Node* node = scene.createNode("Manager");
    node->setActive(false);
    m = node->addComponent<Manager>();
    m->myArray.assign(size_t(m->sizeX) * size_t(m->sizeZ), 0);
  }
  eng::Scene scene;
  Manager* m = nullptr;
};

TEST_F(Grid, FindNodeInMapsGivesTheCellOfAPoint) {
  struct Case {
    float x, y;
    Cell cell;
  } cases[] = {
      {0.f, 0.5f, {0, 0}},     // centre of cell (0, 0): v = 50, u = 50
      {1.f, 0.5f, {1, 0}},     // corner of node (1, 0): v = 0, u = 100
      {-1.f, 0.5f, {0, 1}},    // v = 100, u = 0
      {0.1f, -0.1f, {0, 0}},   // just below the bottom corner: v = -15, u = -5, truncated toward zero
      {0.f, 0.f, {0, 0}},      // the bottom corner itself
      {3.f, 5.f, {6, 3}},      // centre of cell (6, 3)
      {3.f, 5.5f, {7, 4}},     // corner of node (7, 4)
      {-0.5f, 0.25f, {0, 0}},  // v = 50, u = 0
      {0.f, 60.f, {60, 60}},   // the top corner is node (60, 60), outside the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m->FindNodeInMaps({c.x, c.y, 0}), c.cell) << c.x << ", " << c.y;
  }
}

// Halves go to the even neighbour: v = 0.5 rounds to 0 and 1.5 to 2.
TEST_F(Grid, RoundingTakesHalvesToEven) {
  m->cellSize = 1;
  EXPECT_EQ(m->FindNodeInMaps({0.f, 0.005f, 0}), (Cell{0, 0}));  // v = 0.5, u = 0
  EXPECT_EQ(m->FindNodeInMaps({0.f, 0.015f, 0}), (Cell{2, 2}));  // v = 1.5, u = 2
  EXPECT_EQ(m->FindNodeInMaps({0.f, 0.025f, 0}), (Cell{2, 2}));  // v = 2.5, u = 2
}

TEST_F(Grid, EveryCellCentreFindsItsOwnCell) {
  for (int i = 0; i < m->sizeX; ++i) {
    for (int j = 0; j < m->sizeZ; ++j) {
      eng::Vec2 c = m->NodeToCenterLocalPos(i, j);
      ASSERT_EQ(m->FindNodeInMaps({c.x, c.y, 0}), (Cell{i, j})) << i << ", " << j;
    }
  }
}

TEST_F(Grid, CornersAndCentresFollowTheGeometry) {
  EXPECT_EQ(m->NodeToLocalPos(1, 0), (eng::Vec2{1.f, 0.5f}));
  EXPECT_EQ(m->NodeToLocalPos(0, 1), (eng::Vec2{-1.f, 0.5f}));
  EXPECT_EQ(m->NodeToCenterLocalPos(0, 0), (eng::Vec2{0.f, 0.5f}));
  m->cellSize = 75;  // the integer half of an odd size: 37
  EXPECT_FLOAT_EQ(m->NodeToCenterLocalPos(0, 0).y, 0.5f * 74.f / 100.f);
}

TEST_F(Grid, PointsConvertThroughTheManagersTransform) {
  m->node()->setLocalPosition({10, 5, 0});
  EXPECT_EQ(m->FindNodeInMaps({10.f, 5.5f, 0}), (Cell{0, 0}));
  // A point in cell (6, 3), whose corner is local (3, 4.5).
  EXPECT_EQ(m->posNew({13.1f, 10.05f, 0}), (eng::Vec3{13.f, 9.5f, -4.f}));
  EXPECT_EQ(m->posStart({13.1f, 10.05f, 0}), (eng::Vec2{13.f, 9.5f}));
}

TEST_F(Grid, CellsOutsideTheTableCountAsTakenAndAreNeverWritten) {
  const eng::Vec3 outside[] = {{0, -3, 0}, {-70, 30, 0}, {70, 30, 0}, {0, 61, 0}, {0, 60.2f, 0}};
  for (eng::Vec3 p : outside) {
    EXPECT_TRUE(m->isOccupied(m->FindNodeInMaps(p))) << p.x << ", " << p.y;
    m->SetArray(p);
    m->RemoveArray(p);
  }
  EXPECT_TRUE(std::all_of(m->myArray.begin(), m->myArray.end(), [](int v) { return v == 0; }));
  EXPECT_TRUE(m->isOccupied({-1, 0}));
  EXPECT_TRUE(m->isOccupied({0, 60}));
}

TEST_F(Grid, SetAndRemoveMarkTheCellOfThePoint) {
  eng::Vec2 c = m->NodeToCenterLocalPos(59, 0);
  m->SetArray({c.x, c.y, 0});
  EXPECT_TRUE(m->isOccupied({59, 0}));
  EXPECT_EQ(std::count(m->myArray.begin(), m->myArray.end(), 1), 1);
  m->RemoveArray({c.x, c.y, 0});
  EXPECT_FALSE(m->isOccupied({59, 0}));
}

}  // namespace
}  // namespace game
