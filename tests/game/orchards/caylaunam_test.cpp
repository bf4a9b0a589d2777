/*
 * Plays orchards on a running farm and checks both what the player sees and what is saved. Apart
 * from the one bought in the shop, an orchard is written as saved keys, the game is restarted to
 * rebuild it, and commands, taps or clicks then reach its node by name. The keys carry that name,
 * so several orchards can stand side by side. Growth advances in one-second ticks: an orchard
 * whose time was cut to zero turns ripe at the next tick, which is why waits of about a second
 * come before the ripeness checks.
 */
#include "game/orchards/CayLauNam.h"

#include <gtest/gtest.h>

#include <string>

#include "game/build/DialogShop.h"
#include "game/core/report_listener.h"
#include "game/orchards/orchard_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

namespace part = orchard_template;

using OrchardTest = OrchardFarm;

// Bought, built, fertilised, closed and reopened ripe; the harvest starts the next cycle at once.
TEST_F(OrchardTest, ABoughtOrchardGrowsAcrossARestartAndIsHarvestedIntoTheNextCycle) {
  // A copy and not a reference, so the expected numbers do not depend on the catalogue object
  // living through the restarts below.
  const CayLauNamRow kind = apple();
  int usd = amount(Items::Usd);
  lookAtFreeGround(g, 3);
  g.click("btnShop");
  DialogShop::instance->mmmShowEntry("itemcaylaunam0");  // as a swipe along the list
  g.frames(1);
  g.click("itemcaylaunam0");
  g.click("btnBuyUsd");
  ASSERT_NE(orchard(), nullptr);
  g.click("DialogDiChuyen/btnYes");
  ASSERT_TRUE(prefs().hasKey("xcaylaunam00")) << "the orchard could not be placed where the camera looked";
  EXPECT_EQ(amount(Items::Usd), usd - kind.giamuavuonusd);
  // One second more than the building time, so the countdown is over and the tap finishes the
  // building and starts the first cycle.
  g.wait(kind.timexay + 1);
  tap();
  EXPECT_EQ(prefs().getInt("timevuoncaylaunam00"), kind.time) << "the cycle's keys are written as it starts";
  EXPECT_EQ(stage(), kind.gd1);

  stockFertiliser(1);
  g.wait(2.5);
  tap();
  ASSERT_TRUE(g.visible("DialogTrongCayLauNam/bg"));
  g.click("DialogTrongCayLauNam/bg/bg/Actions/btnPhanBon");
  g.click("DialogTrongCayLauNam/PhanBon/Panel/btnDungPhanBon");
  EXPECT_EQ(fertiliser(), 0);
  EXPECT_FALSE(g.visible("DialogTrongCayLauNam/bg"));
  EXPECT_TRUE(shown(part::kMarker));
  g.wait(1);
  reopen(30);
  EXPECT_FALSE(orchard()->checkThuHoach);
  EXPECT_EQ(stage(), kind.gd1) << "the first picture until the next tick";
  // The time left can be at most one full cycle, so staying away for a full cycle ripens the
  // orchard however much it had already grown.
  reopen(kind.time);
  ASSERT_TRUE(orchard()->checkThuHoach) << "ripe while the game was closed";
  EXPECT_EQ(stage(), kind.gd3);
  EXPECT_TRUE(shown(part::kMarker));
  EXPECT_TRUE(shown(part::kHarvestIcon));

  int before = used();
  tap();
  // At level 1 the two extra fruits come from the fertiliser alone; the leaves get no such bonus.
  // The barn's fill rises by fruit and leaves together.
  EXPECT_EQ(apples(), kind.sanluong + 2);
  EXPECT_EQ(dryLeaves(), kind.slLaKho);
  EXPECT_EQ(used(), before + kind.sanluong + 2 + kind.slLaKho);
  EXPECT_FALSE(orchard()->checkThuHoach);
  EXPECT_FALSE(shown(part::kMarker));
  EXPECT_FALSE(shown(part::kHarvestIcon));
  EXPECT_EQ(prefs().getInt("dungphanboncaylaunam00"), 0);
  reopen(0.5);  // within the second after the harvest
  EXPECT_FALSE(orchard()->checkThuHoach);
  EXPECT_GT(orchard()->time, kind.time - 10) << "the next cycle was kept";
  // After one more tick the saved time and the component's time must agree again.
  g.wait(1.1);
  EXPECT_EQ(prefs().getInt("timevuoncaylaunam00"), orchard()->time);
}

