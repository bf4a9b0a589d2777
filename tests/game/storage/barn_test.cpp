/*
 * Plays the barn through a whole game: it upgrades, taps, holds and drags it, then reads the
 * stored values, the barn's child nodes and the dialogs to see what came of it. Each test starts
 * on a settled farm. An upgrade stores its level and capacity at once, while the rebuild runs on
 * the game's time and needs a tap at the end to reveal the barn. Restarts replace the scene, so
 * the helpers find the barn again at each use.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/report_listener.h"
#include "game/storage/barn_steps.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/PlaceableTemplate.h"

namespace game::test {
namespace {

namespace child = placeable_child;

class BarnTest : public ::testing::Test {
 protected:
  void SetUp() override { untilSettledFarm(g); }

  bool childShown(size_t index) { return g.barn().node()->child(index)->activeSelf(); }
  int level() { return g.pref("lvNhaKho"); }
  void upgrade() {
    // A failed ASSERT in a helper leaves only the helper, and the calling test runs on.
    ASSERT_TRUE(g.run("send NhaKho nangCap")) << g.takeErrors();
    g.frames(1);
  }
  void tapBarn() {
    ASSERT_TRUE(g.run("tap NhaKho")) << g.takeErrors();
    g.wait(0.2);
  }
  // Upgraded, its rebuild finished at once and revealed by a tap.
  void upgradeAndReveal() {
    // Finishing the rebuild does not reveal the barn, so a tap follows. The last wait outlasts the
    // reveal, after which a tap opens the warehouse again.
    upgrade();
    g.run("send NhaKho xaynhanh");
    g.wait(1.1);
    tapBarn();
    g.wait(Placeable::kRevealSeconds + 0.2);
  }

  // Touches aim at the picture, since the node's own position is the corner of the barn's cells.
  eng::Vec3 picture() { return g.barn().node()->child(child::kPicture)->position(); }
  eng::Vec2 screenOf(eng::Vec3 world) {
    return g.engine().mainCamera()->worldToScreen(world, g.engine().platform().windowSize());
  }
  // One touch split into press, move and release, so that a test can let time pass in between.
  // Each part runs a frame, which lets the game handle it before the next one.
  void press(eng::Vec3 world) {
    g.engine().input().pointerDown(0, screenOf(world));
    g.frames(1);
  }
  void moveTo(eng::Vec3 world) {
    g.engine().input().pointerMove(0, screenOf(world));
    g.frames(1);
  }
  void release(eng::Vec3 world) {
    g.engine().input().pointerUp(0, screenOf(world));
    g.frames(1);
  }

  StorageGame g;
};

TEST_F(BarnTest, ANewBarnStartsAtLevelOneAndKeepsItsLevelAcrossStarts) {
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(g.pref("lvupgradeNhaKho"), 1);
  // Written straight to the stored values: the next start must keep the 3 and not begin again at
  // level one.
  g.prefs().setInt("lvNhaKho", 3);
  g.restart(5);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(level(), 3);
}

TEST_F(BarnTest, AnUpgradeRaisesTheCapacityAtOnceAndRebuildsForAMinute) {
  tapBarn();
  ASSERT_TRUE(g.khoOpen());
  upgrade();
  EXPECT_FALSE(g.khoOpen()) << "the warehouse closes";
  EXPECT_EQ(g.pref("succhuamax"), 400);
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(g.pref("lvupgradeNhaKho"), 6);
  EXPECT_FALSE(childShown(child::kPicture));
  EXPECT_TRUE(childShown(child::kScaffold));

  // The checks stand on both sides of the minute: at 59 s the scaffold is still up, at 59 + 1.5 =
  // 60.5 s it is gone.
  g.wait(59);
  EXPECT_TRUE(childShown(child::kScaffold));
  g.wait(1.5);
  EXPECT_FALSE(childShown(child::kScaffold));
  EXPECT_TRUE(childShown(child::kBuilt));
  EXPECT_TRUE(childShown(child::kDone));

  tapBarn();
  EXPECT_FALSE(g.khoOpen()) << "the first tap reveals the rebuilt barn";
  EXPECT_TRUE(childShown(child::kPicture));
  EXPECT_FALSE(childShown(child::kBuilt));
  g.wait(Placeable::kRevealSeconds + 0.2);
  EXPECT_FALSE(childShown(child::kDone));
  tapBarn();
  EXPECT_TRUE(g.khoOpen());
}

TEST_F(BarnTest, AnUpgradeIsReportedToTheMissionsAsTheBarns) {
  ReportListener listener(g.scene());
  upgrade();
  // The whole list is compared, so a second report would fail the test as a missing one would.
  std::vector<HeardReport> expected = {{names::kDialogMission, "checknvnangcap", {0, "kho", 1}}};
  EXPECT_EQ(listener.heard(), expected);
}

TEST_F(BarnTest, FourUpgradesReachTheLastLevelAndAThousandUnits) {
  for (int n = 0; n < 4; ++n) upgradeAndReveal();
  EXPECT_EQ(level(), 5);
  // Each upgrade adds 5 here and 200 to the capacity: 1 + 4 * 5 = 21 and 200 + 4 * 200 = 1000.
  EXPECT_EQ(g.pref("lvupgradeNhaKho"), 21);
  EXPECT_EQ(g.pref("succhuamax"), 1000);
  tapBarn();
  EXPECT_EQ(g.text("DialogKho/Window/Panel/Capacity/Bar/txtSlKho"), "5/1000");
}

TEST_F(BarnTest, QuittingDuringTheRebuildKeepsLevelAndCapacityAndBringsTheBarnBackBuilt) {
  upgrade();
  g.wait(10);
  // Only 10 + 5 of the 60 seconds have passed, so the rebuild would still be running. The restart
  // ends it early instead of resuming it.
  g.restart(5);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(g.pref("succhuamax"), 400);
  EXPECT_TRUE(childShown(child::kPicture));
  EXPECT_FALSE(childShown(child::kScaffold));
  EXPECT_FALSE(g.barn().checkXayDung);
}

TEST_F(BarnTest, ATapDuringTheRebuildShowsTheTimeLeft) {
  upgrade();
  g.wait(15.5);
  tapBarn();
  EXPECT_FALSE(g.khoOpen());
  EXPECT_EQ(g.prefs().getString(DialogTimeXay::kShowKey), Barn::kName);
  // After 15.5 s, 15 whole seconds count: 60 - 15 = 45 s are left and the bar stands at 15 / 60 =
  // 0.25.
  EXPECT_EQ(DialogTimeXay::instance->txtTime->text(), "0:45");
  EXPECT_NEAR(DialogTimeXay::instance->imgFill->fillAmount(), 15.f / Barn::kUpgradeSeconds, 0.02f);
}

// The barn near the top of the screen, just under the HUD: a tap brings the camera to it as to any
// object, so the bubble above it opens in the clear.
TEST_F(BarnTest, ATapBringsTheCameraToTheBarnSoItsBubbleIsNeverUnderTheHud) {
  // The rebuild gives the bubble something to show. Three rounds of about 0.8 s each fit easily
  // into its minute.
  upgrade();
  eng::Node* camera = g.engine().mainCamera()->node();
  eng::Vec2 window = g.engine().platform().windowSize();
  for (eng::Vec3 offset : {eng::Vec3{0, -3.5f, 0}, eng::Vec3{5, -3, 0}, eng::Vec3{-5, -3, 0}}) {
    SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y));
    // Setting the camera below the barn moves the barn up the screen, where y grows downwards from
    // the top.
    camera->setPosition({picture().x + offset.x, picture().y + offset.y, camera->position().z});
    g.frames(1);
    ASSERT_LT(screenOf(picture()).y, window.y * 0.3f) << "the barn starts near the top";
    tapBarn();
    g.wait(0.6);
    ASSERT_TRUE(DialogTimeXay::instance->serves(Barn::kName));
    EXPECT_NEAR(camera->position().x, picture().x, 0.05f) << "the camera came to the barn";
    eng::Vec2 bubble = screenOf(DialogTimeXay::instance->node()->position());
    EXPECT_GT(bubble.y, window.y * 0.25f) << "the bubble stands clear of the HUD";
    EXPECT_LT(bubble.y, window.y * 0.75f);
  }
}

// Unlike other buildings, any release over the barn it was pressed on is a tap.
TEST_F(BarnTest, AReleaseOverTheBarnOpensTheWarehouseHoweverLongThePress) {
  press(picture());
  // Must stay shorter than kHoldSeconds, or the press would turn into a move and its release would
  // no longer be a tap.
  g.wait(0.5);
  release(picture());
  EXPECT_TRUE(g.khoOpen());
}

TEST_F(BarnTest, AReleaseAwayFromTheBarnOpensNothing) {
  press(picture());
  moveTo(picture() + eng::Vec3{6, 0, 0});
  release(picture() + eng::Vec3{6, 0, 0});
  g.wait(0.2);
  EXPECT_FALSE(g.khoOpen());
}

TEST_F(BarnTest, HoldingTheBarnMovesItButNeverOffersToDemolishIt) {
  press(picture());
  g.wait(Placeable::kHoldSeconds + 0.1);
  release(picture());
  EXPECT_TRUE(DialogMove::isOpen);
  EXPECT_TRUE(g.barn().checkDiChuyen);
  EXPECT_FALSE(g.khoOpen()) << "releasing in move mode is no tap";
  // The move dialog is shared with other objects, so for the barn its delete button has to be
  // disabled.
  EXPECT_FALSE(DialogMove::instance->btnDelete->interactable());
  EXPECT_FALSE(g.engine().mainCamera()->node()->getComponent<eng::TouchCamera>()->locked())
      << "lifting the finger frees the camera";
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnNo")) << g.takeErrors();
  g.frames(1);
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_FALSE(g.barn().checkDiChuyen);
}

// The corner of the nearest block of free cells the barn fits on, away from where it stands.
Cell freeBlockAwayFrom(int fromI, int fromJ) {
  Manager& grid = *Manager::instance;
  // The barn covers 3 by 3 cells, counted up from the corner (i0, j0).
  auto blockFree = [&](int i0, int j0) {
    for (int i = i0; i < i0 + 3; ++i)
      for (int j = j0; j < j0 + 3; ++j)
        if (grid.isOccupied({i, j})) return false;
    return true;
  };
  // Searches square rings outwards, so the first hit is a nearest one. From (9, 4) the ring d = 4
  // takes (6, 0), where max(3, 4) = 4, and skips (6, 1), where it is 3. Starting at 4 keeps the
  // block clear of the barn's present 3 by 3 cells.
  for (int d = 4; d < 30; ++d)
    for (int i = fromI - d; i <= fromI + d; ++i)
      for (int j = fromJ - d; j <= fromJ + d; ++j)
        if (std::max(std::abs(i - fromI), std::abs(j - fromJ)) == d && blockFree(i, j)) return {i, j};
  // No free block found: the start cell comes back, and the caller has to check for it.
  return {fromI, fromJ};
}

TEST_F(BarnTest, AConfirmedMoveIsSavedAndComesBackAfterARestart) {
  press(picture());
  g.wait(Placeable::kHoldSeconds + 0.1);
  Cell to = freeBlockAwayFrom(kBarnCellI, kBarnCellJ);
  ASSERT_FALSE(to == (Cell{kBarnCellI, kBarnCellJ}));
  // The finger ends 0.3 off the corner on both axes, yet the barn must land exactly on the corner.
  eng::Vec3 target = cellCorner(to.x, to.z) + eng::Vec3{0.3f, 0.3f, 0};
  moveTo(target);
  release(target);
  ASSERT_TRUE(g.run("click DialogDiChuyen/btnYes")) << g.takeErrors();
  g.frames(1);
  eng::Vec3 moved = g.barn().node()->position();
  EXPECT_EQ(moved, cellCorner(to.x, to.z));
  EXPECT_EQ(g.pref("quayNhaKho"), 1);
  EXPECT_FLOAT_EQ(g.prefs().getFloat("xNhaKho"), moved.x);

  g.restart(5);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(g.barn().node()->position(), moved);
  // The grid has to agree with the picture: the new corner cell is taken and the old one is free
  // again.
  EXPECT_TRUE(Manager::instance->isOccupied({to.x, to.z}));
  EXPECT_FALSE(Manager::instance->isOccupied({kBarnCellI, kBarnCellJ}));
}

}  // namespace
}  // namespace game::test
