// A new player who does something the hand did not ask for: closes a dialog, holds instead of
// tapping, opens the info dialog, skips. The tutorial must still lead on, or let go cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/factories/DialogInfo.h"
#include "game/world/DialogMove.h"
#include "game/world/Tutorial.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

constexpr int kFirstHarvestDone = 13;
constexpr const char* kBuyLand = "ui:DialogMoROng/dialog/btnUSD";

std::string stuck(int step, const std::string& last) {
  return "stuck at step " + std::to_string(step) + ", the last hand " + last;
}

TEST_F(TutorialGame, ClosingTheLandDialogBringsTheHandBackToTheLand) {
  ASSERT_TRUE(followUntil(7));
  g.wait(0.5);
  ASSERT_EQ(g.query("hand"), kBuyLand);
  ASSERT_TRUE(g.run("click DialogMoROng/dialog/btnClose")) << g.takeErrors();
  g.wait(0.5);
  EXPECT_FALSE(g.visible("DialogMoROng/dialog"));
  EXPECT_EQ(tutorialStep(), 7) << "the land is still to buy";
  eng::Node* land = g.scene().find("mTutorial51");
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(g.query("hand"), worldHand(land->position()));

  ASSERT_TRUE(followHand(g, g.query("hand")));
  g.wait(0.5);
  EXPECT_TRUE(g.visible("DialogMoROng/dialog")) << "the land reacts again";
  EXPECT_EQ(g.query("hand"), kBuyLand);
  EXPECT_EQ(tutorialStep(), 7);

  ASSERT_TRUE(followUntil(kFirstHarvestDone)) << stuck(tutorialStep(), followed.back());
}

