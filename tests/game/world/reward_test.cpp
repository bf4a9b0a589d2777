#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/world/RecieveCoin.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;

// Frames until no reward is flying; -1 when one is still there after the limit.
int framesUntilLanded(WorldGame& g, int limit) {
  for (int n = 1; n <= limit; ++n) {
    g.frames(1);
    if (!g.scene().find("RecieveCoin")) return n;
  }
  return -1;
}

TEST(Reward, ExperienceIsCreditedWhenTheIconArrives) {
  WorldGame g;
  test::untilReturningFarm(g);
  eng::Vec3 camera = g.engine().mainCamera()->node()->position();
  g.manager().IconFlyExp(7, camera.x + 2, camera.y - 2);
  g.wait(1.5);
  EXPECT_EQ(g.amount(Items::KinhNghiem), 0);
  EXPECT_EQ(g.query("text ExpBar"), "0/30");
  int frames = framesUntilLanded(g, 60 * 5);
  ASSERT_GT(frames, 0) << "the icon never arrived";
  EXPECT_EQ(g.amount(Items::KinhNghiem), 7);
  EXPECT_EQ(g.query("text ExpBar"), "7/30");
}

TEST(Reward, EachKindCreditsItsOwnCounter) {
  WorldGame g;
  test::untilReturningFarm(g);
  eng::Vec3 camera = g.engine().mainCamera()->node()->position();
  g.manager().IconFlyUsd(40, camera.x - 3, camera.y);
  g.manager().IconFlyCoin(3, camera.x + 3, camera.y + 1);
  g.manager().IconFlyEnergy(10, camera.x, camera.y - 3);
  g.manager().IconFlyKho("emoji:🌽", 5, camera.x + 1, camera.y);
  int succhua = g.prefs().getInt("succhua");
  ASSERT_GT(framesUntilLanded(g, 60 * 6), 0);
  EXPECT_EQ(g.amount(Items::Usd), 1040);
  EXPECT_EQ(g.amount(Items::Coin), 53);
  EXPECT_EQ(g.amount(Items::KinhNghiem), 0);
  EXPECT_EQ(g.prefs().getInt("succhua"), succhua);  // storage was counted by whoever stored the goods
}

// The target is followed on screen: a camera that moves during the flight still gets the icon.
TEST(Reward, TheFlightFollowsAMovingCamera) {
  WorldGame g;
  test::untilReturningFarm(g);
  eng::Vec3 camera = g.engine().mainCamera()->node()->position();
  g.manager().IconFlyCoin(2, camera.x, camera.y - 2);
  g.wait(1.6);
  g.manager().MoveCam(camera.x + 6, camera.y + 4);
  ASSERT_GT(framesUntilLanded(g, 60 * 6), 0);
  EXPECT_EQ(g.amount(Items::Coin), 52);
}

}  // namespace
}  // namespace game
