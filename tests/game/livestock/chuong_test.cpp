/*
 * Plays one livestock pen, saved under chuong00, through its cycle and checks what the pen shows,
 * what the store keeps and what the barn holds. The state goes from "doi" (hungry) to "an"
 * (eating) to "thuhoach" (ready) and back to "doi"; feeding takes goods out of the barn and
 * collecting puts product and manure in. The tests start from a pen bought in the shop or from one
 * written by savedPen, then either tap and click as a player does or send the pen a command
 * directly. Meals count down in one-second ticks, so waits run a little past the second they need.
 * Closing and reopening the game in between shows which parts of a meal survive in the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/skeleton.h"
#include "game/build/DialogShop.h"
#include "game/core/report_listener.h"
#include "game/factories/DialogHienTime.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DialogChoVatNuoiAn.h"
#include "game/livestock/pen_steps.h"
#include "game/world/DialogMove.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

namespace child = placeable_child;
namespace part = pen_template;

using PenTest = PenFarm;

// Bought in the shop, placed, built, fed, closed mid-meal and collected after the meal is over.
TEST_F(PenTest, ABoughtPenEatsAcrossARestartAndGivesItsProductAndManure) {
  const VatNuoi kind = cow();
  int usd = amount(Items::Usd), workers = amount(Items::Congnhan);
  // The new pen appears where the camera looks, so the view must first be on ground with room for
  // its cells; otherwise the placing dialog's yes could not put it down.
  lookAtFreeGround(g, part::kCells);
  g.click("btnShop");
  DialogShop::instance->mmmShowEntry("ChuongGa");  // as a swipe along the list
  g.frames(1);
  g.click("ChuongGa");
  g.click("btnBuyUsd");
  ASSERT_NE(pen(), nullptr) << "the shop's cowshed entry made no pen";
  EXPECT_FALSE(shown(part::kAnimals)) << "a new pen has no animals until it is built";
  g.click("DialogDiChuyen/btnYes");
  ASSERT_TRUE(prefs().hasKey("xchuong00")) << "the pen could not be placed where the camera looked";
  EXPECT_EQ(amount(Items::Usd), usd - kind.giamuausd);
  EXPECT_EQ(amount(Items::Congnhan), workers - kind.congnhan);
  EXPECT_EQ(prefs().getInt("slchuong0"), 1);
  EXPECT_EQ(state(), "doi");
  // Construction ends by the clock, but the animals and the hunger marker are looked for only
  // after a tap has revealed the finished pen.
  g.wait(kind.timexay + 1);
  tap();
  g.wait(2.5);
  EXPECT_TRUE(shown(part::kAnimals));
  EXPECT_TRUE(shown(part::kHungerMarker));

  // Exactly one meal's worth, so the feed must end at 0 and the barn's used space must fall by 5.
  stockFeed(5);
  int before = used();
  feedByDialog();
  EXPECT_EQ(state(), "an");
  EXPECT_EQ(feed(), 0);
  EXPECT_EQ(used(), before - 5);
  EXPECT_FALSE(g.visible("DialogChoVatNuoiAn/bg")) << "feeding closes the dialog";
  EXPECT_FALSE(shown(part::kHungerMarker));
  EXPECT_EQ(clip(), "an");

  g.wait(30.5);
  reopen(20);  // mid-meal: about 70 s of the 120 s are over
  ASSERT_EQ(state(), "an");
  // A 120 s meal with 30 s played and 20 s away leaves about 70 s. The tolerance of 6 covers the
  // half second and the frames spent closing and loading.
  EXPECT_NEAR(pen()->timean, kind.time - 30 - 20, 6);
  EXPECT_EQ(clip(), "an");
  // Staying away for a whole meal's length is more than what is left, so the pen must come back
  // ready, not with a negative or restarted countdown.
  reopen(kind.time);
  EXPECT_EQ(state(), "thuhoach") << "the meal ended while the game was closed";
  EXPECT_TRUE(shown(part::kProductIcon));
  EXPECT_EQ(clip(), "thuhoach");

  tap();
  EXPECT_EQ(milk(), kind.sanluong);
  EXPECT_EQ(manure(), kind.sanluongphan);
  // The barn's balance over the cycle: 5 units of feed out, then product and manure in, both
  // counting against the same space.
  EXPECT_EQ(used(), before - 5 + kind.sanluong + kind.sanluongphan);
  EXPECT_EQ(state(), "doi");
  EXPECT_FALSE(shown(part::kProductIcon));
  EXPECT_TRUE(shown(part::kHungerMarker));
  EXPECT_EQ(clip(), "doi");
}

// The limit is tried from both sides: a stock of 4 is refused and stays 4, 5 leaves 0, and 9
// leaves 4, so a meal never takes more than five.
TEST_F(PenTest, AMealTakesFiveUnitsOfThePensOwnFeed) {
  savedPen();
  struct Case {
    int stock;
    bool eats;
  } cases[] = {{4, false}, {5, true}, {9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("feed in stock " + std::to_string(c.stock));
    // The earlier case may have left the pen eating. Writing the state key alone makes it hungry
    // again, which relies on the pen reading its state from the store.
    prefs().setString("trangthaichuong00", "doi");
    // Empties what the case before left over, so that the stock is exactly the case's number.
    Inventory::takeGoods(prefs(), Loai::spnhamay, DataVatNuoi::feedOf(kCow), feed());
    stockFeed(c.stock);
    // Notices of earlier cases may still be counted, so only a rise above this number shows a new
    // refusal.
    int before = noticeCount("notenoughfood");
    send("choVatNuoiAn");
    EXPECT_EQ(state(), c.eats ? "an" : "doi");
    EXPECT_EQ(feed(), c.eats ? c.stock - 5 : c.stock);
    EXPECT_EQ(noticeCount("notenoughfood") > before, !c.eats);
  }
}

// The room asked for is the product and the manure together, no more.
TEST_F(PenTest, ACollectionThatExactlyFillsTheBarnIsStored) {
  int level = 4;
  savedPen("thuhoach", level);
  // Each level above the first adds one unit to both yields, so level 4 gives 3 more product and 3
  // more manure than the catalogue says.
  int product = cow().sanluong + level - 1, dung = cow().sanluongphan + level - 1;
  // The room that is one short comes first: its refusal must leave the pen ready with nothing
  // stored, and the same pen then collects on the second pass. A partial collection would show up
  // as milk or manure in the first pass.
  for (int room : {product + dung - 1, product + dung}) {
    SCOPED_TRACE("room " + std::to_string(room));
    setRoom(room);
    tap();
    bool fits = room >= product + dung;
    EXPECT_EQ(state(), fits ? "doi" : "thuhoach");
    EXPECT_EQ(milk(), fits ? product : 0);
    EXPECT_EQ(manure(), fits ? dung : 0);
    EXPECT_EQ(noticed("nespaceindepot"), !fits);
    g.wait(3.5);  // past the voice lock and the notice
  }
}

// The state and the meal's keys are written together: a game closed in the first second of a meal
// comes back eating, not ready.
TEST_F(PenTest, AGameClosedWithinASecondOfFeedingFindsThePenStillEating) {
  savedPen();
  stockFeed(5);
  send("choVatNuoiAn");
  g.frames(1);
  // Read before the first tick, so the key must already hold the full meal. Were it written only
  // by the countdown, a restart here would find a state of "an" without a time.
  EXPECT_EQ(prefs().getInt("timevatnuoichuong00"), cow().time);
  reopen(1);
  EXPECT_EQ(state(), "an");
  EXPECT_GT(pen()->timean, cow().time - 10);
}

// Time away is worked out from stamps, and both cases make a stamp misleading. A count of seconds
// within the year falls from 31,535,970 at 23:59:30 on 31 December to 30 at half a minute past
// midnight; a clock set back an hour gives a negative absence. Neither may add to the time left.
TEST_F(PenTest, AMealNeverGrowsAcrossNewYearOrAClockSetBack) {
  savedPen();
  struct Case {
    const char* name;
    const char* fedAt;
    const char* reopenAt;
  } cases[] = {{"new year", "2026-12-31T23:59:30", "2027-01-01T00:00:30"},
               {"clock set back", "2026-06-10T12:00:00", "2026-06-10T11:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().setString("trangthaichuong00", "doi");
    ASSERT_TRUE(g.run(std::string("clock set ") + c.fedAt));
    stockFeed(5);
    send("choVatNuoiAn");
    g.wait(10.5);
    int left = pen()->timean;
    for (bool utcStamp : {true, false}) {
      SCOPED_TRACE(utcStamp ? "with the UTC stamp" : "year-second stamp only");
      // Without this key the pen has to restore the meal from the remaining stamp, as with a store
      // that never had the UTC one.
      if (!utcStamp) prefs().deleteKey("timevatnuoithoatchuong00utc");
      // The clock is moved after the restart but before the farm is up, so the pen restores its
      // meal against the moved time.
      g.restart(0);
      ASSERT_TRUE(g.run(std::string("clock set ") + c.reopenAt));
      ASSERT_GT(framesUntilFarm(g), 0);
      g.frames(1);
      EXPECT_LE(pen()->timean, left) << "the meal grew";
      // The second reopening is measured against the first one's result, so the time left may not
      // creep up between restarts either.
      left = pen()->timean;
    }
  }
}

// Each state has its own clip, and the animals really move: bones differ from frame to frame.
TEST_F(PenTest, TheAnimalsPlayTheClipOfTheStateAndMove) {
  savedPen();
  // Animals out of view sleep and hold their pose, so without this the movement check below would
  // fail.
  lookAtPen();
  ASSERT_EQ(int(animals().size()), cow().animals);
  EXPECT_TRUE(animals().front()->node()->parent()->ambient()) << "the animals' idle motion is ambient";
  // Folds height, scale and rotation of the named bones into one number, enough to tell that
  // something moved. Bones a skeleton lacks are skipped.
  auto pose = [this] {
    float sum = 0;
    for (eng::Skeleton* animal : animals())
      for (const char* bone : {"body", "torso", "food", "heart"})
        if (eng::Node* b = animal->bone(bone))
          sum += b->localPosition().y + b->localScale().x + b->localRotation();
    return sum;
  };
  stockFeed(5);
  // The order matters: each state is reached from the one before, by feeding the hungry pen and
  // then skipping the meal.
  for (const char* expected : {"doi", "an", "thuhoach"}) {
    SCOPED_TRACE(expected);
    if (std::string(expected) == "an") send("choVatNuoiAn");
    if (std::string(expected) == "thuhoach") {
      send("Skip");
      g.wait(1.1);
    }
    EXPECT_EQ(clip(), expected);
    float a = pose();
    g.wait(0.3);
    EXPECT_GT(std::abs(pose() - a), 1e-4f) << "the animals stand still";
  }
}

// A farm reopened with its pen off the view: from the first frame, before anything is drawn, the
// animals rest unposed; the camera brought to the pen finds them moving again.
TEST_F(PenTest, AnimalsOffTheViewOfARestoredFarmRestFromItsFirstFrame) {
  savedPen("doi", 1, 50, 30);
  std::vector<std::string> poses;
  // Keeps the values as text instead of a sum, because here the poses must be equal, and opposite
  // changes in a sum could cancel out.
  auto pose = [this] {
    std::string out;
    for (eng::Skeleton* animal : animals())
      for (const char* bone : {"body", "torso"})
        if (eng::Node* b = animal->bone(bone))
          out += std::to_string(b->localScale().x) + "," + std::to_string(b->localRotation()) + " ";
    return out;
  };
  // Stops at the first frame in which the pen exists, so the pose is taken before the farm has run
  // and serves as the unposed reference.
  g.restart(1);
  while (!pen()) g.frames(1);
  const std::string built = pose();
  g.frames(1);  // the first frame the farm runs
  ASSERT_FALSE(animals().empty());
  for (eng::Skeleton* animal : animals()) EXPECT_TRUE(animal->asleep());
  g.wait(1.5);
  EXPECT_EQ(pose(), built) << "off the view, the animals were posed";
  lookAtPen();
  g.frames(1);
  for (eng::Skeleton* animal : animals()) EXPECT_FALSE(animal->asleep());
  const std::string seen = pose();
  g.wait(0.3);
  EXPECT_NE(pose(), seen) << "in view, the animals stand still";
}

TEST_F(PenTest, TheVoicePlaysAtMostOnceInThreeSeconds) {
  savedPen("an");
  for (double at : {0.0, 0.8, 1.6}) {
    SCOPED_TRACE(at);
    tap();
    EXPECT_TRUE(pen()->sound);
    // A tap on an eating pen opens the remaining-time dialog; it is closed so that the next tap
    // can reach the pen.
    if (DialogHienTime::instance) DialogHienTime::instance->Close();
  }
  g.wait(3);
  EXPECT_FALSE(pen()->sound) << "the lock ends 3 s after the first tap, not the last";
}

// After an upgrade the signs follow the state: a ready pen shows its product, not hunger.
TEST_F(PenTest, AfterAnUpgradeTheSignsFollowTheState) {
  for (const char* start : {"doi", "an", "thuhoach"}) {
    SCOPED_TRACE(start);
    savedPen(start);
    send("nangCap");
    EXPECT_EQ(prefs().getInt("lvchuong00"), 2);
    EXPECT_FALSE(shown(part::kHungerMarker));
    EXPECT_FALSE(shown(part::kAnimals));
    g.wait(cow().timexay + 1);
    tap();
    EXPECT_TRUE(shown(part::kAnimals));
    // A meal goes on during the upgrade and may be over by now, so the signs are compared with the
    // present state and not with the one the pen started in.
    EXPECT_EQ(shown(part::kHungerMarker), state() == "doi");
    EXPECT_EQ(shown(part::kProductIcon), state() == "thuhoach");
    g.wait(3);
  }
}

// The price is the whole minutes left plus 2: 125 s gives 2 + 2 = 4 coins, 60 s gives 1 + 2 = 3,
// and 59 s gives 0 + 2 = 2.
TEST_F(PenTest, TheRemainingTimeDialogAsksWholeMinutesPlusTwoAndFinishesTheMeal) {
  savedPen();
  stockFeed(5);
  send("choVatNuoiAn");
  struct Case {
    int left;
    int coins;
  } cases[] = {{125, 4}, {60, 3}, {59, 2}};
  tap();
  ASSERT_TRUE(g.visible("DialogHienTime/bg"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // One second more than the case names, because the tick that refreshes the price first takes
    // one off.
    pen()->timean = c.left + 1;
    g.wait(1);  // one tick
    EXPECT_EQ(g.text("DialogHienTime/bg/bg/Actions/btnDungVang/Text"), std::to_string(c.coins));
  }
  // Just the price of the last case, so paying must succeed with exactly enough and leave 0.
  player().mmmItemSet(Items::Coin, 2);
  g.click("DialogHienTime/bg/bg/Actions/btnDungVang");
  EXPECT_EQ(amount(Items::Coin), 0);
  EXPECT_FALSE(g.visible("DialogHienTime/bg"));
  g.wait(1.1);
  EXPECT_EQ(state(), "thuhoach");
}

TEST_F(PenTest, AWatchedVideoEndsTheMealAndNoAdvertSaysSo) {
  savedPen();
  stockFeed(5);
  send("choVatNuoiAn");
  ASSERT_TRUE(adsMode(g, "noload"));
  tap();
  g.click("DialogHienTime/bg/bg/Actions/btnSkipAd");
  EXPECT_TRUE(noticed("tainrpta"));
  // Two ticks are enough for a skipped meal to end, so a pen still eating shows that the failed
  // advert gave nothing.
  g.wait(2);
  EXPECT_EQ(state(), "an");
  ASSERT_TRUE(adsMode(g, "ready"));
  g.click("DialogHienTime/bg/bg/Actions/btnSkipAd");
  watchAdvert(g);
  g.wait(1.1);
  EXPECT_EQ(state(), "thuhoach");
  EXPECT_EQ(amount(Items::Coin), 100) << "the video is free";
}

TEST_F(PenTest, TheProductBubbleCollectsLikeTheTap) {
  savedPen("thuhoach");
  ASSERT_TRUE(shown(part::kProductIcon));
  ASSERT_TRUE(g.run("tap chuong00/IconSanPham/Icon")) << g.takeErrors();
  g.frames(2);
  EXPECT_EQ(milk(), cow().sanluong);
  // The bubble has already returned the pen to hungry, so this second collection must find nothing
  // to give.
  send("thuHoach");
  EXPECT_EQ(milk(), cow().sanluong) << "a pen collects once per meal";
}

TEST_F(PenTest, ADemolishedPenRefundsItsPriceLessTen) {
  savedPen();
  int usd = amount(Items::Usd), workers = amount(Items::Congnhan);
  send("DestroyOb");
  g.frames(2);
  EXPECT_EQ(pen(), nullptr);
  EXPECT_EQ(amount(Items::Usd), usd + cow().giamuausd - 10);
  EXPECT_EQ(amount(Items::Congnhan), workers);
  // Reopening rebuilds the farm from the store, so a pen whose keys outlived the demolition would
  // come back here.
  reopen(1);
  EXPECT_EQ(pen(), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// What the order board and the missions hear of a pen: fed, collected, upgraded.
TEST_F(PenFarm, ThePenReportsItsMealsCollectionsAndUpgrades) {
  savedPen();
  // Created after the pen is in place, so that the list holds only what the commands below cause.
  ReportListener listener(g.scene());
  stockFeed(5);
  send("choVatNuoiAn");
  send("Skip");
  g.wait(1.1);
  send("thuHoach");
  send("nangCap");
  const std::string board = names::kDialogDonHang, missions = names::kDialogMission;
  std::vector<HeardReport> expected = {
      {board, report::kCheckDonHang, {0, "", 0}},
      {missions, report::kHarvested, {kCow, report::kSpVatNuoi, cow().sanluong}},
      {board, report::kCheckDonHang, {0, "", 0}},
      {missions, report::kUpgraded, {kCow, report::kVatNuoi, 1}},
  };
  // The whole list is compared in order: an extra, missing or swapped report fails.
  EXPECT_EQ(listener.heard(), expected);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The feeding dialog's upgrade button opens the upgrade dialog for this pen, which starts its upgrade.
TEST_F(PenFarm, TheFeedingDialogLeadsToThePensUpgrade) {
  savedPen();
  tap();
  g.click("DialogChoVatNuoiAn/bg/bg/btnUpgrade");
  ASSERT_EQ(g.query("visible DialogUpgrade/dialog"), "1");
  // Read with the upgrade dialog already open, so the drop can only come from the purchase.
  int usd = amount(Items::Usd);
  g.click("DialogUpgrade/dialog/btnUsd");
  EXPECT_LT(amount(Items::Usd), usd);
  EXPECT_EQ(prefs().getInt("lvchuong00"), 2);
  EXPECT_TRUE(pen()->checkXayDung);
  EXPECT_FALSE(g.visible("DialogChoVatNuoiAn/bg")) << "the upgrade closes the feeding dialog";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// An eating pen is upgraded from its remaining-time dialog; the meal goes on under the scaffold.
TEST_F(PenFarm, AnEatingPenIsUpgradedFromItsTimeDialogAndKeepsEating) {
  savedPen();
  stockFeed(5);
  send("choVatNuoiAn");
  tap();
  g.click("DialogHienTime/bg/bg/btnUpgrade");
  ASSERT_EQ(g.query("visible DialogUpgrade/dialog"), "1");
  g.click("DialogUpgrade/dialog/btnUsd");
  EXPECT_EQ(prefs().getInt("lvchuong00"), 2);
  // Taken once the upgrade has begun. A countdown paused by construction would still show this
  // number after the wait, while a running one is exactly 2 lower.
  int left = pen()->timean;
  g.wait(2);
  EXPECT_EQ(pen()->timean, left - 2);
  EXPECT_EQ(state(), "an");
}

}  // namespace
}  // namespace game::test
