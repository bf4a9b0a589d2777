/*
 * Drives a 2 x 2 test building through buying, placing, holding, tapping, moving, rotating,
 * demolishing and restoring, and checks what each action leaves behind. The fixture starts a farm
 * with the tutorial over and known balances, and its helpers act through messages, pointer events
 * and toolbar clicks. Results are then read from the places that must agree: the occupied cells of
 * the grid, the saved keys, the player's amounts and the object's child nodes. Order matters: a
 * purchase stays in move mode until Yes or No is clicked, and a building under construction must
 * be finished and revealed before it can be tapped or picked up as usual, which is what built()
 * does.
 */
#include "game/world/Placeable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/placeable_steps.h"

namespace game::test {
namespace {

namespace child = placeable_child;

using PlaceableTest = PlaceableFarm;

TEST_F(PlaceableTest, ConfirmedPlacementMarksTheFootprintAndSavesTheCell) {
  TestBox* box = place("congtrinh90", 8, 3);
  ASSERT_NE(box, nullptr);
  // The footprint grows from the corner cell towards higher i and j, so (8, 3) covers 8..9 by
  // 3..4. The last two cells, (10, 3) and (8, 5), are the first ones outside it on each axis.
  for (auto [i, j, taken] :
       {std::tuple{8, 3, true}, {9, 4, true}, {9, 3, true}, {10, 3, false}, {8, 5, false}})
    EXPECT_EQ(occupied(i, j), taken) << i << "," << j;
  eng::Vec3 corner = cornerOf(8, 3);
  EXPECT_FLOAT_EQ(prefs().getFloat("xcongtrinh90"), corner.x);
  EXPECT_FLOAT_EQ(prefs().getFloat("ycongtrinh90"), corner.y);
  // buy() creates the object at z -4, so a zero here shows that confirming brought it down to the
  // ground plane.
  EXPECT_EQ(box->node()->position().z, 0);
  // The first three keys carry the full object name, row 9 plus instance 0. The "sl" key stops at
  // the row, because it counts the purchases of that row.
  for (const char* k : {"quaycongtrinh90", "lvcongtrinh90", "lvupgradecongtrinh90", "slcongtrinh9"})
    EXPECT_EQ(prefs().getInt(k), 1) << k;
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_FALSE(box->checkDiChuyen);
}

TEST_F(PlaceableTest, FirstPlacementPaysInTheChosenCurrencyAndTakesWorkers) {
  struct Case {
    bool usd;
    int usdSpent, coinSpent;
  } cases[] = {{true, TestBox::kUsd, 0}, {false, 0, TestBox::kCoin}};
  int n = 0;
  for (const Case& c : cases) {
    int usdBefore = amount(Items::Usd), coinBefore = amount(Items::Coin),
        workersBefore = amount(Items::Congnhan);
    // The cells are 8 and 11. A two-cell footprint at 8 ends at 9, so the second purchase never
    // overlaps the first and its Yes button stays usable.
    place("congtrinh9" + std::to_string(n), 8 + 3 * n, 3, c.usd);
    ++n;
    EXPECT_EQ(usdBefore - amount(Items::Usd), c.usdSpent) << "usd=" << c.usd;
    EXPECT_EQ(coinBefore - amount(Items::Coin), c.coinSpent) << "usd=" << c.usd;
    EXPECT_EQ(workersBefore - amount(Items::Congnhan), TestBox::kWorkers) << "usd=" << c.usd;
  }
  // Both purchases raise the one counter of row 9, whichever currency paid for them.
  EXPECT_EQ(prefs().getInt("slcongtrinh9"), 2);
}

TEST_F(PlaceableTest, HoldingOneSecondEntersMoveModeAndFreesTheFootprintBeforeAnyDrag) {
  TestBox* box = built("congtrinh90", 8, 3);
  ASSERT_TRUE(occupied(8, 3));
  press(pictureOf(*box));
  // The wait is split around the one-second limit: nothing may happen by 0.9 s, and the next 0.2 s
  // carries the hold past it. The finger never moves, so the hold alone must free the cells.
  g.wait(0.9);
  EXPECT_FALSE(box->checkDiChuyen) << "not before the second is up";
  EXPECT_TRUE(occupied(8, 3));
  g.wait(0.2);
  EXPECT_TRUE(box->checkDiChuyen);
  EXPECT_TRUE(DialogMove::isOpen);
  EXPECT_FALSE(occupied(8, 3));
  EXPECT_FALSE(occupied(9, 4));
  EXPECT_TRUE(childShown(*box, child::kFootprint));
  EXPECT_TRUE(toolbarButton("btnYes").interactable()) << "its own cells do not count as taken";
  EXPECT_EQ(markerTint(*box), Placeable::kFreeTint);
  EXPECT_EQ(g.query("visible HUD"), "0") << "the toolbar replaces the main interface";
  // The finger has been down since the press and has to be lifted before the toolbar is clicked.
  // Letting go does not end move mode; the Yes button does.
  release(pictureOf(*box));

  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(g.query("visible HUD"), "1");
  EXPECT_TRUE(occupied(8, 3));
  EXPECT_FALSE(childShown(*box, child::kFootprint));
  EXPECT_FALSE(DialogMove::isOpen);
}

TEST_F(PlaceableTest, OnlyAQuickShortReleaseIsATap) {
  TestBox* box = built("congtrinh90", 8, 3);
  // The cases change one thing at a time: a small slip of 0.15 units still taps, 0.3 does not, and
  // a still finger fails when held too long. press() runs a frame of its own, so 8 stands for 9
  // frames (0.15 s) and 29 for 30 frames (0.5 s), well short of the hold that starts a move.
  struct Case {
    int frames;  // between press and release, 1/60 s each
    float offset;
    bool tap;
  } cases[] = {{8, 0, true}, {8, 0.15f, true}, {8, 0.3f, false}, {29, 0, false}};
  for (const Case& c : cases) {
    int before = box->taps;
    eng::Vec3 at = pictureOf(*box);
    press(at);
    g.frames(c.frames);
    release(at + eng::Vec3{c.offset, 0, 0});
    EXPECT_EQ(box->taps - before, c.tap ? 1 : 0) << c.frames << " frames, " << c.offset << " units";
    g.wait(1.2);  // the camera settles and a stopped hold never fires
    EXPECT_FALSE(box->checkDiChuyen) << c.frames << " frames";
    EXPECT_FALSE(DialogMove::isOpen);
  }
}

TEST_F(PlaceableTest, TapsAreIgnoredWhileAnotherObjectMoves) {
  TestBox* first = built("congtrinh90", 8, 3);
  TestBox* moving = built("congtrinh91", 13, 3);
  pickUp(*moving);
  // pickUp() leaves the finger down, so it is lifted here to let the tap on the other building be
  // a press of its own. The picked-up object stays in move mode.
  release(pictureOf(*moving));
  g.run("tap congtrinh90");
  // Longer than the one-second hold, so a hold wrongly started by the tap would have had time to
  // fire before the checks.
  g.wait(1.2);
  EXPECT_EQ(first->taps, 0);
  EXPECT_FALSE(first->checkDiChuyen);
}

TEST_F(PlaceableTest, ADropOnTakenCellsCannotBeConfirmed) {
  place("congtrinh90", 8, 3);
  TestBox* box = buy("congtrinh91", 13, 3, true);
  EXPECT_TRUE(toolbarButton("btnYes").interactable());

  // At (9, 4) the box would cover 9..10 by 4..5 and share just one cell, (9, 4), with the first
  // building. A single shared cell is enough to block the placement.
  dragOnto(*box, 9, 4);
  EXPECT_FALSE(toolbarButton("btnYes").interactable());
  EXPECT_EQ(markerTint(*box), Placeable::kOverlapTint);
  g.click("DialogDiChuyen/btnYes");
  EXPECT_TRUE(box->checkDiChuyen) << "the greyed button confirms nothing";
  EXPECT_FALSE(prefs().hasKey("xcongtrinh91"));

  dragOnto(*box, 13, 3);
  EXPECT_TRUE(toolbarButton("btnYes").interactable());
  EXPECT_EQ(markerTint(*box), Placeable::kFreeTint);
  g.click("DialogDiChuyen/btnYes");
  EXPECT_FLOAT_EQ(prefs().getFloat("xcongtrinh91"), cornerOf(13, 3).x);
  EXPECT_TRUE(occupied(31, 11));
}

TEST_F(PlaceableTest, RotatingTwiceRestoresQuayAndCancellingUndoesTheMoveRotation) {
  TestBox* box = built("congtrinh90", 8, 3);
  pickUp(*box);
  release(pictureOf(*box));
  g.click("DialogDiChuyen/btnRotate");
  EXPECT_EQ(prefs().getInt("quaycongtrinh90"), 2);
  EXPECT_LT(box->node()->localScale().x, 0);
  g.click("DialogDiChuyen/btnRotate");
  EXPECT_EQ(prefs().getInt("quaycongtrinh90"), 1);
  EXPECT_GT(box->node()->localScale().x, 0);

  // The third turn leaves the rotation at 2 when the move is cancelled. Expecting 1 afterwards
  // proves that No restores the value from before the move and does not just keep the latest one.
  g.click("DialogDiChuyen/btnRotate");
  dragOnto(*box, 13, 3);
  g.click("DialogDiChuyen/btnNo");
  EXPECT_EQ(prefs().getInt("quaycongtrinh90"), 1);
  EXPECT_GT(box->node()->localScale().x, 0);
  EXPECT_EQ(box->node()->position(), cornerOf(8, 3));
  EXPECT_TRUE(occupied(8, 3));
  EXPECT_FALSE(occupied(13, 3));
  EXPECT_FALSE(box->checkDiChuyen);
}

TEST_F(PlaceableTest, CancellingAFreshPurchaseChargesNothingAndLeavesNoKeys) {
  int usd = amount(Items::Usd), coin = amount(Items::Coin), workers = amount(Items::Congnhan);
  buy("congtrinh90", 8, 3, true);
  // Turning the object before cancelling gives the purchase a rotation to clean up; without this
  // step the check for a leftover "quay" key would prove little.
  g.click("DialogDiChuyen/btnRotate");
  g.click("DialogDiChuyen/btnNo");
  g.frames(1);
  EXPECT_EQ(scene().find("congtrinh90"), nullptr);
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_EQ(amount(Items::Usd), usd);
  EXPECT_EQ(amount(Items::Coin), coin);
  EXPECT_EQ(amount(Items::Congnhan), workers);
  for (const char* k :
       {"xcongtrinh90", "ycongtrinh90", "quaycongtrinh90", "lvcongtrinh90", "lvupgradecongtrinh90"})
    EXPECT_FALSE(prefs().hasKey(k)) << k;
  EXPECT_EQ(prefs().getInt("slcongtrinh9"), 0);
  EXPECT_FALSE(occupied(8, 3));

  TestBox* again = buy("congtrinh90", 8, 3, true);
  EXPECT_GT(again->node()->localScale().x, 0) << "the next purchase of the name starts unrotated";
}

TEST_F(PlaceableTest, DemolishingRefundsThePriceLessTenInDollarsAndTheWorkers) {
  TestBox* box = place("congtrinh90", 8, 3, false);  // bought with coins
  box->node()->send("xaynhanh");
  g.wait(1.1);
  g.run("tap congtrinh90");
  g.wait(2.5);
  // The level is written straight into the store so that the worker refund depends on it: 2
  // workers of the price plus 3 - 1 for the levels gained makes the +4 shown below.
  prefs().setInt("lvcongtrinh90", 3);
  int usd = amount(Items::Usd), workers = amount(Items::Congnhan);

  pickUp(*box);
  release(pictureOf(*box));
  g.click("DialogDiChuyen/btnDelete");
  ASSERT_TRUE(DialogPhaHuy::instance->isShown());
  // The refund is 100 - 10 = 90 dollars even though this building was paid for with 7 coins.
  EXPECT_EQ(g.query("text DialogPhaHuy/Panel/Money/Value"), "+90");
  EXPECT_EQ(g.query("text DialogPhaHuy/Panel/Workers/Value"), "+4");
  g.click("DialogPhaHuy/Panel/btnYes");
  g.frames(1);

  EXPECT_EQ(amount(Items::Usd) - usd, TestBox::kUsd - 10);
  EXPECT_EQ(amount(Items::Congnhan) - workers, TestBox::kWorkers + 3 - 1);
  EXPECT_EQ(scene().find("congtrinh90"), nullptr);
  // Since the counter stays up, the missing "x" key is what tells a restore that this instance is
  // gone.
  EXPECT_FALSE(prefs().hasKey("xcongtrinh90"));
  EXPECT_EQ(prefs().getInt("slcongtrinh9"), 1) << "the counter is never lowered";
  EXPECT_FALSE(occupied(8, 3));
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_FALSE(DialogPhaHuy::instance->isShown());
}

TEST_F(PlaceableTest, ConstructionCountsDownThenTheTapRevealsWithFireworks) {
  TestBox* box = place("congtrinh90", 8, 3);
  EXPECT_TRUE(box->checkXayDung);
  EXPECT_TRUE(childShown(*box, child::kScaffold));
  EXPECT_FALSE(childShown(*box, child::kPicture));
  // Stops at about 28.5 s of the 30 s build time, and the next wait of 2 s crosses the end, so
  // both sides of the change are seen.
  g.wait(TestBox::kBuildSeconds - 1.5);
  EXPECT_TRUE(childShown(*box, child::kScaffold));
  g.wait(2);
  EXPECT_FALSE(childShown(*box, child::kScaffold));
  EXPECT_TRUE(childShown(*box, child::kBuilt));
  EXPECT_TRUE(childShown(*box, child::kDone));
  EXPECT_TRUE(box->checkXayDung) << "waits for a tap";

  ASSERT_TRUE(g.run("tap congtrinh90"));
  EXPECT_FALSE(box->checkXayDung);
  EXPECT_TRUE(childShown(*box, child::kPicture));
  EXPECT_FALSE(childShown(*box, child::kBuilt));
  EXPECT_NE(scene().find("fireworks"), nullptr);
  // Read right after the reveal, as the start from which the icon's rise is measured one second
  // later.
  float start = box->node()->child(child::kDone)->localPosition().y;
  g.wait(1);
  EXPECT_GT(box->node()->child(child::kDone)->localPosition().y, start + 0.5f) << "the done icon rises";
  g.wait(1.2);
  EXPECT_FALSE(childShown(*box, child::kDone));
  EXPECT_EQ(box->taps, 0) << "the reveal is not the object's own tap";
}

TEST_F(PlaceableTest, ABuildingRestartedBeforeItsCountdownEndsComesBackBuilt) {
  place("congtrinh90", 8, 3);
  g.wait(5);
  g.restart(10);
  untilFarm(g);
  eng::Vec3 saved{prefs().getFloat("xcongtrinh90"), prefs().getFloat("ycongtrinh90"), 0};
  // Created from the saved position without BeginMove, so this is a restored object and not a new
  // purchase; it must take its cells by itself.
  eng::Node* made = instantiateAt(TestBox::kKind, scene(), nullptr, "congtrinh90", saved);
  g.frames(1);
  TestBox* box = made->getComponent<TestBox>();
  EXPECT_FALSE(box->checkXayDung);
  EXPECT_TRUE(childShown(*box, child::kPicture));
  EXPECT_FALSE(childShown(*box, child::kScaffold));
  EXPECT_FALSE(childShown(*box, child::kDone));
  EXPECT_EQ(box->node()->position(), cornerOf(8, 3));
  EXPECT_TRUE(occupied(9, 4));
}

TEST_F(PlaceableTest, ADamagedPositionPutsTheObjectBackOnFreeGround) {
  const std::pair<const char*, eng::Vec2> damaged[] = {
      {"not a number", {NAN, NAN}}, {"infinite", {INFINITY, 0}},  {"huge", {1e30f, -1e30f}},
      {"beyond int", {-3e9f, 5}},   {"off the grid", {500, 500}}, {"half NaN", {0, NAN}},
  };
  int n = 0;
  for (const auto& [what, at] : damaged) {
    SCOPED_TRACE(what);
    std::string name = "congtrinh9" + std::to_string(n++);
    // n has already been raised by the line above, so the counter is one more than the instance
    // number in the name: instance 0 goes with a counter of 1.
    prefs().setInt("slcongtrinh9", n);
    prefs().setFloat("x" + name, at.x);
    prefs().setFloat("y" + name, at.y);
    eng::Node* made = instantiateAt(TestBox::kKind, scene(), nullptr, name, {at.x, at.y, 0});
    g.frames(1);
    eng::Vec3 p = made->position();
    // Asserted before the cell lookup, so that the checks below work from a position known to lie
    // on the grid.
    ASSERT_TRUE(grid().isOnGrid(p)) << p.x << "," << p.y;
    Cell c = grid().FindNodeInMaps(p);
    EXPECT_TRUE(occupied(c.x, c.z) && occupied(c.x + 1, c.z + 1)) << "its footprint is marked";
    // Compared exactly: the corrected position must replace the damaged one in the store, or the
    // next start would read the bad value again.
    EXPECT_EQ(prefs().getFloat("x" + name), p.x) << "and saved there";
    EXPECT_EQ(prefs().getFloat("y" + name), p.y);
  }
  TestBox* first = find("congtrinh90");
  TestBox* second = find("congtrinh91");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first two entries both hold unusable positions, so a shared fallback spot would put them
  // on top of each other.
  EXPECT_NE(first->node()->position(), second->node()->position()) << "each on ground of its own";
}

TEST_F(PlaceableTest, LowerObjectsDrawInFront) {
  TestBox* back = built("congtrinh90", 10, 10);
  TestBox* front = built("congtrinh91", 7, 7);
  auto order = [](Placeable& p) {
    return p.node()->child(child::kPicture)->getComponent<eng::SpriteRenderer>()->sortingOrder();
  };
  EXPECT_GT(order(*front), order(*back));
  // The art is a child of the picture and sorts one step above it, so it is drawn over its own
  // picture.
  eng::Node* art = front->node()->child(child::kPicture)->child(0);
  EXPECT_EQ(art->getComponent<eng::SpriteRenderer>()->sortingOrder(), order(*front) + 1);
  // The order falls as the picture's y rises, by 100 for each unit: y = 12 gives 2800 and y = 12.5
  // gives 2750, so the lower object is drawn later.
  EXPECT_EQ(order(*front), int(std::nearbyint((40.f - pictureOf(*front).y) * 100.f)));
}

TEST_F(PlaceableTest, TheTutorialGetsTheReleasesInsteadOfTheTapAction) {
  TestBox* box = built("congtrinh90", 8, 3);
  // A step other than zero makes the tutorial run again. It is set after built(), so the reveal
  // tap happens with the tutorial over and adds nothing to the release count.
  player().mmmItemSet(Items::HuongDan, 7);
  g.run("tap congtrinh90");
  EXPECT_EQ(box->taps, 0);
  EXPECT_EQ(box->tutorialReleases, 1);
  pickUp(*box);
  release(pictureOf(*box));
  EXPECT_FALSE(box->checkDiChuyen) << "a hold is no move while the tutorial runs";
  EXPECT_EQ(box->tutorialReleases, 2);
  // Called directly because a hold cannot enter move mode while the tutorial runs, as the lines
  // above have just shown.
  box->BeginMove();  // as a purchase placed by the tutorial starts
  g.frames(1);
  g.click("DialogDiChuyen/btnNo");
  g.click("DialogDiChuyen/btnDelete");
  EXPECT_TRUE(box->checkDiChuyen) << "no cancel and no demolition while the tutorial runs";
  EXPECT_FALSE(DialogPhaHuy::instance->isShown());
}

}  // namespace
}  // namespace game::test
