/*
 * Follows one crop plot on a running farm through planting, growth by the second, ripening,
 * harvest, upgrade and early finishing. Steps are sent to the plot by operation name or made as
 * taps, and the results are read from the plot, its pictures and its saved keys. Those keys carry
 * a crop over reopen(), which restarts the game after a given time away, so several tests compare
 * what was saved with what the next session restores. A plot has to be harvested before it can
 * take the next crop, which is why loops over cases end in a harvest.
 */
#include "game/crops/Odat.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"
#include "game/core/ElapsedTime.h"
#include "game/core/report_listener.h"
#include "game/crops/crop_steps.h"
#include "game/factories/DialogXemTime.h"

namespace game::test {
namespace {

namespace child = plot_child;

constexpr int kWheat = 0;  // 30 s, yield 2, level 1

using OdatTest = CropFarm;

TEST_F(OdatTest, ACropGrowsThroughItsThreePicturesOnEverySpot) {
  const NongSan& wheat = cropRows()[kWheat];
  ASSERT_EQ(wheat.time, 30);
  send("trongCay", kWheat);
  EXPECT_EQ(spotPicture(), "") << "the seed has not landed yet";
  EXPECT_FALSE(childShown(child::kIdle));
  g.wait(2);
  EXPECT_EQ(spotPicture(), wheat.gd1);
  // Together with the 2 s above this makes 15.5 s, so 15 whole steps have run and 30 - 15 = 15 s
  // are left. The half second keeps the check away from the moment of a step.
  g.wait(13.5);  // 15 s left: half of the time
  EXPECT_EQ(plot()->time, 15);
  EXPECT_EQ(spotPicture(), wheat.gd2);
  EXPECT_EQ(prefs().getInt("timeodatcongtrinh00"), 15);
  EXPECT_EQ(prefs().getInt("idodatcongtrinh00"), kWheat);
  g.wait(15);
  EXPECT_EQ(spotPicture(), wheat.gd3);
  auto* animator = plot()->node()->child(child::kPicture)->child(0)->getComponent<eng::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->isPlaying()) << "a ripe crop sways";
}

// 120 s crop closed 30 s after planting: 90 s are left at the last write. The loading scene's
// seconds count as time away too.
TEST_F(OdatTest, TimeAwayCountsTowardsTheGrowthAcrossARestart) {
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  const NongSan grown = cropRows()[size_t(crop)];  // a copy: every start reads the catalogue again
  // With 90 s left, 200 s away is more than enough to ripen the crop, while 60 s away leaves 30 s
  // less whatever the loading took. The ripe case comes first because its harvest empties the plot
  // for the second planting.
  struct Case {
    double away;
    bool ripe;
  } cases[] = {{200, true}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("away " + std::to_string(c.away));
    send("trongCay", crop);
    g.wait(30.5);
    ASSERT_EQ(prefs().getInt("timeodatcongtrinh00"), 90);
    double loading = reopen(c.away);
    if (c.ripe) {
      EXPECT_LE(plot()->time, 0);
      EXPECT_EQ(spotPicture(), grown.gd3);
      tap();
      EXPECT_EQ(spotPicture(), "") << "harvested";
      continue;
    }
    EXPECT_NEAR(plot()->time + loading, 30, 1);
    // With 30 of 120 s left the second picture is already due, but the restored plot changes its
    // picture only on a growth step, so one more second is needed.
    EXPECT_EQ(spotPicture(), grown.gd1) << "the first picture until the next step";
    g.wait(1);
    EXPECT_EQ(spotPicture(), grown.gd2);
  }
}

TEST_F(OdatTest, ACropPlantedBeforeNewYearRipensOnTime) {
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  for (bool utcStamp : {true, false}) {
    SCOPED_TRACE(utcStamp ? "with the UTC stamp" : "year-second stamp only");
    // One minute before midnight, so the 200 s away end in the next year, where a count of seconds
    // since New Year has started again from zero and is smaller than the saved one.
    ASSERT_TRUE(g.run("clock set 2026-12-31T23:59:00"));
    send("trongCay", crop);
    g.frames(1);
    // Leaves the year-second stamp as the only record of when the game closed, so the restore has
    // to cope with the new year from that alone.
    if (!utcStamp) prefs().deleteKey("timethoatcongtrinh00utc");
    reopen(200);
    EXPECT_LE(plot()->time, 0);
    tap();
    // The harvest has to remove the key, or the second round would plant on an occupied plot.
    ASSERT_FALSE(prefs().hasKey("timeodatcongtrinh00"));
  }
}

TEST_F(OdatTest, AClockSetBackNeverMakesTheGrowthLonger) {
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  send("trongCay", crop);
  g.wait(10.5);
  ASSERT_EQ(plot()->time, 110);
  // Now lies an hour before the saved stamps, so a plain subtraction would give a negative time
  // away and add to the growth.
  g.clock().advance(-3600);
  reopen(0);
  EXPECT_LE(plot()->time, 110);
  // The lower bound catches the opposite error, a clock change counted as a long time away. The
  // gap down to 100 leaves room for the seconds of loading.
  EXPECT_GT(plot()->time, 100);
}

// The coins leave the profile when paid; the crop's keys must say finished in the same moment.
TEST_F(OdatTest, FinishingWithCoinsSurvivesAGameClosedInTheSameSecond) {
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  send("trongCay", crop);
  g.wait(10.5);
  tap();
  ASSERT_TRUE(g.run("send DialogXemTime btnSkip"));
  int coins = amount(Items::Coin);
  // Without a payment the unchanged balance after the restart would prove nothing.
  ASSERT_LT(coins, 100);
  // Follows the payment without a wait, so no later growth step gets the chance to save the
  // finished crop.
  reopen(0);
  EXPECT_EQ(amount(Items::Coin), coins);
  EXPECT_LE(plot()->time, 0) << "paid for, so ripe";
  EXPECT_EQ(spotPicture(), cropRows()[size_t(crop)].gd3);
}

// Restored ripe, then the clock is set back an hour: the crop was ripe and stays so.
TEST_F(OdatTest, ACropShownRipeStaysRipeWhenTheClockIsSetBack) {
  int crop = cropGrowing(120);
  ASSERT_GE(crop, 0);
  send("trongCay", crop);
  g.wait(30.5);
  reopen(200);
  ASSERT_LE(plot()->time, 0);
  // Puts now before even the planting, so the second restore cannot find the crop ripe from the
  // time that has passed.
  g.clock().advance(-3600);
  reopen(0);
  EXPECT_LE(plot()->time, 0);
  EXPECT_EQ(spotPicture(), cropRows()[size_t(crop)].gd3);
}

// Every second a growing plot writes its crop, the seconds left and both stamps of now; after a
// harvest has deleted them, the next crop on the same plot writes them again.
TEST_F(OdatTest, EveryGrowthStepWritesTheCropTheTimeLeftAndNow) {
  // The order matters, as the checks below use the index: crop, seconds left, local year-second
  // stamp, UTC stamp.
  const std::string plotKeys[] = {"idodatcongtrinh00", "timeodatcongtrinh00", "timethoatcongtrinh00",
                                  "timethoatcongtrinh00utc"};
  int slow = cropGrowing(120);
  ASSERT_GE(slow, 0);
  const struct { int crop, grows; } crops[] = {{kWheat, 30}, {slow, 120}};
  for (const auto& c : crops) {
    SCOPED_TRACE("crop " + std::to_string(c.crop));
    send("trongCay", c.crop);
    for (int second = 1; second <= 3; ++second) {
      g.wait(1);
      const eng::Clock& clock = g.engine().clock();
      // The default of -1 is needed because wheat is crop 0, and a missing key read as 0 would
      // pass for it.
      EXPECT_EQ(prefs().getInt(plotKeys[0], -1), c.crop);
      // For wheat the saved values run 29, 28, 27; for the slow crop 119, 118, 117.
      EXPECT_EQ(prefs().getInt(plotKeys[1]), c.grows - second);
      EXPECT_EQ(prefs().getInt(plotKeys[2]), ElapsedTime::yearSecond(clock.localNow()));
      // The UTC stamp is saved as text in whole seconds, so the clock's value is cut to an integer
      // before the comparison.
      EXPECT_EQ(prefs().getString(plotKeys[3]), std::to_string(static_cast<long long>(clock.utcNow())));
    }
    send("DungVangQuaNhanh");
    g.wait(1.1);
    tap();
    ASSERT_EQ(spotPicture(), "") << "harvested";
    for (const std::string& key : plotKeys) EXPECT_FALSE(prefs().hasKey(key)) << key;
  }
  send("trongCay", slow);
  g.wait(2.5);
  double loading = reopen(0);
  // Two steps ran in 2.5 s, leaving 118 s. The seconds spent loading have been taken off the
  // restored time, so they are added back.
  EXPECT_NEAR(plot()->time + loading, 118, 1) << "the file holds the replanted crop";
}

// Level 2 plot, crop yield 2: a harvest of 3.
TEST_F(OdatTest, AFullBarnRefusesTheHarvestAndNothingChanges) {
  prefs().setInt("lvcongtrinh00", 2);
  prefs().setInt("succhuamax", 200);
  ripe(kWheat);
  // 198 + 3 = 201 is one over the limit of 200, so the whole harvest is refused and no part of it
  // is stored.
  prefs().setInt("succhua", 198);
  int stock = prefs().getInt("slnongsan0");
  tap();
  EXPECT_TRUE(noticeShown("nespaceindepot"));
  EXPECT_EQ(prefs().getInt("succhua"), 198);
  EXPECT_EQ(prefs().getInt("slnongsan0"), stock);
  // The saved crop must survive the refusal, or a restart at this point would lose it.
  EXPECT_TRUE(prefs().hasKey("timeodatcongtrinh00"));
  EXPECT_EQ(spotPicture(), cropRows()[kWheat].gd3);
  EXPECT_TRUE(plot()->checkTrong);

  // 197 + 3 = 200 fills the barn exactly, which is still allowed.
  prefs().setInt("succhua", 197);
  tap();
  EXPECT_EQ(prefs().getInt("succhua"), 200);
  EXPECT_EQ(prefs().getInt("slnongsan0"), stock + 3);
  for (const char* k : {"idodatcongtrinh00", "timeodatcongtrinh00", "timethoatcongtrinh00"})
    EXPECT_FALSE(prefs().hasKey(k)) << k;
  EXPECT_EQ(spotPicture(), "");
  EXPECT_TRUE(childShown(child::kIdle));
}

TEST_F(OdatTest, TheYieldGrowsWithThePlotLevelAndTwoMoreWithFertiliser) {
  // The yield is 2 + (level - 1), and 2 more with fertiliser: level 3 fertilised gives 2 + 2 + 2 =
  // 6.
  struct Case {
    int level;
    bool fertilised;
    int yield;
  } cases[] = {{1, false, 2}, {1, true, 4}, {3, false, 4}, {3, true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.fertilised ? " fertilised" : ""));
    prefs().setInt("lvcongtrinh00", c.level);
    send("trongCay", kWheat);
    if (c.fertilised) send("DungPhanBon");
    EXPECT_EQ(childShown(child::kFertiliser), c.fertilised);
    send("DungVangQuaNhanh");
    g.wait(1.1);
    // Stock and barn use grow from case to case, so both are read again just before each harvest.
    int stock = prefs().getInt("slnongsan0"), used = prefs().getInt("succhua");
    tap();
    EXPECT_EQ(prefs().getInt("slnongsan0") - stock, c.yield);
    EXPECT_EQ(prefs().getInt("succhua") - used, c.yield);
    EXPECT_FALSE(childShown(child::kFertiliser)) << "the sign goes with the harvest";
  }
}

