// A new player plays the tutorial by doing only what the hand shows, or skips it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "game/core/picture_steps.h"
#include "game/world/Tutorial.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

constexpr int kFirstHarvestDone = 13;

TEST_F(TutorialGame, ANewPlayerReachesTheFirstHarvestByFollowingTheHandOnly) {
  int wheat = g.prefs().getInt("slnongsan0");
  ASSERT_EQ(g.query("hand"), "ui:btnShop");
  ASSERT_TRUE(followUntil(kFirstHarvestDone))
      << "stuck at step " << tutorialStep() << " after " << followed.size() << " actions, the last hand "
      << (followed.empty() ? "" : followed.back());
  EXPECT_EQ(tutorialStep(), kFirstHarvestDone);
  EXPECT_EQ(g.prefs().getInt("slnongsan0"), wheat + 2) << "the first harvest is in the barn";
  EXPECT_TRUE(cameraLocked(g)) << "the camera stays locked while the tutorial runs";

  eng::Node* plot = g.scene().find("congtrinh00");
  eng::Node* land = g.scene().find("mTutorial51");
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(land, nullptr);
  std::string onPlot = worldHand(plot->child(1)->position()), onLand = worldHand(land->position());
  std::vector<std::string> expected = {"ui:btnShop",   "ui:odat",
                                       "ui:btnBuyUsd", "ui:DialogDiChuyen/btnYes",
                                       onLand,         "ui:DialogMoROng/dialog/btnUSD",
                                       onPlot,         "ui:DialogTrongNongSan/Detail/btnTrong",
                                       onPlot,         "ui:DialogXemTime/bg/bg/Actions/btnDungVang",
                                       onPlot};
  EXPECT_EQ(handsInOrder(), expected);
  eng::Node* orderHouse = g.scene().find("NhaCho");
  ASSERT_NE(orderHouse, nullptr);
  EXPECT_EQ(g.query("hand"), worldHand(orderHouse->child(1)->position()))
      << "the next hand is on the order house";
}

// Where the player skips: at a hand, or just after an action whose next hand is on its way.
struct SkipCase {
  int step;
  bool actFirst;
};

class TutorialSkip : public TutorialGame, public ::testing::WithParamInterface<SkipCase> {};

// A farm without the tutorial: no step, no hand, no farmer talking, the camera free.
void expectNoTutorial(GameHarness& g) {
  EXPECT_EQ(tutorialStep(), 0);
  EXPECT_EQ(g.query("hand"), "");
  EXPECT_FALSE(g.visible(kTalk));
  EXPECT_FALSE(cameraLocked(g));
}

bool shopScrolls(GameHarness& g) {
  eng::Node* list = g.scene().findPath(Tutorial::kShopList);
  auto* scroll = list ? list->getComponent<eng::ScrollView>() : nullptr;
  return scroll && scroll->enabled();
}

TEST_P(TutorialSkip, EndsTheTutorialForGoodAlsoAfterARestart) {
  ASSERT_FALSE(shopScrolls(g)) << "the tutorial holds the shop's list still";
  ASSERT_TRUE(followUntil(GetParam().step));
  if (GetParam().actFirst) {
    ASSERT_TRUE(followHand(g, g.query("hand")));
  }
  g.wait(0.5);
  ASSERT_EQ(tutorialStep(), GetParam().step);
  ASSERT_TRUE(g.visible(kSkipButton));
  ASSERT_TRUE(g.run(std::string("click ") + kSkipButton)) << g.takeErrors();
  g.frames(1);
  EXPECT_EQ(tutorialStep(), 0);
  EXPECT_FALSE(cameraLocked(g));
  EXPECT_EQ(g.query("hand"), "");
  EXPECT_FALSE(g.visible(kTalk));
  EXPECT_TRUE(shopScrolls(g));

  g.wait(5);  // hands that were on their way
  EXPECT_EQ(tutorialStep(), 0);
  EXPECT_EQ(g.query("hand"), "");
  EXPECT_FALSE(cameraLocked(g));

  g.restart(10);
  untilFarm(g);
  g.wait(1);
  expectNoTutorial(g);
}

INSTANTIATE_TEST_SUITE_P(AtSteps, TutorialSkip,
                         ::testing::Values(SkipCase{2, false}, SkipCase{5, false}, SkipCase{7, true},
                                           SkipCase{9, true}, SkipCase{12, false}),
                         [](const auto& info) {
                           return "Step" + std::to_string(info.param.step) +
                                  (info.param.actFirst ? "AfterActing" : "");
                         });

TEST_F(TutorialGame, QuittingMidwayReopensANormalFarm) {
  ASSERT_TRUE(followUntil(6));
  g.restart(30);
  untilFarm(g);
  g.wait(1);
  expectNoTutorial(g);
}

// The pictures in docs/ of the tutorial at two steps (ISOFARM_DOCS=1 writes them over the README's
// copies): the shop with the plot's entry highlighted, and the hand on the first ripe crop.
TEST_F(TutorialGame, ScreenshotsOfTwoSteps) {
  std::filesystem::path docs = picturesFolder(g);
  ASSERT_TRUE(followUntil(3));
  g.wait(0.6);
  ASSERT_EQ(g.query("hand"), "ui:odat");
  ASSERT_TRUE(g.run("screenshot " + (docs / "tutorial-1.png").string())) << g.takeErrors();
  ASSERT_TRUE(followUntil(12));
  g.wait(1.3);  // the crop shows its ripe picture from the next second
  ASSERT_EQ(tutorialStep(), 12);
  ASSERT_EQ(g.query("hand").rfind("world:", 0), 0u);
  ASSERT_TRUE(g.run("screenshot " + (docs / "tutorial-2.png").string())) << g.takeErrors();
  for (const char* name : {"tutorial-1.png", "tutorial-2.png"})
    EXPECT_GT(std::filesystem::file_size(docs / name), 10000u);
}

}  // namespace
}  // namespace game::test
