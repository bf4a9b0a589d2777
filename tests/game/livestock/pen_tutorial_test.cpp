// The tutorial's pen steps, from a farm prepared as the earlier steps leave it: the level-up at step
// 25 has put the hand on the shop button, and the level-2 gift has filled the barn with cow feed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/storage/Inventory.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

class PenTutorialSteps : public TutorialGame {
 protected:
  void SetUp() override {
    TutorialGame::SetUp();
    GameData::mPlayer()->mmmItemSet(Items::Level, 2);
    Inventory::storeGoods(g.prefs(), Loai::spnhamay, DataVatNuoi::feedOf(0), 10);
    setTutorialStep(25);
    send("SinhBanTayCanvas", names::kBtnShop);
    ASSERT_EQ(tutorialStep(), 26);
  }
  std::string state() { return g.prefs().getString("trangthaichuong00"); }
};

TEST_F(PenTutorialSteps, TheHandLeadsFromTheShopToAFedPenAndBackToTheShop) {
  ASSERT_TRUE(followUntil(32)) << "stopped at step " << tutorialStep() << " after " << followed.size()
                               << " hands";
  EXPECT_EQ(state(), "an") << "the pen eats";
  EXPECT_EQ(Inventory::goodsCount(g.prefs(), Loai::spnhamay, DataVatNuoi::feedOf(0)), 5);
  EXPECT_EQ(g.query("hand"), "ui:" + std::string(names::kBtnShop));
  EXPECT_FALSE(g.visible("DialogChoVatNuoiAn/bg")) << "feeding at step 31 closes the dialog";
  std::vector<std::string> hands = handsInOrder();
  std::vector<std::string> expected = {"ui:btnShop", "ui:ChuongGa", "ui:btnBuyUsd", "drag:chuong00/1",
                                       "ui:DialogDiChuyen/btnYes"};
  ASSERT_GE(hands.size(), expected.size() + 2);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(hands[i], expected[i]) << i;
  EXPECT_EQ(hands[expected.size()].rfind("world:", 0), 0u) << "the built pen";
  EXPECT_EQ(hands.back(), "ui:DialogChoVatNuoiAn/bg/bg/btnChoAn");
}

// While the tutorial runs the pen ignores taps of other steps, cannot be cancelled or demolished,
// and its feeding dialog does not close.
TEST_F(PenTutorialSteps, ThePenKeepsToTheScriptWhileTheTutorialRuns) {
  ASSERT_TRUE(followUntil(29));
  ChuongVatNuoi* pen = g.scene().find("chuong00")->getComponent<ChuongVatNuoi>();
  ASSERT_TRUE(pen->checkDiChuyen);
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnNo"));
  g.frames(1);
  EXPECT_NE(g.scene().find("chuong00"), nullptr) << "no cancelling";
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnYes"));
  g.frames(1);
  EXPECT_EQ(pen->timeXayDung, ChuongVatNuoi::kTutorialBuildSeconds) << "whatever the row says";
  EXPECT_EQ(g.query("hand"), "") << "the confirmation clears the hands";
  ASSERT_TRUE(followUntil(30));
  ASSERT_TRUE(followUntil(31));
  ASSERT_TRUE(g.visible("DialogChoVatNuoiAn/bg"));
  ASSERT_TRUE(g.run("click DialogChoVatNuoiAn/bg/bg/btnClose"));
  g.frames(1);
  EXPECT_TRUE(g.visible("DialogChoVatNuoiAn/bg"));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using NewFarmTutorial = TutorialGame;

// From a new farm, a player who only follows the hand gets as far as the fed pen.
TEST_F(NewFarmTutorial, FollowingTheHandFromANewFarmFeedsTheFirstPen) {
  ASSERT_TRUE(followUntil(32, 400)) << "stuck at step " << tutorialStep() << ", hand " << g.query("hand");
  EXPECT_EQ(g.prefs().getString("trangthaichuong00"), "an");
  EXPECT_EQ(g.query("hand"), "ui:" + std::string(names::kBtnShop));
}

}  // namespace
}  // namespace game::test