// The new time is the old one less 20, held at zero: 20 gives 0, 21 gives 1 and 300 gives 280.
TEST_F(OrchardTest, FertiliserTakesTwentySecondsOffAndAtMostTheTimeLeft) {
  savedOrchard();
  struct Case {
    int left;
    int after;
  } cases[] = {{20, 0}, {21, 1}, {300, 280}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Each case needs a full new cycle and a cleared fertiliser mark, or the use in the case
    // before would carry over.
    orchard()->trongcay();
    prefs().setInt("dungphanboncaylaunam00", 0);
    orchard()->time = c.left;
    stockFertiliser(1);
    send("DungPhanBon");
    EXPECT_EQ(orchard()->time, c.after);
    EXPECT_EQ(fertiliser(), 0);
    g.wait(1);
    // One tick has passed: 0 and 1 are both used up by it and the orchard is ripe, while 280 is
    // still growing.
    EXPECT_EQ(orchard()->checkThuHoach, c.after <= 1);
    if (orchard()->checkThuHoach) send("thuhoach");
  }
  // The last case spent the one pack it was given, so this use meets an empty stock.
  send("DungPhanBon");
  EXPECT_EQ(noticeCount("notemoughfertilizerpac"), 1) << "none left";
}

// Each level above the first adds one fruit and one leaf, and fertiliser adds two fruits. Level 3
// with fertiliser gives 2 + 2 = 4 more fruits and 2 more leaves; level 5 without it gives 4 and 4.
TEST_F(OrchardTest, AHarvestGivesFruitAndLeavesByLevelAndFertiliser) {
  struct Case {
    int level;
    bool fertilised;
    int fruit, leaves;  // on top of the row's own
  } cases[] = {{1, false, 0, 0}, {3, true, 4, 2}, {5, false, 4, 4}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::string name = "caylaunam0" + std::to_string(n);
    saveOrchard(n, 14 + 4 * n, 20, c.level);
    // Must follow saveOrchard, which writes this mark as 0, and come before the restart that
    // rebuilds the orchard.
    prefs().setInt("dungphanbon" + name, c.fertilised ? 1 : 0);
    reopen(1);
    ripe(name);
    // The barn keeps the fruit of the earlier cases, so the harvest is measured as a difference.
    int apples0 = apples(), leaves0 = dryLeaves();
    send("thuhoach", name);
    EXPECT_EQ(apples() - apples0, apple().sanluong + c.fruit);
    EXPECT_EQ(dryLeaves() - leaves0, apple().slLaKho + c.leaves);
    ++n;
  }
}

TEST_F(OrchardTest, AHarvestThatExactlyFillsTheBarnIsStored) {
  savedOrchard();
  ripe();
  int total = apple().sanluong + apple().slLaKho;
  // One unit short comes first: the refused harvest stores nothing and leaves the orchard ripe, so
  // the second pass can harvest the same crop with exactly enough room.
  for (int room : {total - 1, total}) {
    SCOPED_TRACE(room);
    setRoom(room);
    int before = noticeCount("nespaceindepot");
    send("thuhoach");
    bool fits = room >= total;
    EXPECT_EQ(orchard()->checkThuHoach, !fits);
    EXPECT_EQ(apples(), fits ? apple().sanluong : 0);
    EXPECT_EQ(noticeCount("nespaceindepot") > before, !fits);
  }
}

TEST_F(OrchardTest, AHarvestIsReportedOnceWithTheFruit) {
  savedOrchard();
  ripe();
  // Created after the orchard is ripe, so that it hears the harvest and not the steps that led to
  // it. The comparison also fixes the order: the missions first, then the order board.
  ReportListener listener(g.scene());
  send("thuhoach");
  const std::string board = names::kDialogDonHang, missions = names::kDialogMission;
  std::vector<HeardReport> expected = {
      {missions, report::kHarvested, {kApple, report::kSpCayAnQua, apple().sanluong}},
      {board, report::kCheckDonHang, {0, "", 0}}};
  EXPECT_EQ(listener.heard(), expected);
}