// A hold on the plot at the steps that tap it does the step's action and never enters move mode.
TEST_F(TutorialGame, HoldingThePlotAtItsStepsDoesTheStepAndNeverMovesIt) {
  struct Case {
    int step, holds;  // at step 8 the first touch reveals the finished plot
  } cases[] = {{8, 2}, {10, 1}, {12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    ASSERT_TRUE(followUntil(c.step)) << stuck(tutorialStep(), followed.back());
    g.wait(1);
    for (int i = 0; i < c.holds; ++i) {
      ASSERT_TRUE(g.run("hold congtrinh00 1.5")) << g.takeErrors();
      g.wait(0.2);
      EXPECT_FALSE(DialogMove::isOpen) << "the move toolbar opened";
      EXPECT_FALSE(g.visible("DialogDiChuyen/btnYes"));
      g.wait(1.3);
    }
    EXPECT_EQ(tutorialStep(), c.step + 1) << "the hold did the step";
  }
  ASSERT_TRUE(followUntil(kFirstHarvestDone)) << stuck(tutorialStep(), followed.back());
}

// Waiting instead of paying: once the crop is ripe the coins have nothing to do, and the hand
// moves on to the harvest.
TEST_F(TutorialGame, ACropRipeningWhileTheHandWaitsOnTheCoinsLeadsOnToTheHarvest) {
  ASSERT_TRUE(followUntil(11)) << stuck(tutorialStep(), followed.back());
  g.wait(0.5);
  ASSERT_EQ(g.query("hand"), "ui:DialogXemTime/bg/bg/Actions/btnDungVang");
  int coins = GameData::mPlayer()->mmmItemGetAmount(Items::Coin);
  g.wait(120);
  EXPECT_EQ(tutorialStep(), 12);
  EXPECT_FALSE(g.visible("DialogXemTime/bg"));
  eng::Node* plot = g.scene().find("congtrinh00");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(g.query("hand"), worldHand(plot->child(1)->position()));
  ASSERT_TRUE(followUntil(kFirstHarvestDone)) << stuck(tutorialStep(), followed.back());
  EXPECT_EQ(GameData::mPlayer()->mmmItemGetAmount(Items::Coin), coins);
}

TEST_F(TutorialGame, ClosingTheInfoDialogKeepsTheCameraLocked) {
  ASSERT_TRUE(followUntil(8));
  ASSERT_NE(DialogInfo::instance, nullptr);
  DialogInfo::instance->Open();
  g.frames(1);
  DialogInfo::instance->Close();
  g.frames(1);
  EXPECT_TRUE(cameraLocked(g));
  ASSERT_TRUE(followUntil(kFirstHarvestDone)) << stuck(tutorialStep(), followed.back());
}

std::optional<eng::Rect> screenRectOf(GameHarness& g, const std::string& path) {
  eng::Node* node = g.scene().findPath(path);
  auto* rect = node ? node->getComponent<eng::UiRect>() : nullptr;
  return rect ? rect->screenRect(g.engine().platform().windowSize()) : std::nullopt;
}

float overlap(eng::Rect a, eng::Rect b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The talk bubble leaves what the step teaches in view: the planting dialog's crop grid and
// details, the remaining-time dialog with its title and price.
TEST_F(TutorialGame, TheBubbleNeverCoversTheDialogTheStepExplains) {
  struct Case {
    int step;
    std::vector<std::string> panels;
  } cases[] = {{9, {"DialogTrongNongSan/Seeds", "DialogTrongNongSan/Detail"}}, {11, {"DialogXemTime/bg/bg"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    ASSERT_TRUE(followUntil(c.step)) << stuck(tutorialStep(), followed.back());
    g.wait(0.8);
    std::optional<eng::Rect> talk = screenRectOf(g, "QVRTutorialTalk/Talk");
    ASSERT_TRUE(talk.has_value());
    ASSERT_TRUE(g.visible(kTalk));
    for (const std::string& path : c.panels) {
      std::optional<eng::Rect> panel = screenRectOf(g, path);
      ASSERT_TRUE(panel.has_value()) << path;
      EXPECT_LE(overlap(*talk, *panel), 0.03f * talk->w * talk->h) << path;
    }
  }
}

// The HUD's buttons a player can see, in window pixels.
std::vector<std::pair<std::string, eng::Rect>> hudButtons(GameHarness& g) {
  std::vector<std::pair<std::string, eng::Rect>> out;
  std::vector<eng::Button*> buttons;
  g.scene().find(names::kHud)->getComponentsInChildren(buttons, false);
  for (eng::Button* b : buttons) {
    bool shown = b->node()->activeInHierarchy();
    for (eng::Node* n = b->node(); n && shown; n = n->parent()) shown = n->localScale().x != 0;
    if (!shown) continue;
    if (auto r = eng::UiRect::on(*b->node()).screenRect(g.engine().platform().windowSize()))
      out.emplace_back(b->node()->name(), *r);
  }
  return out;
}

class WholeTutorial : public TutorialGame {
 protected:
  WholeTutorial() : TutorialGame(install) {}
};

// While the hand shows a place on the farm, the bubble and its skip button leave every button of the
// HUD in reach (the land step's hand stands high, where the bubble used to sit on the home button).
TEST_F(WholeTutorial, TheBubbleLeavesTheHudsButtonsInReachWhileTheHandIsOnTheFarm) {
  std::set<int> checked;
  for (int turn = 0; turn < 400 && tutorialStep() > 0; ++turn) {
    std::string hand = g.query("hand");
    if (hand.empty()) {
      g.run("wait 1");
      continue;
    }
    if (hand.rfind("world:", 0) == 0) {
      g.wait(0.8);  // the bubble has weighed its places and moved
      hand = g.query("hand");
      if (g.visible(kTalk)) {
        checked.insert(tutorialStep());
        std::vector<eng::Rect> bubble{*screenRectOf(g, kTalk), *screenRectOf(g, kSkipButton)};
        for (const auto& [name, button] : hudButtons(g))
          for (const eng::Rect& part : bubble)
            EXPECT_EQ(overlap(part, button), 0) << "step " << tutorialStep() << " covers " << name;
      }
    }
    followed.push_back(hand);
    ASSERT_TRUE(followHand(g, hand)) << stuck(tutorialStep(), hand);
    g.run("wait 0.5");
  }
  EXPECT_EQ(tutorialStep(), 0) << "the tutorial did not end";
  EXPECT_TRUE(checked.count(6)) << "the land step was not seen";
  EXPECT_GE(checked.size(), 4u);
}

// Drags the shop's list to the left by a finger; returns how far it scrolled.
float dragShopList(GameHarness& g) {
  eng::Node* list = g.scene().findPath(Tutorial::kShopList);
  auto* scroll = list ? list->getComponent<eng::ScrollView>() : nullptr;
  auto& platform = static_cast<eng::HeadlessPlatform&>(g.engine().platform());
  std::optional<eng::Vec2> from = list ? eng::ui::screenCentre(*list, platform.windowSize()) : std::nullopt;
  if (!scroll || !from) {
    ADD_FAILURE() << "the shop's list is not on screen";
    return 0;
  }
  float before = scroll->offset();
  platform.push(eng::ev::PointerDown{0, *from});
  g.frames(1);
  for (int i = 1; i <= 10; ++i) {
    platform.push(eng::ev::PointerMove{0, *from + eng::Vec2{-30.f * float(i), 0}});
    g.frames(1);
  }
  platform.push(eng::ev::PointerUp{0, *from + eng::Vec2{-300, 0}});
  g.frames(30);
  return scroll->offset() - before;
}

TEST_F(TutorialGame, AfterASkipTheShopsListScrollsUnderTheFinger) {
  ASSERT_TRUE(followUntil(3));
  g.wait(0.6);
  EXPECT_EQ(dragShopList(g), 0) << "the tutorial holds the list still";
  ASSERT_TRUE(g.run(std::string("click ") + kSkipButton)) << g.takeErrors();
  g.wait(0.5);
  if (!g.visible("DialogShop/0")) {
    ASSERT_TRUE(g.run("click btnShop")) << g.takeErrors();
  }
  g.wait(0.5);
  EXPECT_GT(dragShopList(g), 100);
}

}  // namespace
}  // namespace game::test
