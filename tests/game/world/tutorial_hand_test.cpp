// The tutorial's hands, highlight and talk bubble as the objects of the farm ask for them by name.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/world/BanTay.h"
#include "game/world/QVRTutorialTalk.h"
#include "game/world/Tutorial.h"
#include "game/world/TutorialTexts.h"
#include "game/world/tutorial_steps.h"

namespace game::test {
namespace {

// One row of the table below. The expected answer is a function because a world position has to be
// read from the running scene at the moment of comparison.
struct HandCase {
  const char* op;
  const char* target;
  int stepChange;
  std::function<std::string(eng::Scene&)> hand;  // what the "hand" query then answers
};

// The path must name a node of the scene, since the result is dereferenced without a check.
eng::Vec3 positionOf(eng::Scene& scene, const char* path) {
  return scene.findPath(path)->position();
}

TEST_F(TutorialGame, PointingHandsMoveTheStepOnByOneAndTheDraggingHandDoesNot) {
  // The rows run in order in one game, so the steps add up: from step 2 the four pointing hands
  // lead to 6, and the dragging hand leaves it at 6. A hand on NhaCho is expected at the position
  // of its child 1, while MainHouse/0 is its own target. SinhBanTay also takes a button, and the
  // answer then has the "ui:" form.
  std::vector<HandCase> cases = {
      {"SinhBanTayCanvas", "btnSettingOpen", 1, [](eng::Scene&) { return std::string("ui:btnSettingOpen"); }},
      {"SinhBanTay", "NhaCho", 1, [](eng::Scene& s) { return worldHand(positionOf(s, "NhaCho/1")); }},
      {"SinhBanTay", "MainHouse/0", 1, [](eng::Scene& s) { return worldHand(positionOf(s, "MainHouse/0")); }},
      {"SinhBanTay", "btnHome", 1, [](eng::Scene&) { return std::string("ui:btnHome"); }},
      {"SinhBanTaykeo", "NhaCho", 0, [](eng::Scene&) { return std::string("drag:NhaCho"); }},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + c.target);
    // Read anew for each row, because the previous row has already moved the step.
    int before = tutorialStep();
    send(c.op, c.target);
    g.frames(1);
    EXPECT_EQ(tutorialStep(), before + c.stepChange);
    EXPECT_EQ(g.query("hand"), c.hand(g.scene()));
    EXPECT_EQ(g.scene().find("TutorialHands")->childCount(), 1u) << "a new hand replaces the old one";
  }
  send("mmmClearTutorial");
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "");
  EXPECT_EQ(g.scene().find("TutorialHands")->childCount(), 0u);
  EXPECT_EQ(g.scene().find("TutorialOverlay")->childCount(), 0u) << "the highlight went with its hand";
}

TEST_F(TutorialGame, NoHandIsShownOnceTheTutorialIsOver) {
  setTutorialStep(0);
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "") << "a hand goes when the tutorial ends";
  // Operation and target share one string here. send only joins its two arguments with a space, so
  // the command is the same as with separate ones.
  for (const char* op : {"SinhBanTayCanvas btnShop", "SinhBanTay NhaCho", "SinhBanTaykeo NhaCho"}) {
    send(op);
    g.frames(1);
    EXPECT_EQ(tutorialStep(), 0) << op;
    EXPECT_EQ(g.query("hand"), "") << op;
  }
}

// The player sees a hand on an element only while a press there would reach the element.
TEST_F(TutorialGame, AHandOnAnElementShowsWhileTheElementCanBePressed) {
  send("SinhBanTayCanvas", "DialogShop/Panel/btnClose");
  g.frames(1);
  EXPECT_EQ(tutorialStep(), 3) << "the step moves on even while the element is hidden";
  EXPECT_EQ(g.query("hand"), "");
  // No operation is sent again: the hand made while the panel was closed appears as soon as its
  // element can be reached.
  g.scene().findPath("DialogShop/Panel")->setActive(true);
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "ui:DialogShop/Panel/btnClose");

  send("SinhBanTayCanvas", "btnShop");
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "") << "the open shop covers the shop button";
  g.scene().findPath("DialogShop/Panel")->setActive(false);
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
}

