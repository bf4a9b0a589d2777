/*
 * Runs the farm for a returning player and watches the villager who walks about it, held by the
 * Manager as nhanvat. One test checks his cell on a nearly full grid frame by frame, the other his
 * leaving and return around BatLuoi and TatLuoi.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/scene/node.h"
#include "game/world/GridOverlay.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;

// Only the two bottom edges of the grid are free, so most steps the villager tries lead out of it.
void freeOnlyTheBottomEdges(Manager& m) {
  // Cell (i, j) lies at i * sizeZ + j; 0 marks it free and 1 occupied.
  for (int i = 0; i < m.sizeX; ++i)
    for (int j = 0; j < m.sizeZ; ++j)
      m.myArray[size_t(i) * size_t(m.sizeZ) + size_t(j)] = (i == 0 || j == 0) ? 0 : 1;
}

TEST(Villager, WalksOnlyOnFreeCellsOfTheGrid) {
  WorldGame g;
  test::untilReturningFarm(g);
  Manager& m = g.manager();
  freeOnlyTheBottomEdges(m);
  std::set<std::pair<int, int>> visited;
  for (int frame = 0; frame < 60 * 150; ++frame) {
    g.frames(1);
    // He is not there in every frame, and his cell means something only while he is.
    if (!m.nhanvat) continue;
    visited.insert({m.x, m.y});
    ASSERT_FALSE(m.isOccupied({m.x, m.y})) << m.x << ", " << m.y;
    ASSERT_TRUE(m.isInside(m.FindNodeInMaps(m.nhanvat->position()))) << "frame " << frame;
  }
  // Keeps the test from passing with a villager who never came or stood still.
  EXPECT_GE(visited.size(), 10u) << "the villager hardly walked";
}

TEST(Villager, GoesWhileTheOverlayShowsAndComesBackAfter) {
  WorldGame g;
  test::untilReturningFarm(g);
  Manager& m = g.manager();
  g.wait(7.1);
  ASSERT_NE(m.nhanvat, nullptr);
  EXPECT_TRUE(m.nhanvat->ambient()) << "a passer-by may be shown at the lower rate";
  m.BatLuoi();
  g.frames(1);
  EXPECT_EQ(m.nhanvat, nullptr);
  EXPECT_EQ(g.scene().find("nhanvat"), nullptr);
  EXPECT_TRUE(m.Luoi->node()->activeSelf());
  g.wait(8);
  EXPECT_EQ(m.nhanvat, nullptr);
  m.TatLuoi();
  EXPECT_FALSE(m.Luoi->node()->activeSelf());
  // The wait starts anew at TatLuoi: he is still away after 4.9 s and back by 4.9 + 2.2 = 7.1 s.
  g.wait(4.9);
  EXPECT_EQ(m.nhanvat, nullptr);
  g.wait(2.2);
  EXPECT_NE(m.nhanvat, nullptr);
}

}  // namespace
}  // namespace game
