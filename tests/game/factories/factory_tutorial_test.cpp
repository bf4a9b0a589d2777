/*
 * Plays the factory stretch of the tutorial by obeying its pointing hand. The fixture jumps the
 * tutorial to step 32; a test then repeatedly asks the harness for the current hand, performs the
 * drag or press it shows, and waits a second before asking again. One test runs this to the end
 * and reopens the game to see that the mill stayed; the other follows the hand up to the drag and
 * confirms the placement instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/factories/DialogNhaMay.h"
#include "game/factories/NhaMay.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

constexpr const char* kMill = "congtrinh20";

// A tutorial farm that has come as far as the feed mill: the hand on the shop button at step 32,
// the starting wheat in the barn.
class FactoryTutorial : public TutorialGame {
 protected:
  void SetUp() override {
    TutorialGame::SetUp();
    send("mmmClearTutorial");
    setTutorialStep(31);
    // Showing the hand on the shop button is what moves the tutorial from 31 to 32, as the
    // assertion below confirms.
    send("SinhBanTayCanvas", "btnShop");
    g.frames(1);
    ASSERT_EQ(tutorialStep(), 32);
    ASSERT_GE(g.prefs().getInt("slnongsan0"), 2);
  }

  // Follows the hand, dragging where it drags, until the tutorial is over; false when it stalls.
  bool followToTheEnd(int patience = 120) {
    std::string last;
    int same = 0;
    for (int turn = 0; turn < patience; ++turn) {
      if (tutorialStep() <= 0) return true;
      std::string hand = g.query("hand");
      // Counts repeats of one hand, an empty one included. A first sighting gives 0, so the 22nd
      // in a row gives 21 and ends the run as stalled.
      same = hand == last ? same + 1 : 0;
      last = hand;
      if (same > 20) return false;
      if (hand.empty()) {
        g.run("wait 1");
        continue;
      }
      followed.push_back(hand);
      steps.push_back(tutorialStep());
      if (hand.rfind("drag:", 0) == 0) {
        if (!g.run("drag " + hand.substr(5) + " 0.5 0.25")) return false;
      } else if (!followHand(g, hand)) {
        return false;
      }
      g.run("wait 1");
    }
    // The loop tests the step before acting, so the effect of the last turn is still to be judged
    // here.
    return tutorialStep() <= 0;
  }

  std::vector<int> steps;
};

TEST_F(FactoryTutorial, TheHandLeadsFromTheShopToTheTrucksPaymentAndTheFarmKeepsTheMill) {
  ASSERT_TRUE(followToTheEnd()) << "stalled at step " << tutorialStep() << " on " << g.query("hand");
  g.wait(1.5);
  EXPECT_EQ(tutorialStep(), 0);
  std::vector<std::string> hands = handsInOrder();
  for (const char* expected : {"ui:DialogDiChuyen/btnYes", "ui:vatpham1", "ui:btnSanXuatVatPham"})
    EXPECT_NE(std::find(hands.begin(), hands.end(), expected), hands.end()) << expected;
  for (int step = 32; step <= 39; ++step)
    EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end())
        << "no hand followed at step " << step;
  // The sum is checked because the item may be running or already on the tray by now.
  EXPECT_EQ(g.prefs().getInt("dangsanxuat" + std::string(kMill)) +
                g.prefs().getInt("hoanthanh" + std::string(kMill)),
            1)
      << "the tutorial's item is queued or made";
  g.restart(5);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(tutorialStep(), 0);
  eng::Node* mill = g.scene().find(kMill);
  ASSERT_NE(mill, nullptr) << "the mill the tutorial built is still on the farm";
  EXPECT_NE(mill->getComponent<NhaMay>(), nullptr);
}

// Confirming the bought mill without dragging it first moves the tutorial on all the same.
TEST_F(FactoryTutorial, ConfirmingWithoutADragStillLeadsOn) {
  for (int turn = 0; turn < 10 && g.query("hand").rfind("drag:", 0) != 0; ++turn) {
    std::string hand = g.query("hand");
    ASSERT_FALSE(hand.empty());
    ASSERT_TRUE(followHand(g, hand)) << hand;
    g.run("wait 1");
  }
  ASSERT_EQ(tutorialStep(), 34);
  ASSERT_EQ(g.query("hand").rfind("drag:", 0), 0u) << g.query("hand");
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnYes")) << g.takeErrors();
  g.wait(NhaMay::kTutorialHandPause + Placeable::kTutorialBuildSeconds + 1);
  EXPECT_EQ(tutorialStep(), 36);
  EXPECT_EQ(g.query("hand").rfind("world:", 0), 0u) << "the hand waits on the finished mill";
}

}  // namespace
}  // namespace game::test
