/*
 * Exercises a factory from purchase to demolition, mostly through its dialog and mostly on the
 * feed mill. A test typically writes factory, queue and stock keys into prefs, reopens the farm
 * after a chosen time away, then taps, clicks or sends messages and reads the result back from
 * prefs, the tray and the notices. Saved state must be in place before reopenAfter, and produce
 * needs the dialog opened first. Expected times, yields and products are read from the catalogue,
 * while costs in coins are written out as numbers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/build/DataCongTrinh.h"
#include "game/core/ElapsedTime.h"
#include "game/core/report_listener.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/FactoryLook.h"
#include "game/factories/factory_steps.h"
#include "game/meta/QVRLanguage.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

// Feed mill recipes: 0 takes 60 s, 1 takes 90 s, 2 takes 120 s at level 1.
constexpr int kR0 = 0, kR1 = 1, kR2 = 2;

// The catalogue time is the level 1 time; the tests below take 10 s off it for each level above 1.
int seconds(int row, int recipe) {
  return DataCongTrinh::mmmGet()->data[size_t(row)].vp[size_t(recipe)].timesanxuat;
}
int yield(int row, int recipe) {
  return DataCongTrinh::mmmGet()->data[size_t(row)].vp[size_t(recipe)].sanluong;
}
int product(int row, int recipe) {
  return DataCongTrinh::mmmGet()->data[size_t(row)].vp[size_t(recipe)].idvatpham;
}

using FactoryLoop = FactoryFarm;

// Through the interface: buy, build, buy a second cell, queue two items, wait, collect.
TEST_F(FactoryLoop, QueueTwoWaitAndCollectIntoTheBarn) {
  buildThroughShop(kMillRow);
  // buildThroughShop can fail without stopping this test, so the factory is checked before it is
  // dereferenced.
  ASSERT_NE(factory(), nullptr);
  EXPECT_EQ(pref("slosanxuat" + std::string(kMill)), 1);
  ASSERT_NE(factory_look::sleepLook(*factory()->node()), nullptr);
  EXPECT_TRUE(factory_look::sleepLook(*factory()->node())->ambient()) << "the sleeping sign is idle life";
  openDialog();
  g.click("btnMo2");
  g.click("DialogDungVang/Panel/btnCo");
  // Coins start at 100 in stockUp, so the second cell cost 10.
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Coin), 90);
  int wheat = pref("slnongsan0"), fill = pref("succhua");
  produce(kR0);
  produce(kR0);
  // Two items of two wheat each were taken when they were queued.
  EXPECT_EQ(pref("slnongsan0"), wheat - 4);
  EXPECT_EQ(pref("succhua"), fill - 4);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 2);
  g.click("DialogNhaMay/Panel/btnClose");
  // The queue runs one item after another, not side by side: two 60 s items need 120 s, plus 2 s
  // of margin.
  g.wait(2 * seconds(kMillRow, kR0) + 2);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 2);
  EXPECT_EQ(factory()->trayShown(), 2);
  tap(kMill);
  int feed = product(kMillRow, kR0);
  EXPECT_EQ(pref("slsanphamnhamay" + std::to_string(feed)), 2 * yield(kMillRow, kR0));
  // Both changes meet in the barn's fill: four wheat left it at queueing and two yields enter at
  // collection.
  EXPECT_EQ(pref("succhua"), fill - 4 + 2 * yield(kMillRow, kR0));
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 0);
  EXPECT_EQ(factory()->trayShown(), 0);
  EXPECT_FALSE(DialogNhaMay::instance->isShown()) << "a tap that collects does not open the dialog";
}

TEST_F(FactoryLoop, AFullBarnRefusesTheTrayAndKeepsIt) {
  saveFactory(kMill, kMillRow, 20, 12);
  // With 0 seconds left the head is finished as soon as the farm is rebuilt, which puts one item
  // on the tray.
  saveQueue(kMill, {kR0}, 0);
  reopenAfter(5);
  ASSERT_EQ(pref("hoanthanh" + std::string(kMill)), 1);
  // Leaves room for one unit less than the item's yield, so nothing may be taken, not even a part.
  prefs().setInt("succhuamax", pref("succhua") + yield(kMillRow, kR0) - 1);
  tap(kMill);
  EXPECT_TRUE(noticeShown("thewarehousefull"));
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 1);
  EXPECT_EQ(factory()->trayShown(), 1);
  EXPECT_EQ(pref("slsanphamnhamay" + std::to_string(product(kMillRow, kR0))), 0);
  // Now the room equals the yield exactly; a barn filled to its limit is still accepted.
  prefs().setInt("succhuamax", pref("succhua") + yield(kMillRow, kR0));
  g.wait(3);  // the notice over the factory is gone
  tap(kMill);
  EXPECT_EQ(pref("slsanphamnhamay" + std::to_string(product(kMillRow, kR0))), yield(kMillRow, kR0));
}

// Finished items keep arriving on the tray past any fixed number of slots.
TEST_F(FactoryLoop, TheTrayGrowsWithEveryFinishedItem) {
  saveFactory(kMill, kMillRow, 20, 12);
  // This has to follow saveFactory, which resets the finished count to 0.
  prefs().setInt("hoanthanh" + std::string(kMill), 7);
  // Tray entries are numbered from 1, each with a product id and an amount; the queued item, due
  // at reopening, becomes the eighth.
  for (int n = 1; n <= 7; ++n) {
    prefs().setInt("idhoanthanh" + std::to_string(n) + kMill, 12);
    prefs().setInt("soluonghoanthanh" + std::to_string(n) + kMill, 1);
  }
  saveQueue(kMill, {kR0}, 0);
  reopenAfter(3);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 8);
  EXPECT_EQ(factory()->trayShown(), 8);
}

// ---- Restore ----

struct RestoreCase {
  const char* what;
  std::vector<int> queue;  // recipes, head first
  int headLeft;            // seconds left of the head when the game closed
  int away;                // seconds the game stayed closed
  int level;
  int finished;           // items on the tray after the restart
  int headAfter;          // seconds left of the new head (-1 when the queue is empty)
  std::vector<int> left;  // recipes still queued, head first
};

// WithParamInterface is used because FactoryFarm already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class FactoryRestore : public FactoryFarm, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(FactoryRestore, TimeAwayFinishesTheQueueInOrder) {
  const RestoreCase& c = GetParam();
  saveFactory(kMill, kMillRow, 20, 12, c.level, 3);
  saveQueue(kMill, c.queue, c.headLeft);
  ElapsedTime::saveTimerStamp(prefs(), "timethoat" + std::string(kMill), g.engine().clock());
  reopenAfter(c.away);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), c.finished);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), int(c.left.size()));
  for (size_t k = 0; k < c.left.size(); ++k)
    EXPECT_EQ(pref("idtrongnhamay" + std::to_string(k + 1) + kMill), c.left[k]) << "position " << k + 1;
  if (c.headAfter >= 0) {
    // One second of tolerance, as the remaining time is stored in whole seconds.
    EXPECT_NEAR(pref("time1" + std::string(kMill)), c.headAfter, 1);
    EXPECT_TRUE(factory()->working());
  } else {
    EXPECT_FALSE(factory()->working());
  }
}

// In the first case the 60 s head and the 90 s second item use 150 of the 250 s away; the
// remaining 100 s go into the 120 s third, leaving 20. Finishing everything needs 60 + 90 + 120 =
// 270 s, well under 1000. At level 3 the 120 s recipe takes 100 s, so after the head's 10 s the
// other 95 of 105 s leave 5.
INSTANTIATE_TEST_SUITE_P(
    Queues, FactoryRestore,
    ::testing::Values(RestoreCase{"the part's example", {kR0, kR1, kR2}, 60, 250, 1, 2, 20, {kR2}},
                      RestoreCase{"head still running", {kR0, kR1}, 60, 30, 1, 0, 30, {kR0, kR1}},
                      RestoreCase{"everything done", {kR0, kR1, kR2}, 60, 1000, 1, 3, -1, {}},
                      RestoreCase{"level 3 is 20 s faster per item", {kR0, kR2}, 10, 105, 3, 1, 5, {kR2}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in a case name, so the first one
      // becomes the_part_s_example. The cast matters because isalnum is undefined for negative
      // char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Queueing on an empty factory writes the stamp at once: a restart within the first second does
// not count the time since some older stamp.
TEST_F(FactoryLoop, ARestartRightAfterQueueingKeepsTheItemRunning) {
  saveFactory(kMill, kMillRow, 20, 12);
  ElapsedTime::saveTimerStamp(prefs(), "timethoat" + std::string(kMill), g.engine().clock());  // an old item
  reopenAfter(0.1);
  // The clock is now an hour past the old stamp, far more than the recipe's 60 s, so an item timed
  // from that stamp would come back finished.
  g.clock().advance(3600);  // an hour passes with nothing queued
  openDialog();
  produce(kR0);
  reopenAfter(0.5);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 0);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 1);
  EXPECT_GT(pref("time1" + std::string(kMill)), seconds(kMillRow, kR0) - 10);
}

// ---- The dialog ----

TEST_F(FactoryLoop, TheCoinFinishEndsOnlyTheHeadAndABoughtThirdCellTakesAThirdItem) {
  saveFactory(kMill, kMillRow, 20, 12, 1, 2);
  reopenAfter(0.1);
  openDialog();
  produce(kR0);
  produce(kR1);
  ASSERT_EQ(pref("dangsanxuat" + std::string(kMill)), 2);
  g.click("DialogNhaMay/Queue/btndungVang");
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Coin), 95);
  g.wait(1.2);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 1);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 1);
  EXPECT_EQ(pref("idtrongnhamay1" + std::string(kMill)), kR1);
  EXPECT_NEAR(pref("time1" + std::string(kMill)), seconds(kMillRow, kR1), 1)
      << "the next item has its own time";
  g.frames(2);
  tap(kMill);  // collects the tray
  openDialog();
  produce(kR0);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 2);
  // Both cells are taken again, by recipe 1 and the item just queued, so this press must be
  // refused.
  produce(kR0);
  EXPECT_TRUE(noticeShown("notenoughprocell"));
  g.click("btnMo3");
  g.click("DialogDungVang/Panel/btnCo");
  // The third cell cost 20, against 10 for the second in the first test.
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Coin), 75);
  EXPECT_EQ(pref("slosanxuat" + std::string(kMill)), 3);
  EXPECT_FALSE(g.visible("btnMo3"));
  produce(kR0);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 3);
  EXPECT_TRUE(g.visible("DialogNhaMay/Queue/btnTatSx"));
}

struct Refusal {
  const char* what;
  int wheat;        // stock before
  int queued;       // items already queued (one cell)
  bool choose;      // a recipe was chosen
  const char* key;  // the notice
};

class FactoryRefusal : public FactoryFarm, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FactoryRefusal, ProduceRefusesWithItsNoticeAndChangesNothing) {
  const Refusal& c = GetParam();
  saveFactory(kMill, kMillRow, 20, 12);
  if (c.queued) saveQueue(kMill, {kR0}, 50);
  setStock("slnongsan0", c.wheat);
  reopenAfter(0.1);
  openDialog();
  if (c.choose) g.click("vatpham1");
  int fill = pref("succhua");
  g.click(DialogNhaMay::kProduceName);
  EXPECT_TRUE(noticeShown(c.key)) << c.what;
  EXPECT_EQ(pref("slnongsan0"), c.wheat);
  EXPECT_EQ(pref("succhua"), fill);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), c.queued);
}

// Each row breaks one condition and meets the others, so the notice can be tied to its cause: the
// busy cell has 20 wheat behind it, and the short stock has a free cell.
INSTANTIATE_TEST_SUITE_P(Cases, FactoryRefusal,
                         ::testing::Values(Refusal{"nothing chosen", 20, 0, false, "yhnselectedaitem"},
                                           Refusal{"every cell busy", 20, 1, true, "notenoughprocell"},
                                           Refusal{"too little wheat", 1, 0, true, "notenoughmaterial"}));

TEST_F(FactoryLoop, ASecondItemIsRefusedWhenTheFirstTookTheLastIngredients) {
  saveFactory(kMill, kMillRow, 20, 12, 1, 2);
  // Three wheat at two an item: the first leaves 1, too little for a second, while the free second
  // cell rules out the other refusal.
  setStock("slnongsan0", 3);
  reopenAfter(0.1);
  openDialog();
  produce(kR0);
  // Pressing produce again without a recipe button relies on the choice outlasting the first item.
  g.click(DialogNhaMay::kProduceName);
  EXPECT_TRUE(noticeShown("notenoughmaterial"));
  EXPECT_EQ(pref("slnongsan0"), 1);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 1);
}

TEST_F(FactoryLoop, ALockedRecipeKeepsThePreviousChoice) {
  saveFactory(kMill, kMillRow, 20, 12);
  reopenAfter(0.1);
  // stockUp gives level 30, where the second recipe would be open, so the level is lowered before
  // the dialog opens.
  factoryPlayer().mmmItemSet(Items::Level, 1);
  openDialog();
  g.click("vatpham1");
  g.click("vatpham2");  // unlocked at level 6
  g.click(DialogNhaMay::kProduceName);
  EXPECT_EQ(pref("idtrongnhamay1" + std::string(kMill)), kR0);
}

TEST_F(FactoryLoop, UpgradeWaitsForAnEmptyQueueAndVideoWaitsForAdverts) {
  saveFactory(kMill, kMillRow, 20, 12);
  saveQueue(kMill, {kR0}, 50);
  reopenAfter(0.1);
  // In this mode no advert is ready, so the video button must answer with a notice and the head
  // keeps its time.
  ASSERT_TRUE(adsMode(g, "noload"));
  openDialog();
  g.click("DialogNhaMay/Panel/btnUpgrade");
  EXPECT_TRUE(noticeShown("cupnow"));
  g.click("DialogNhaMay/Queue/btnDungAd");
  EXPECT_TRUE(noticeShown("tainrpta"));
  EXPECT_EQ(pref("lv" + std::string(kMill)), 1);
  EXPECT_GT(pref("time1" + std::string(kMill)), 40);
}

TEST_F(FactoryLoop, AWatchedVideoFinishesTheHead) {
  saveFactory(kMill, kMillRow, 20, 12);
  saveQueue(kMill, {kR0}, 50);
  reopenAfter(0.1);
  ASSERT_TRUE(adsMode(g, "ready"));
  openDialog();
  g.click("DialogNhaMay/Queue/btnDungAd");
  ASSERT_TRUE(advertShown(g));
  watchAdvert(g);
  g.wait(1.5);
  EXPECT_EQ(pref("hoanthanh" + std::string(kMill)), 1);
  EXPECT_EQ(pref("dangsanxuat" + std::string(kMill)), 0);
}

// A dialog closed on a factory with many recipes leaves nothing a smaller factory could press.
TEST_F(FactoryLoop, ASmallerFactoryShowsOnlyItsOwnRecipes) {
  saveFactory(kMill, kMillRow, 20, 12);
  saveFactory("congtrinh30", 3, 20, 6);
  reopenAfter(0.1);
  // The mill is opened first so that the dialog's buttons have been filled for a factory with more
  // recipes.
  openDialog();
  g.click("DialogNhaMay/Panel/btnClose");
  ASSERT_NE(factory("congtrinh30"), nullptr);
  eng::Vec3 silo = factory("congtrinh30")->node()->child(1)->position();
  Manager::instance->MoveCam(silo.x, silo.y);  // the player scrolls over to it
  g.wait(1);
  openDialog("congtrinh30");
  EXPECT_TRUE(g.visible("vatpham1"));
  for (int k = 2; k <= 6; ++k) EXPECT_FALSE(g.visible("vatpham" + std::to_string(k))) << k;
  // Clicks the hidden buttons directly, past any visibility check; the chosen index must still be
  // 0 after each press.
  for (int k = 1; k < int(DialogNhaMay::instance->mangItemSx.size()); ++k) {
    DialogNhaMay::instance->mangItemSx[size_t(k)].button->click();  // a leftover press, if any were bound
    EXPECT_EQ(DialogNhaMay::instance->idtrongNM, 0) << k;
  }
}

TEST_F(FactoryLoop, InfoShowsTheTimeAtTheFactorysLevelAndTheIngredientsAgainstStock) {
  saveFactory(kMill, kMillRow, 20, 12, 2);
  setStock("slnongsan0", 1);
  reopenAfter(0.1);
  openDialog();
  g.click("vatpham1/btnInfo");
  DialogNhaMay& d = *DialogNhaMay::instance;
  // Level 2 takes 10 s off 60, so the text reads 0 m.50 s.
  int t = seconds(kMillRow, kR0) - 10;
  EXPECT_EQ(d.txtTTTime->text(), std::to_string(t / 60) + " m." + std::to_string(t % 60) + " s.");
  // Stock 1 against a need of 2; the recipe has a single ingredient, so the second slot is hidden.
  EXPECT_EQ(d.arrUIOrderItem[0].text->text(), "1/2");
  EXPECT_FALSE(d.arrUIOrderItem[1].node->activeSelf());
}

TEST_F(FactoryLoop, TheInfoButtonOpensTheLevelTableOnTheFirstRecipe) {
  saveFactory(kMill, kMillRow, 20, 12, 2);
  reopenAfter(0.1);
  openDialog();
  g.click("DialogNhaMay/Panel/btnInfo");
  ASSERT_TRUE(DialogInfo::instance && DialogInfo::instance->isShown());
  const VatPham& first = DataCongTrinh::mmmGet()->data[kMillRow].vp[0];
  EXPECT_EQ(DialogInfo::instance->txtName->text(), QVRLanguage::mmmTranslation(first.namevp));
  EXPECT_EQ(DialogInfo::instance->loai, DialogInfo::Loai::nhamay);
  EXPECT_EQ(DialogInfo::instance->tenOB, kMill);
}

// ---- Upgrade and demolition ----

TEST_F(FactoryLoop, AnUpgradeMakesEveryItemTenSecondsFaster) {
  saveFactory(kMill, kMillRow, 20, 12);
  reopenAfter(0.1);
  openDialog();
  ASSERT_TRUE(g.run(std::string("send ") + kMill + " nangCap")) << g.takeErrors();
  EXPECT_FALSE(DialogNhaMay::instance->isShown()) << "the upgrade closes the factory's dialog";
  EXPECT_EQ(pref("lv" + std::string(kMill)), 2);
  // The upgrade puts the factory back under construction, so it is finished and tapped before the
  // dialog is opened again.
  EXPECT_TRUE(factory()->checkXayDung);
  ASSERT_TRUE(g.run(std::string("send ") + kMill + " xaynhanh"));
  g.wait(1.5);
  tap(kMill);  // the finishing tap
  g.wait(2.5);
  openDialog();
  produce(kR0);
  EXPECT_EQ(pref("time1" + std::string(kMill)), seconds(kMillRow, kR0) - 10);
}

TEST_F(FactoryLoop, DemolitionRefundsAndGivesBackTheWorkersOfEveryLevel) {
  saveFactory(kMill, kMillRow, 20, 12, 3);
  reopenAfter(0.1);
  const CongTrinh& row = DataCongTrinh::mmmGet()->data[kMillRow];
  int usd = factoryPlayer().mmmItemGetAmount(Items::Usd),
      workers = factoryPlayer().mmmItemGetAmount(Items::Congnhan);
  ASSERT_TRUE(g.run(std::string("hold ") + kMill + " 1.2"));
  g.click("DialogDiChuyen/btnDelete");
  g.click("DialogPhaHuy/Panel/btnYes");
  g.frames(2);
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Usd), usd + row.giamuausd - 10);
  // Level 3 stands two levels above the first, and each of those gives back one worker on top of
  // the row's own.
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Congnhan), workers + row.congnhan + 2);
  EXPECT_EQ(g.scene().find(kMill), nullptr);
}

// ---- Reports ----

TEST_F(FactoryLoop, ProducingAndCollectingAreReported) {
  saveFactory(kMill, kMillRow, 20, 12);
  reopenAfter(0.1);
  ReportListener listener(g.scene());
  openDialog();
  produce(kR0);
  EXPECT_EQ(listener.count(report::kCheckDonHang), 1) << "taking the ingredients changes the stock";
  g.click("DialogNhaMay/Panel/btnClose");
  g.wait(seconds(kMillRow, kR0) + 1);
  tap(kMill);
  int feed = product(kMillRow, kR0), n = yield(kMillRow, kR0);
  // The whole list is compared, so an extra, absent or reordered report fails too. The two order
  // checks frame it: one when wheat leaves the stock, one when the feed enters.
  std::vector<HeardReport> expected{{names::kDialogDonHang, report::kCheckDonHang, {0, "", 0}},
                                    {names::kDialogMission, report::kProduced, {feed, "", n}},
                                    {names::kDialogMission, report::kHarvested, {feed, report::kSpNhaMay, n}},
                                    {names::kDialogDonHang, report::kCheckDonHang, {0, "", 0}}};
  EXPECT_EQ(listener.heard(), expected);
}

}  // namespace
}  // namespace game::test