// The missions hear the harvest, then the order board re-checks; a refused harvest tells nobody.
TEST_F(OdatTest, AHarvestIsReportedToTheMissionsAndTheOrderBoardOnlyWhenItFits) {
  ReportListener listener(g.scene());
  prefs().setInt("succhuamax", 200);
  ripe(kWheat);
  // Wheat yields 2 on a level 1 plot, and 199 + 2 passes the limit of 200.
  prefs().setInt("succhua", 199);
  tap();
  EXPECT_TRUE(listener.heard().empty()) << "the full barn refused it";
  prefs().setInt("succhua", 0);
  tap();
  // Comparing whole lists checks the order and the number of reports as well: the missions come
  // before the order board, and nothing is reported twice.
  std::vector<HeardReport> expected = {{names::kDialogMission, "checknvThuHoach", {kWheat, "nongsan", 2}},
                                       {names::kDialogDonHang, "CheckDonHang", {0, "", 0}}};
  EXPECT_EQ(listener.heard(), expected);
}

TEST_F(OdatTest, AnUpgradeIsReportedToTheMissions) {
  ReportListener listener(g.scene());
  send("nangCap");
  std::vector<HeardReport> expected = {{names::kDialogMission, "checknvnangcap", {0, "congtrinh", 1}}};
  EXPECT_EQ(listener.heard(), expected);
}

