/*
 * Checks the ground built from a small hand-written farm description: which picture a tile gets,
 * that equal data gives equal results, and where trees may stand. GroundMap is built and read
 * directly, without a scene. The last test starts the game instead, takes a screenshot so that the
 * ground is drawn, and then asks GroundLayer how many tiles that took.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "game/world/GroundLayer.h"
#include "game/world/GroundMap.h"
#include "game/world/WorldData.h"
#include "game/world/world_steps.h"
#include "support/temp_dir.h"

namespace game {
namespace {

FarmGround smallGround() {
  FarmGround g;
  g.margin = 4;
  g.seed = 7;
  g.grass = {{"shape:grass0", 3}, {"shape:grass1", 1}};
  // Cell (5, 3) lies in both the road and the one-cell path, so the list order decides it. The
  // water has negative j, which puts it in the margin outside the grid.
  g.patches = {
      {"shape:water", {2, -4, 6, -1}}, {"shape:road", {-4, 3, 10, 3}, true}, {"shape:path", {5, 3, 5, 3}}};
  g.decals = {{{"emoji:🌼"}, 40, 0.3f, {0, 0, 59, 59}}};
  g.forest = {{"emoji:🌲", "emoji:🌳"}, 3, 1.f, 1.2f, 1.8f};
  return g;
}

TEST(Ground, PatchesCoverTheGrassAndLaterOnesWin) {
  GroundMap map(FarmGrid{}, smallGround());
  EXPECT_EQ(map.tileAt(3, -2).sprite, "shape:water");
  EXPECT_EQ(map.tileAt(0, 3).sprite, "shape:road");
  EXPECT_TRUE(map.tileAt(0, 3).flipX);
  EXPECT_EQ(map.tileAt(5, 3).sprite, "shape:path");
  EXPECT_EQ(map.tileAt(30, 30).sprite.rfind("shape:grass", 0), 0u);
  EXPECT_EQ(map.first(), -4);
  // The margin of 4 widens the 60 cells on both sides: 0 - 4 = -4 and 59 + 4 = 63.
  EXPECT_EQ(map.lastI(), 63);
}

TEST(Ground, TheSameDataGivesTheSameFarm) {
  GroundMap a(FarmGrid{}, smallGround()), b(FarmGrid{}, smallGround());
  for (int i = a.first(); i <= a.lastI(); ++i)
    for (int j = a.first(); j <= a.lastJ(); ++j) ASSERT_EQ(a.tileAt(i, j).sprite, b.tileAt(i, j).sprite);
  ASSERT_EQ(a.trees().size(), b.trees().size());
  EXPECT_EQ(a.decals().size(), b.decals().size());
}

// Trees stand beyond the grid, not on water or roads, on every side of it, each on a flat shadow
// drawn with the ground.
TEST(Ground, TreesGrowOnlyOnTheForestEdge) {
  FarmGrid grid;
  GroundMap map(grid, smallGround());
  ASSERT_FALSE(map.trees().empty());
  auto cellOf = [&](eng::Vec2 base) {  // the tile a tree was planted on (its base is jittered)
    // Inverts the cell-centre formula x = i - j, y = (i + j + 1) / 2, with the base 0.2 below the
    // centre. Base (3, 4.8) gives d = 3, s = 9, so cell (6, 3); rounding absorbs the jitter.
    float d = base.x, s = (base.y + 0.2f) * 2.f - 1.f;
    return std::pair<int, int>{int(std::lround((s + d) / 2)), int(std::lround((s - d) / 2))};
  };
  int before = 0, beyond = 0;
  for (const Picture& tree : map.trees()) {
    auto [i, j] = cellOf(tree.base);
    EXPECT_FALSE(map.insideGrid(i, j)) << i << ", " << j;
    EXPECT_TRUE(map.tileAt(i, j).wild) << i << ", " << j;
    (i < 0 || j < 0 ? before : beyond) += 1;
    auto shadow = std::find_if(map.decals().begin(), map.decals().end(), [&](const Picture& d) {
      return d.sprite == "shape:shadow" && std::abs(d.base.x - tree.base.x) < 1e-4f &&
             d.base.y < tree.base.y && d.base.y + d.size.y > tree.base.y;
    });
    EXPECT_NE(shadow, map.decals().end()) << "no shadow under the tree at " << i << ", " << j;
  }
  EXPECT_GT(before, 0) << "no tree before the two lower edges";
  EXPECT_GT(beyond, 0) << "no tree beyond the two upper edges";
}

TEST(Ground, OnlyTheTilesInViewAreDrawn) {
  test::WorldGame g;
  test::untilReturningFarm(g);
  TempDir dir;
  std::string file = dir.path() + "/farm.png";
  ASSERT_TRUE(g.run("screenshot " + file));
  auto* ground = g.scene().find("Ground")->getComponent<GroundLayer>();
  const GroundMap& map = ground->map();
  int total = (map.lastI() - map.first() + 1) * (map.lastJ() - map.first() + 1);
  EXPECT_GT(ground->lastTileCount(), 100);
  EXPECT_LT(ground->lastTileCount(), total / 10);
}

}  // namespace
}  // namespace game
