#include <gtest/gtest.h>

#include <string>

#include "game/world/Placeable.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

// A tutorial farm that has come as far as the hen house: level 2 after the level-up of step 25, the
// hand on the shop button at step 26.
class PenTutorial : public TutorialGame {
 protected:
  void SetUp() override {
    TutorialGame::SetUp();
    send("mmmClearTutorial");
    setTutorialStep(25);
    GameData::mPlayer()->mmmItemSet(Items::Level, 2);
    send("SinhBanTayCanvas", "btnShop");
    g.frames(1);
    ASSERT_EQ(tutorialStep(), 26);
  }
};

// Confirming the bought pen without dragging it first moves the tutorial on all the same.
TEST_F(PenTutorial, ConfirmingWithoutADragStillLeadsOn) {
  for (int turn = 0; turn < 10 && g.query("hand").rfind("drag:", 0) != 0; ++turn) {
    std::string hand = g.query("hand");
    ASSERT_FALSE(hand.empty()) << "at step " << tutorialStep();
    ASSERT_TRUE(followHand(g, hand)) << hand;
    g.run("wait 1");
  }
  ASSERT_EQ(tutorialStep(), 28);
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnYes")) << g.takeErrors();
  g.wait(Placeable::kTutorialBuildSeconds + 2);
  EXPECT_EQ(tutorialStep(), 30);
}

}  // namespace
}  // namespace game::test