TEST_F(OdatTest, TheHarvestPaysItsExperienceWhenTheIconArrives) {
  int exp = amount(Items::KinhNghiem);
  ripe(kWheat);
  tap();
  EXPECT_EQ(amount(Items::KinhNghiem), exp) << "not before the icon flies to the bar";
  // Long enough for the icon's flight, at whose end the experience is added.
  g.wait(5);
  EXPECT_EQ(amount(Items::KinhNghiem), exp + cropRows()[kWheat].exp);
}

TEST_F(OdatTest, AFertilisedCropKeepsItsSignAndBonusAfterARestart) {
  send("trongCay", kWheat);
  send("DungPhanBon");
  g.wait(2);
  // 2 s of growth and 60 s away exceed wheat's 30 s, so the crop is ripe and the tap below
  // harvests it.
  reopen(60);
  EXPECT_TRUE(childShown(child::kFertiliser));
  int stock = prefs().getInt("slnongsan0");
  tap();
  EXPECT_EQ(prefs().getInt("slnongsan0") - stock, 4);
  send("trongCay", kWheat);
  EXPECT_EQ(prefs().getInt("dungphanboncongtrinh00"), 0) << "a new crop starts unfertilised";
}

// Whole minutes left + 2 coins, paid in the remaining-time dialog the tap opens.
TEST_F(OdatTest, FinishingAtOnceCostsTheMinutesLeftPlusTwoCoins) {
  int crop = cropGrowing(300);
  ASSERT_GE(crop, 0);
  struct Case {
    // With the tap's 0.6 s, 60.2 becomes 60.8, so 60 steps ran and 240 s are left: 4 + 2 = 6
    // coins. One second later 239 s hold only 3 whole minutes, so the price is 5. At 241.2 there
    // are 59 s left and only the 2 coins remain.
    double grown;
    int coins;
  } cases[] = {{0.2, 7}, {60.2, 6}, {61.2, 5}, {241.2, 2}};  // the tap adds 0.6 s
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.grown) + " s");
    // Every case starts from 100 coins, so the price is simply what is missing from 100.
    setMoney(1000, 100);
    send("trongCay", crop);
    g.wait(c.grown);
    tap();
    ASSERT_NE(DialogXemTime::instance, nullptr);
    ASSERT_TRUE(DialogXemTime::instance->isShown());
    ASSERT_TRUE(g.run("send DialogXemTime btnSkip"));
    EXPECT_EQ(100 - amount(Items::Coin), c.coins);
    g.wait(1.1);
    EXPECT_EQ(spotPicture(), cropRows()[size_t(crop)].gd3);
    // Harvests the crop, so that the next case finds an empty plot.
    tap();
  }
}

