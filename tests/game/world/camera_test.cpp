/*
 * Checks who may move the camera and where it ends up: the lock, moves by MoveCam, the search by
 * mmmFind and the home button. A running tutorial, told by a HuongDan amount above zero, holds the
 * camera, so tests of free movement start from a returning farm or set that amount to 0. Moves
 * take about half a second, which sets the waits.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/touch_camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "game/world/world_steps.h"

namespace game {
namespace {

using test::WorldGame;

eng::Node* cameraNode(WorldGame& g) {
  return g.engine().mainCamera()->node();
}
bool locked(WorldGame& g) {
  return cameraNode(g)->getComponent<eng::TouchCamera>()->locked();
}

// Compares x and y to within 0.001 and leaves z out; a test that cares about the depth checks it
// itself.
void expectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

TEST(Camera, UnlockCamLeavesTheCameraLockedDuringTheTutorial) {
  WorldGame g;
  test::untilFarm(g);
  ASSERT_GT(g.amount(Items::HuongDan), 0);
  g.manager().LockCam();
  g.manager().UnlockCam();
  EXPECT_TRUE(locked(g));
  g.player().mmmItemSet(Items::HuongDan, 0);
  g.manager().UnlockCam();
  EXPECT_FALSE(locked(g));
}

TEST(Camera, ASecondMoveStartsWhereTheFirstWasStopped) {
  WorldGame g;
  test::untilReturningFarm(g);
  eng::Node* camera = cameraNode(g);
  camera->setPosition({0, 20, -10});
  g.manager().MoveCam(10, 18.8f);  // to (10, 20): the view sits 1.2 above the point
  g.wait(0.25);
  eng::Vec3 stopped = camera->position();
  // Half way through a move from 0 to 10 is about 5; the wide range only shows that the camera is
  // well under way.
  EXPECT_GT(stopped.x, 3.f);
  EXPECT_LT(stopped.x, 7.f);
  g.manager().MoveCam(-10, 28.8f);  // to (-10, 30)
  g.wait(0.25);
  // The second move takes its start from the stop: from (5, 20), half way to (-10, 30) is (-2.5,
  // 25).
  expectNear(camera->position(), (stopped + eng::Vec3{-10, 30, -10}) * 0.5f, "half way from the stop");
  g.wait(0.3);
  expectNear(camera->position(), {-10, 30, -10}, "arrived");
  EXPECT_EQ(camera->position().z, -10.f);
  EXPECT_FALSE(g.manager().moveTween);
}

TEST(Camera, FindingNothingOpensTheBuildShop) {
  WorldGame g;
  test::untilReturningFarm(g);
  test::OpProbe* shop = test::probe(g, "DialogShop", "mmmOpen");
  // Kind 4 finds nothing either but leaves the shop shut, so the one call counted below belongs to
  // kind 2.
  Manager::mmmFind(4, 0);
  EXPECT_EQ(shop->calls, 0);
  Manager::mmmFind(2, 1);
  EXPECT_EQ(shop->calls, 1);
  EXPECT_EQ(eng::argInt(shop->last), 0);
}

TEST(Camera, FindingAProducerMovesTheCameraToIt) {
  WorldGame g;
  test::untilReturningFarm(g);
  eng::Node* pen = g.scene().createNode("chuong10");
  pen->setPosition({4, 22, 0});
  Manager::registerFinder(
      2, [](eng::Scene& scene, int id) { return id == 1 ? scene.find("chuong10") : nullptr; });
  Manager::mmmFind(2, 1);
  g.wait(0.6);
  expectNear(cameraNode(g)->position(), {4, 23.2f, -10}, "at the pen");
  // The finder is registered on the class, not on this game's manager, so it is emptied again for
  // the tests that follow.
  Manager::registerFinder(2, {});
}

TEST(Camera, HomeGoesToTheMainHouseOutsideTheTutorial) {
  WorldGame g;
  test::untilFarm(g);
  eng::Node* house = g.scene().find("MainHouse");
  // The button finds the house by name, so a bare node will do where the farm has none.
  if (!house) {
    house = g.scene().createNode("MainHouse");
    house->setPosition({6, 13, 0});
  }
  eng::Vec3 before = cameraNode(g)->position();
  EXPECT_TRUE(g.run("click btnHome"));
  g.wait(0.6);
  expectNear(cameraNode(g)->position(), before, "the tutorial keeps the view");
  EXPECT_NE(g.scene().find("thongBao"), nullptr);
  g.player().mmmItemSet(Items::HuongDan, 0);
  EXPECT_TRUE(g.run("click btnHome"));
  g.wait(0.6);
  eng::Vec3 at = house->position();
  expectNear(cameraNode(g)->position(), {at.x, at.y + 1.2f, -10}, "at the house");
}

}  // namespace
}  // namespace game