TEST_F(TutorialGame, AnBanTayHidesTheHandForAWhileAndKeepsTheStep) {
  // The argument is the time in seconds: the hand is still away after 0.8 s and back after 0.8 +
  // 0.4 = 1.2 s.
  send("AnBanTay", "1");
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "");
  g.wait(0.8);
  EXPECT_EQ(g.query("hand"), "");
  g.wait(0.4);
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
  EXPECT_EQ(tutorialStep(), 2);
}

TEST_F(TutorialGame, XongHuongDanCongratulatesAndEndsTheTutorialASecondLater) {
  send("XongHuongDan");
  g.frames(1);
  EXPECT_EQ(g.query("hand"), "");
  EXPECT_EQ(g.query("text thongBao"), tr("tutorial0"));
  // The step must stay above 0 for now, as the tutorial ends only after the delay. Until then the
  // camera stays locked too.
  EXPECT_GT(tutorialStep(), 0);
  EXPECT_TRUE(cameraLocked(g));
  g.wait(1.1);
  EXPECT_EQ(tutorialStep(), 0);
  EXPECT_FALSE(cameraLocked(g));
  // The shop's list scrolls again once the tutorial is over, so its ScrollView must be enabled.
  eng::Node* list = g.scene().findPath(Tutorial::kShopList);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->getComponent<eng::ScrollView>()->enabled());
  // The bubble is checked a second later than the step, about 2.1 s after the operation.
  g.wait(1);
  EXPECT_FALSE(g.visible(kTalk));
}

TEST_F(TutorialGame, ClosingTheLevelUpWindowAtStep25PointsAtTheShop) {
  // Setup leaves a hand on btnShop, the very answer expected at the end. Without clearing it
  // first, the check at step 24 would fail and the one at step 25 could pass on the old hand.
  send("mmmClearTutorial");
  setTutorialStep(24);
  send("dongDialogLenLv");
  EXPECT_EQ(g.query("hand"), "") << "only step 25 goes on to the shop";
  setTutorialStep(25);
  send("dongDialogLenLv");
  g.frames(1);
  // The new hand on the shop moves the step on as other pointing hands do, from 25 to 26.
  EXPECT_EQ(tutorialStep(), 26);
  EXPECT_EQ(g.query("hand"), "ui:btnShop");
  EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr("tutorial16"));
}

// ---- The talk bubble ----

TEST_F(TutorialGame, TheBubbleSaysTheTextOfTheStep) {
  struct Case {
    int step;
    const char* key;  // null: the bubble is hidden
  };
  // The number in a key is not always the step: steps 4 and 7 share tutorial4, and step 22 shows
  // tutorial21. The hidden steps 1 and 40 stand between visible ones, so the bubble has to come
  // back as well as go.
  for (Case c : {Case{2, "tutorial2"}, Case{4, "tutorial4"}, Case{7, "tutorial4"}, Case{1, nullptr},
                 Case{8, "tutorial81"}, Case{22, "tutorial21"}, Case{40, nullptr}, Case{39, "tutorial39"}}) {
    SCOPED_TRACE(c.step);
    setTutorialStep(c.step);
    g.frames(1);
    EXPECT_EQ(g.visible(kTalk), c.key != nullptr);
    if (c.key) {
      EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr(c.key));
    }
  }
}

TEST_F(TutorialGame, SomeHandsBringTheStepsFollowUpText) {
  setTutorialStep(18);
  g.frames(1);
  // A dragging hand keeps the step at 18, so the change to tutorial5 comes from the hand and not
  // from a new step.
  send("SinhBanTaykeo", "NhaCho");
  g.frames(1);
  EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr("tutorial5"));
  EXPECT_EQ(tutorialStep(), 18);

  setTutorialStep(7);
  g.frames(1);
  send("SinhBanTay", "NhaCho");  // to step 8
  g.frames(1);
  EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr("tutorial81"));
  send("AnBanTay", "0.5");  // the plot is revealed under the hand
  // 0.6 s is just past the 0.5 s for which the hand is hidden. The step is still 8, but its text
  // has gone from tutorial81 to tutorial82.
  g.wait(0.6);
  EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr("tutorial82"));
  EXPECT_EQ(tutorialStep(), 8);

  setTutorialStep(34);
  g.frames(1);
  send("SinhBanTaykeo", "NhaCho");
  g.frames(1);
  EXPECT_FALSE(g.visible(kTalk)) << "step 34 has no follow-up text";
}

