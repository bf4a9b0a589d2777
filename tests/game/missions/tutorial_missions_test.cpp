// The tutorial from the shop's house entry to the first level-up: the house is bought and placed,
// the hand goes to the missions, missions 0 to 3 are collected in turn and the level-up dialog's
// close brings the hand back to the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/missions/DialogMission.h"
#include "game/missions/ItemNhiemVu.h"
#include "game/storage/SmallHouse.h"
#include "game/world/Tutorial.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

constexpr int kShopStep = 16, kMissionButtonStep = 20, kLastCollectStep = 24, kBackToShopStep = 26;

int amountOf(Items kind) {
  return GameData::mPlayer()->mmmItemGetAmount(kind);
}

class TutorialMissions : public TutorialGame {
 protected:
  // The farm as steps 1 to 15 leave it: a field built, land opened, two wheat harvested (missions 0
  // to 2 done), some experience, and the hand on the shop button.
  void prepareAtShopStep() {
    endTutorial();
    eng::Prefs& prefs = g.prefs();
    prefs.setInt("nhiemvu0", 1);
    prefs.setInt("nhiemvu1", 1);
    prefs.setInt("nhiemvu2", 2);
    for (int id = 0; id < 3; ++id) DialogMission::instance->entry(id)->setDetail();
    GameData::mPlayer()->mmmItemSet(Items::KinhNghiem, 12);
    GameData::mPlayer()->mmmItemSet(Items::Usd, 400);
    setTutorialStep(kShopStep - 1);
    Tutorial::mIns->SinhBanTayCanvas("btnShop");
    g.frames(1);
    ASSERT_EQ(tutorialStep(), kShopStep);
  }
};

TEST_F(TutorialMissions, FromTheShopTheHandLeadsThroughTheHouseAndTheFourMissionsToLevelTwo) {
  prepareAtShopStep();
  int workers = amountOf(Items::Congnhan);
  ASSERT_TRUE(followUntil(kLastCollectStep, 200))
      << "stuck at step " << tutorialStep() << ", hand " << g.query("hand");
  EXPECT_EQ(amountOf(Items::Level), 1) << "missions 0 to 2 leave the player below level 2";
  EXPECT_EQ(amountOf(Items::Congnhan), workers + SmallHouse::kWorkersOnPlacement);
  ASSERT_TRUE(followUntil(kBackToShopStep, 40))
      << "stuck at step " << tutorialStep() << ", hand " << g.query("hand");

  std::vector<std::string> expected = {"ui:btnShop",
                                       "ui:house",
                                       "ui:btnBuyUsd",
                                       "ui:DialogDiChuyen/btnYes",
                                       "ui:btnMisssion",
                                       "ui:Nhiem vu 0/btnCollect",
                                       "ui:Nhiem vu 1/btnCollect",
                                       "ui:Nhiem vu 2/btnCollect",
                                       "ui:Nhiem vu 3/btnCollect",
                                       "ui:DialogLenLV/btnOk"};
  EXPECT_EQ(handsInOrder(), expected);
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
  EXPECT_EQ(amountOf(Items::Level), 2);
  for (int id = 0; id < 4; ++id)
    EXPECT_EQ(g.prefs().getInt("hoanthanhnhiemvu" + std::to_string(id)), 1) << id;
  EXPECT_FALSE(DialogMission::instance->isShown());
  EXPECT_FALSE(g.visible("DialogLenLV/btnOk"));
}

TEST_F(TutorialMissions, DuringTheTutorialOnlyTheMissionTheHandShowsIsCollected) {
  prepareAtShopStep();
  ASSERT_TRUE(followUntil(kMissionButtonStep + 1, 200));
  ASSERT_EQ(g.query("hand"), "ui:Nhiem vu 0/btnCollect");
  int usd = amountOf(Items::Usd), exp = amountOf(Items::KinhNghiem);
  for (const char* other : {"Nhiem vu 1/btnCollect", "Nhiem vu 2/btnCollect", "Nhiem vu 3/btnCollect"}) {
    SCOPED_TRACE(other);
    ASSERT_TRUE(g.run(std::string("click ") + other)) << g.takeErrors();
    g.frames(1);
    EXPECT_EQ(amountOf(Items::Usd), usd);
    EXPECT_EQ(amountOf(Items::KinhNghiem), exp);
    EXPECT_EQ(tutorialStep(), kMissionButtonStep + 1);
  }
  ASSERT_TRUE(g.run("click Nhiem vu 0/btnShow")) << g.takeErrors();
  EXPECT_TRUE(DialogMission::instance->isShown()) << "the go button waits for the end of the tutorial";
}

// Before its step the mission button only keeps the camera: the dialog does not open.
TEST_F(TutorialMissions, TheMissionButtonOpensNothingAtOtherSteps) {
  ASSERT_EQ(tutorialStep(), 2);
  ASSERT_TRUE(g.run("click btnMisssion")) << g.takeErrors();
  g.wait(0.5);
  EXPECT_FALSE(DialogMission::instance->isShown());
  EXPECT_EQ(tutorialStep(), 2);
}

// The whole way from a new farm, the hand alone.
TEST_F(TutorialMissions, ANewPlayerFollowingTheHandReachesLevelTwoWithTheHandOnTheShop) {
  ASSERT_TRUE(followUntil(kBackToShopStep, 400))
      << "stuck at step " << tutorialStep() << ", hand " << g.query("hand");
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
  EXPECT_EQ(amountOf(Items::Level), 2);
  EXPECT_LT(amountOf(Items::KinhNghiem), amountOf(Items::KinhNghiemMax));
}

}  // namespace
}  // namespace game::test