// An orchard closed before its first cycle wrote any keys grows on reopening, and its coin finish works.
TEST_F(OrchardTest, AnOrchardRestoredWithoutGrowthKeysStartsACycle) {
  savedOrchard();
  EXPECT_EQ(orchard()->time, apple().time);
  EXPECT_TRUE(prefs().hasKey("timevuoncaylaunam00"));
  tap();
  ASSERT_TRUE(g.visible("DialogTrongCayLauNam/bg"));
  // The price is read before the click, because it follows the time left and the purchase changes
  // that.
  int coins = amount(Items::Coin), price = DialogTrongCayLauNam::instance->vang;
  g.click("DialogTrongCayLauNam/bg/bg/Actions/btnDungVang");
  EXPECT_EQ(amount(Items::Coin), coins - price);
  g.wait(1.1);
  EXPECT_TRUE(orchard()->checkThuHoach) << "the coins bought a ripe orchard";
  EXPECT_FALSE(g.visible("DialogTrongCayLauNam/bg")) << "ripening closes the dialog";
}

TEST_F(OrchardTest, OnlyARipeOrchardIsHarvestedAndShowsItsSign) {
  savedOrchard();
  EXPECT_FALSE(shown(part::kHarvestIcon));
  send("thuhoach");
  EXPECT_EQ(apples(), 0) << "unripe trees give nothing";
  EXPECT_FALSE(orchard()->checkThuHoach);
  ripe();
  ASSERT_TRUE(shown(part::kHarvestIcon));
  // The tap goes to the sign's own icon and not to the orchard's node, and must harvest just the
  // same.
  ASSERT_TRUE(g.run("tap caylaunam00/IconThuHoach/Icon")) << g.takeErrors();
  g.frames(2);
  EXPECT_EQ(apples(), apple().sanluong);
  EXPECT_FALSE(shown(part::kHarvestIcon));
}

// After upgrading a ripe orchard the harvest's new cycle replaces the pending tick: one second a second.
TEST_F(OrchardTest, AfterUpgradingARipeOrchardTimeFallsOneSecondASecond) {
  savedOrchard();
  ripe();
  send("nangCap");
  EXPECT_EQ(prefs().getInt("lvcaylaunam00"), 2);
  EXPECT_FALSE(shown(part::kHarvestIcon));
  g.wait(apple().timexay + 1);
  tap();  // the finishing tap: a fresh cycle, still ripe
  g.wait(2.5);
  EXPECT_TRUE(orchard()->checkThuHoach);
  tap();
  // The extra fruit is the bonus of level 2, so the harvest counts with the upgraded level.
  EXPECT_EQ(apples(), apple().sanluong + 1);
  int left = orchard()->time;
  g.wait(5);
  // If the old tick ran on beside the new one, five seconds would take 10 off instead of 5.
  EXPECT_EQ(left - orchard()->time, 5);
}

// The coin price shown is that of the orchard tapped, from the moment it opens.
TEST_F(OrchardTest, TheDialogShowsTheTappedOrchardsPriceAtOnce) {
  saveOrchard(0, 20, 14);
  saveOrchard(1, 14, 20);
  reopen(1);
  // Below one minute the whole-number division gives 0, so this orchard costs 0 + 2 = 2 coins,
  // unlike the first one with its longer time. A price left over from the first dialog would show.
  orchard(kSecond)->time = 59;
  tap();
  ASSERT_TRUE(g.visible("DialogTrongCayLauNam/bg"));
  EXPECT_EQ(DialogTrongCayLauNam::instance->vang, orchard()->time / 60 + 2);
  g.click("DialogTrongCayLauNam/bg/bg/btnClose");
  g.wait(0.5);
  tap(kSecond);
  EXPECT_EQ(g.text("DialogTrongCayLauNam/bg/bg/Actions/btnDungVang/Text"), "2");
  player().mmmItemSet(Items::Coin, 2);
  g.click("DialogTrongCayLauNam/bg/bg/Actions/btnDungVang");
  EXPECT_EQ(amount(Items::Coin), 0) << "exactly the price is enough";
}