TEST_F(OdatTest, FinishingAtOnceAndHarvestingInTheSameSecondLeavesNoCropBehind) {
  send("trongCay", kWheat);
  g.wait(5);
  send("DungVangQuaNhanh");
  send("ThuHoach");
  // Covers the steps that would have come after the harvest: none of them may write the crop's
  // keys again or bring its picture back.
  g.wait(2);
  EXPECT_EQ(spotPicture(), "");
  EXPECT_FALSE(plot()->checkTrong);
  EXPECT_FALSE(prefs().hasKey("timeodatcongtrinh00"));
}

TEST_F(OdatTest, AnUpgradeRaisesTheLevelAndRebuildsWhileTheCropKeepsGrowing) {
  int crop = cropGrowing(120);
  send("trongCay", crop);
  g.wait(2);
  send("nangCap");
  EXPECT_EQ(prefs().getInt("lvcongtrinh00"), 2);
  EXPECT_EQ(prefs().getInt("lvupgradecongtrinh00"), 6);
  EXPECT_TRUE(childShown(child::kScaffold));
  EXPECT_FALSE(childShown(child::kPicture));
  int left = plot()->time;
  // The picture is hidden during the rebuilding, so growth can only be followed through the
  // seconds left.
  g.wait(3);
  EXPECT_EQ(plot()->time, left - 3) << "growing under the scaffold";

  send("xaynhanh");
  g.wait(1.1);
  // The first tap after the rebuilding only reveals the plot. The harvest needs a tap of its own
  // further down.
  tap();
  EXPECT_TRUE(childShown(child::kPicture)) << "revealed";
  EXPECT_FALSE(plot()->checkXayDung);
  send("DungVangQuaNhanh");
  g.wait(1.1);
  int stock = prefs().getInt("slnongsan" + std::to_string(crop));
  tap();
  // The plot is at level 2 now, which adds 1 to the crop's yield.
  EXPECT_EQ(prefs().getInt("slnongsan" + std::to_string(crop)) - stock,
            cropRows()[size_t(crop)].sanluong + 1);
}

TEST_F(OdatTest, DuringTheTutorialAnEmptyPlotOpensThePlantingDialogOnlyAtItsStep) {
  // The steps on both sides of 8 are tried too, so a condition such as "from step 8 on" would
  // fail.
  for (auto [step, opens] : {std::pair{7, false}, {8, true}, {9, false}}) {
    SCOPED_TRACE("step " + std::to_string(step));
    player().mmmItemSet(Items::HuongDan, step);
    tap();
    EXPECT_EQ(g.visible("DialogTrongNongSan/Detail/btnTrong"), opens);
    // Uses dong because Close can leave the panels up during the tutorial, and the next step has
    // to start with them hidden.
    ASSERT_TRUE(g.run("send DialogTrongNongSan dong"));
    g.frames(1);
  }
}

TEST_F(OdatTest, TheFarmFindsAPlotForAWantedCrop) {
  Manager::mmmFind(0, 3);
  g.wait(0.6);
  eng::Vec3 camera = g.scene().find("Main Camera")->position();
  eng::Vec3 at = plot()->node()->position();
  EXPECT_NEAR(camera.x, at.x, 0.01);
  // The camera stops 1.2 units above the plot's position, not on it.
  EXPECT_NEAR(camera.y, at.y + 1.2f, 0.01);
}

}  // namespace
}  // namespace game::test