TEST_F(TutorialGame, TheBubbleFollowsTheLanguage) {
  // Taken before the switch, because tr looks a key up in the language current at the time of the
  // call.
  std::string english = g.query(std::string("text ") + kTalkText);
  QVRLanguage::mIns->mmmLanguageChange("vn");
  g.frames(1);
  EXPECT_EQ(g.query(std::string("text ") + kTalkText), tr("tutorial2"));
  // Without this check the test would also pass if the switch had changed nothing.
  EXPECT_NE(tr("tutorial2"), english);
}

// The bubble must exist and have a canvas rectangle, as both are dereferenced unchecked.
eng::Rect talkRect(GameHarness& g) {
  return *g.scene().findPath(kTalk)->getComponent<eng::UiRect>()->canvasRect();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x 0 and
// width 10 against x 10, the test 10 < 10 is false.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Wherever the hand goes, the bubble moves off it, and it stays put while the hand is clear of it.
TEST_F(TutorialGame, TheBubbleStepsOutOfTheHandsWay) {
  eng::Rect start = talkRect(g);
  // y grows downwards on the canvas, so a larger value is nearer the bottom.
  EXPECT_GT(start.center().y, 360) << "the bubble starts at the bottom of the screen";
  // The bubble is not reset between targets: each turn starts where the last one left it. btnHome
  // comes twice, so it is also tried after the bubble has been through the other places.
  for (const char* target :
       {"btnHome", "btnShop", "ExpBar", names::kBtnMission, "btnSettingOpen", "btnHome"}) {
    SCOPED_TRACE(target);
    eng::Rect before = talkRect(g);
    send("SinhBanTayCanvas", target);
    // Gives the bubble time to finish moving before it is measured.
    g.wait(0.5);
    ASSERT_NE(Tutorial::mIns->obj, nullptr);
    std::optional<eng::Rect> hand = Tutorial::mIns->obj->area();
    ASSERT_TRUE(hand.has_value());
    eng::Rect now = talkRect(g);
    EXPECT_FALSE(overlaps(now, *hand)) << "the bubble covers the hand";
    // Staying put is required only if the bubble's earlier place was already clear of the new
    // hand; otherwise it had to move.
    if (!overlaps(before, *hand)) {
      EXPECT_FLOAT_EQ(now.center().x, before.center().x) << "it moved though the hand was clear of it";
      EXPECT_FLOAT_EQ(now.center().y, before.center().y);
    }
  }
}

// The bubble would show a bare key for a text missing from a language.
TEST(TutorialTexts, EveryTextTheBubbleCanShowIsInEveryLanguage) {
  // The skip button's key is added by hand, as the loop gathers only the texts of steps and their
  // follow-ups. An empty key means that the step has no such text.
  std::vector<std::string> keys = {QVRTutorialTalk::kSkipKey};
  for (int step = 0; step <= 50; ++step)
    for (const std::string& key : {tutorial_texts::keyOf(step), tutorial_texts::nextKeyOf(step)})
      if (!key.empty()) keys.push_back(key);
  // Guards against an empty key table, with which the loop below would check almost nothing.
  // Repeated keys count each time.
  EXPECT_GE(keys.size(), 40u);
  for (std::string_view code : QVRLanguage::supportedCodes()) {
    std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/lg/" + std::string(code));
    std::stringstream text;
    text << file.rdbuf();
    // A fresh table for each language, so that a key from one file cannot hide its absence in the
    // next.
    QVRLanguage table;
    table.mmmParse(text.str());
    for (const std::string& key : keys) EXPECT_EQ(table.mLanguage.count(key), 1u) << code << " " << key;
  }
}

}  // namespace
}  // namespace game::test