TEST_F(OrchardTest, GrowthNeverGrowsAcrossNewYearOrAClockSetBack) {
  savedOrchard();
  struct Case {
    const char* name;
    const char* at;
    const char* reopenAt;
  } cases[] = {{"new year", "2026-12-31T23:59:30", "2027-01-01T00:00:30"},
               {"clock set back", "2026-06-10T12:00:00", "2026-06-10T11:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(g.run(std::string("clock set ") + c.at));
    orchard()->trongcay();
    g.wait(10.5);
    int left = orchard()->time;
    for (bool utcStamp : {true, false}) {
      SCOPED_TRACE(utcStamp ? "with the UTC stamp" : "year-second stamp only");
      // Without this key the reopened orchard has just the other stamp to work from, so both ways
      // of measuring the absence are tried.
      if (!utcStamp) prefs().deleteKey("timethoatcaylaunam00utc");
      g.restart(0);
      // The clock is moved after the restart but before the farm has loaded, so the orchard is
      // rebuilt under the new time.
      ASSERT_TRUE(g.run(std::string("clock set ") + c.reopenAt));
      ASSERT_GT(framesUntilFarm(g), 0);
      g.frames(1);
      EXPECT_LE(orchard()->time, left) << "the growth grew";
      // The second pass is held to the result of the first, since time may fall between them but
      // must not rise.
      left = orchard()->time;
    }
  }
}

TEST_F(OrchardTest, TheFertiliserPanelCountsTheStockAndRefusesASecondUse) {
  savedOrchard();
  struct Case {
    int stock;
    const char* count;
  } cases[] = {{0, "0/1"}, {7, "7/1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stock);
    stockFertiliser(c.stock);
    tap();
    EXPECT_EQ(g.text("DialogTrongCayLauNam/PhanBon/Panel/txtSLPhanbon"), c.count);
    g.click("DialogTrongCayLauNam/bg/bg/Actions/btnPhanBon");
    EXPECT_TRUE(g.visible("DialogTrongCayLauNam/PhanBon/Panel")) << "the panel opens even with no stock";
    g.click("DialogTrongCayLauNam/PhanBon/Panel/btnDungPhanBon");
    if (c.stock == 0) {
      EXPECT_EQ(noticeCount("notenoughfertilizer"), 1);
      // The refused use leaves the dialog open, and it has to be closed before the next case taps
      // the orchard.
      g.click("DialogTrongCayLauNam/bg/bg/btnClose");
    }
    g.wait(3.5);
  }
  // Of the 7 packs one was used. The orchard is still in the same cycle, so the next try is met
  // with a notice and the panel stays shut.
  EXPECT_EQ(fertiliser(), 6);
  tap();
  g.click("DialogTrongCayLauNam/bg/bg/Actions/btnPhanBon");
  EXPECT_FALSE(g.visible("DialogTrongCayLauNam/PhanBon/Panel"));
  EXPECT_EQ(noticeCount("usedfertilizer"), 1);
}

TEST_F(OrchardTest, AWatchedVideoRipensTheOrchardForFree) {
  savedOrchard();
  ASSERT_TRUE(adsMode(g, "ready"));
  tap();
  g.click("DialogTrongCayLauNam/bg/bg/Actions/btnSkipAd");
  watchAdvert(g);
  g.wait(1.1);
  EXPECT_TRUE(orchard()->checkThuHoach);
  // The 100 coins given at set-up are untouched, so the advert took the place of the payment.
  EXPECT_EQ(amount(Items::Coin), 100);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Written with the fixture's own name and not the alias, so GoogleTest lists this test under a
// suite called OrchardFarm.
TEST_F(OrchardFarm, TheOrchardDialogLeadsToTheOrchardsUpgrade) {
  savedOrchard();
  tap();
  g.click("DialogTrongCayLauNam/bg/bg/btnUpgrade");
  ASSERT_EQ(g.query("visible DialogUpgrade/dialog"), "1");
  g.click("DialogUpgrade/dialog/btnUsd");
  // The level is saved as soon as the upgrade is paid, while the building work is still going on.
  EXPECT_EQ(prefs().getInt("lvcaylaunam00"), 2);
  EXPECT_TRUE(orchard()->checkXayDung);
  EXPECT_FALSE(g.visible("DialogTrongCayLauNam/bg"));
  g.wait(apple().timexay + 1);
  tap();
  EXPECT_FALSE(orchard()->checkXayDung);
  EXPECT_EQ(orchard()->time, apple().time) << "the finishing tap starts a fresh cycle";
}

}  // namespace
}  // namespace game::test
