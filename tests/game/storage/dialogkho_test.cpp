/*
 * Opens the warehouse dialog on a running farm, clicks through it by node path and compares its
 * cards, texts and buttons with the stored stock and the player's money. A sale takes the chosen
 * quantity from the stock, pays for it and starts a ten-minute cool-down, during which a wait
 * panel replaces the sell button. Since the cool-down lives on the game clock, tests pass time,
 * restart or set the clock back to examine it. The last test uses a farm with a plot to follow a
 * crop from harvest to sale.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/touch_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/report_listener.h"
#include "game/factories/dialog_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/barn_steps.h"
#include "game/world/DialogMove.h"

namespace game::test {
namespace {

constexpr const char* kPanel = "DialogKho/Window/Panel/";
constexpr const char* kCapacity = "DialogKho/Window/Panel/Capacity/Bar/txtSlKho";
constexpr const char* kQuantity = "DialogKho/Window/Panel/Detail/Quantity/Slot/txtSlItem";
constexpr const char* kPrice = "DialogKho/Window/Panel/Detail/Price/Text";
constexpr const char* kSell = "DialogKho/Window/Panel/Detail/btnBan";
constexpr const char* kWait = "DialogKho/Window/Panel/Detail/SpeedUp";
constexpr const char* kTimeLeft = "DialogKho/Window/Panel/Detail/SpeedUp/Time/Text";
// Corn and carrot are row numbers in the crop catalogue and also end their cards' names, as in
// nongsan1. The wheat is an amount: the 5 units of crop 0 a new game owns, which count in the
// totals below.
constexpr int kCorn = 1, kCarrot = 2, kSeededWheat = 5;

class DialogKhoTest : public ::testing::Test {
 protected:
  void SetUp() override { untilSettledFarm(g); }

  void open() {
    ASSERT_TRUE(g.run("tap NhaKho")) << g.takeErrors();
    g.wait(0.2);
    ASSERT_TRUE(g.khoOpen());
  }
  // Takes a path relative to the panel, while the text and visibility queries need the full one.
  void click(const std::string& path) {
    ASSERT_TRUE(g.run("click " + std::string(kPanel) + path)) << g.takeErrors();
    g.frames(1);
  }
  void selectCard(const std::string& card) { click("List/Content/" + card); }
  // The listed cards in order, as "name=amount".
  std::vector<std::string> cards() {
    std::vector<std::string> shown;
    for (DialogKhoItem* item : g.kho().arrDialogKhoItem)
      shown.push_back(item->node()->name() + "=" + item->mTextAmount->text());
    return shown;
  }
  // Runs frames until the game clock reads at least seconds (its ticks, not the frames, count).
  void untilClock(double seconds) {
    while (QVRSystem::mTimeSystem < seconds) g.frames(1);
  }
  bool shown(const char* path) { return g.query(std::string("visible ") + path) == "1"; }
  // Read from the catalogue, so the expected sums follow a change of price.
  int price(int crop) { return DataNongSan::mmmGet()->data[size_t(crop)].giaban; }
  // Needs the dialog open and corn in stock. Selecting the card offers the whole stock and each
  // press of minus holds one unit back: with 12 in stock and keep 6, six are sold and six stay.
  void sellCorn(int keep) {
    selectCard("nongsan1");
    for (int i = 0; i < keep; ++i) click("Detail/Quantity/btnTru");
    click("Detail/btnBan");
  }

  StorageGame g;
};

TEST_F(DialogKhoTest, ANewGameListsItsSeededWheatAndFiveOfTwoHundred) {
  open();
  EXPECT_EQ(cards(), (std::vector<std::string>{"nongsan0=5"}));
  EXPECT_EQ(g.text(kCapacity), "5/200");
  const NongSan& wheat = DataNongSan::mmmGet()->data[0];
  EXPECT_EQ(g.kho().txtName->text(), QVRLanguage::mmmTranslation(wheat.product))
      << "the first card is selected";
  EXPECT_EQ(g.text(kQuantity), "5") << "the sale starts at the whole stock";
  EXPECT_EQ(g.text(kPrice), std::to_string(5 * wheat.giaban));
  EXPECT_TRUE(shown(kSell));
  EXPECT_FALSE(shown(kWait));
}

TEST_F(DialogKhoTest, ListsOneCardPerStockedGoodInKindOrderWithItsAmount) {
  // Stocked out of order on purpose: the list must put crops before factory goods, each by rising
  // id.
  g.store(Loai::spnhamay, 18, 7);
  g.store(Loai::nongsan, kCarrot, 3);
  g.store(Loai::nongsan, kCorn, 12);
  g.store(Loai::spnhamay, 4, 2);
  Inventory::takeGoods(g.prefs(), Loai::spnhamay, 4, 2);  // sold out before: not listed
  open();
  EXPECT_EQ(cards(), (std::vector<std::string>{"nongsan0=5", "nongsan1=12", "nongsan2=3", "spnhamay18=7"}));
  // 5 + 12 + 3 + 7 = 27; the good that was stocked and taken again adds nothing.
  EXPECT_EQ(g.text(kCapacity), "27/200");
  EXPECT_EQ(g.kho().arrDialogKhoItem[0]->mImgBg->sprite(), DialogKho::kSelect);
  EXPECT_EQ(g.kho().arrDialogKhoItem[1]->mImgBg->sprite(), DialogKho::kUnselect);

  selectCard("spnhamay18");
  EXPECT_EQ(g.text(kQuantity), "7");
  EXPECT_EQ(g.text(kPrice), std::to_string(7 * DataSanPhamNhaMay::mmmGet()->mangTenSPNhaMay[18].giaban));
  EXPECT_EQ(g.kho().arrDialogKhoItem[3]->mImgBg->sprite(), DialogKho::kSelect);
  EXPECT_EQ(g.kho().arrDialogKhoItem[0]->mImgBg->sprite(), DialogKho::kUnselect);
}

TEST_F(DialogKhoTest, AnOverfilledBarnShowsItsFillBeyondTheCapacity) {
  g.store(Loai::spnhamay, 12, 200);  // as level-up gifts do, without asking for room
  open();
  EXPECT_EQ(g.text(kCapacity), "205/200");
  // 205 / 200 would be 1.025, so the bar stops at 1 while the text keeps the true count.
  EXPECT_FLOAT_EQ(g.kho().imgSlKho->fillAmount(), 1.f);
  EXPECT_NE(g.kho().imgSlKho->color(), eng::Color::white()) << "a full barn's bar changes colour";
}

TEST_F(DialogKhoTest, ASaleRaisesTheDollarsByThePriceAndTakesTheGoods) {
  g.store(Loai::nongsan, kCorn, 12);
  open();
  int usd = g.amount(Items::Usd);
  selectCard("nongsan1");
  // Two presses lower the offer from 12 to 10, so 2 corn remain and the barn's fill becomes 5 + 2
  // = 7.
  click("Detail/Quantity/btnTru");
  click("Detail/Quantity/btnTru");
  EXPECT_EQ(g.text(kQuantity), "10");
  EXPECT_EQ(g.text(kPrice), std::to_string(10 * price(kCorn)));

  click("Detail/btnBan");
  EXPECT_EQ(g.amount(Items::Usd), usd + 10 * price(kCorn));
  EXPECT_EQ(g.count(Loai::nongsan, kCorn), 2);
  EXPECT_EQ(g.pref("succhua"), kSeededWheat + 2);
  EXPECT_EQ(g.text(kCapacity), "7/200");
  // Read without reopening the dialog: the sale itself has to refresh the cards, the quantity and
  // the totals.
  EXPECT_EQ(cards()[1], "nongsan1=2");
  EXPECT_EQ(g.text(kQuantity), "2") << "the quantity follows what is left";
  EXPECT_EQ(g.text("DialogKho/Window/Panel/TotalUSD/Text"), std::to_string(usd + 10 * price(kCorn)));
}

TEST_F(DialogKhoTest, ASaleLetsTheOrderBoardReCheckItsOrders) {
  g.store(Loai::nongsan, kCorn, 12);
  open();
  // Made after the dialog has opened, so only what the selection and the sale send is heard.
  ReportListener listener(g.scene());
  selectCard("nongsan1");
  click("Detail/btnBan");
  std::vector<HeardReport> expected = {{names::kDialogDonHang, "CheckDonHang", {0, "", 0}}};
  EXPECT_EQ(listener.heard(), expected);
}

TEST_F(DialogKhoTest, TheCoolDownShowsAndBlocksASecondSaleUntilTenMinutesPassed) {
  g.store(Loai::nongsan, kCorn, 12);
  open();
  // Keeps 6 corn back, so there is something left to try a second sale with.
  sellCorn(6);
  double sold = QVRSystem::mTimeSystem;
  int usd = g.amount(Items::Usd);
  g.wait(1);
  EXPECT_FALSE(shown(kSell));
  EXPECT_TRUE(shown(kWait));
  EXPECT_EQ(g.text(kTimeLeft), "09:59");

  // Whether the click command reports success is left open; what counts is that money and stock
  // stay the same.
  g.run("click " + std::string(kSell));
  g.frames(1);
  EXPECT_EQ(g.amount(Items::Usd), usd) << "the hidden sell button cannot be pressed";
  EXPECT_EQ(g.count(Loai::nongsan, kCorn), 6);

  // Checks both sides of the end: one second before it the panel still shows 00:01, at the full
  // time the sell button is back.
  untilClock(sold + DialogKho::kCoolDownSeconds - 1);
  EXPECT_TRUE(shown(kWait));
  EXPECT_EQ(g.text(kTimeLeft), "00:01");
  untilClock(sold + DialogKho::kCoolDownSeconds);
  EXPECT_TRUE(shown(kSell));
  EXPECT_FALSE(shown(kWait));
  click("Detail/btnBan");
  // The dollars were read after the first sale, so only the 6 corn of the second one are added.
  EXPECT_EQ(g.amount(Items::Usd), usd + 6 * price(kCorn));
}

TEST_F(DialogKhoTest, TheCoolDownOutlivesARestart) {
  g.store(Loai::nongsan, kCorn, 12);
  open();
  sellCorn(6);
  g.restart(300);
  untilFarm(g);
  g.wait(1);
  open();
  EXPECT_TRUE(shown(kWait)) << "a restart does not end the cool-down";
  EXPECT_FALSE(shown(kSell));
  // Half of the ten minutes passed while the game was closed. Only the minutes are compared,
  // because starting up and opening the dialog take a few more seconds.
  EXPECT_EQ(g.text(kTimeLeft).substr(0, 3), "04:");

  // Another 300 s bring the total past 600, so the cool-down ends while the game is closed.
  g.restart(300);
  untilFarm(g);
  g.wait(1);
  open();
  EXPECT_TRUE(shown(kSell));
  EXPECT_FALSE(shown(kWait));
}

// A clock set back counts as no time passed: the cool-down never grows beyond its ten minutes.
TEST_F(DialogKhoTest, TheCoolDownNeverGrowsWhenTheClockIsSetBack) {
  struct Case {
    double back;
    bool restart;
  } cases[] = {{3600, true}, {3600, false}, {86400 * 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.back) + (c.restart ? " s back across a restart" : " s back while open"));
    // The corn adds up over the rounds: 12 at first, then the 6 kept plus 12 makes 18. Each round
    // sells all but 6, so there is always a sale to start the cool-down.
    g.store(Loai::nongsan, kCorn, 12);
    open();
    sellCorn(6);
    g.wait(60);
    g.clock().advance(-c.back);
    if (c.restart) {
      g.restart(0);
      untilFarm(g);
      g.wait(1);
      open();
    } else {
      // Over a second, so that the open dialog gets a clock tick to redraw the time left.
      g.wait(1.1);
    }
    ASSERT_TRUE(shown(kWait));
    std::string left = g.text(kTimeLeft);
    // The length is checked first because the next two lines compare text. That orders times
    // correctly only while both have the form mm:ss with leading zeros.
    EXPECT_EQ(left.size(), 5u) << left << ": under an hour";
    EXPECT_LE(left, "10:00");
    EXPECT_GE(left, "08:50");
    // Clears up for the next case: the coins end this cool-down, which would otherwise block the
    // next sale, and the dialog is closed so that it can be opened afresh.
    g.player().mmmItemSet(Items::Coin, 10);
    ASSERT_TRUE(g.run("send DialogKho btnSpeedup"));
    g.frames(1);
    g.run("send DialogKho CloseDialogKho");
    g.frames(1);
  }
}

TEST_F(DialogKhoTest, FiveCoinsEndTheCoolDownAtOnceAndFewerOnlyWarn) {
  g.store(Loai::nongsan, kCorn, 12);
  open();
  sellCorn(6);
  // One coin short of the price of 5.
  g.player().mmmItemSet(Items::Coin, 4);
  g.wait(1);
  click("Detail/SpeedUp/btnSpeedup");
  EXPECT_EQ(g.amount(Items::Coin), 4);
  EXPECT_TRUE(shown(kWait));
  EXPECT_EQ(g.text("thongBao"), QVRLanguage::mmmTranslation("Notenoughcoin"));

  g.player().mmmItemSet(Items::Coin, 12);
  click("Detail/SpeedUp/btnSpeedup");
  EXPECT_EQ(g.amount(Items::Coin), 12 - DialogKho::kSpeedUpCoins);
  EXPECT_TRUE(shown(kSell));
  EXPECT_FALSE(shown(kWait));
  // 12 - 5 = 7, shown in the dialog without reopening it.
  EXPECT_EQ(g.text("DialogKho/Window/Panel/TotalCoin/Text"), "7");
}

TEST_F(DialogKhoTest, AnEmptyStockListsNothingAndSellingOnlyWarnsAndStartsTheCoolDown) {
  // Takes the 5 units a new game owns, which leaves the barn empty.
  Inventory::takeGoods(g.prefs(), Loai::nongsan, 0, kSeededWheat);
  open();
  EXPECT_TRUE(cards().empty());
  EXPECT_EQ(g.text(kQuantity), "0");
  // An empty kind means that no card is selected.
  EXPECT_EQ(g.kho().loaivp, "");
  int usd = g.amount(Items::Usd);
  click("Detail/btnBan");
  EXPECT_EQ(g.amount(Items::Usd), usd);
  EXPECT_EQ(g.pref("succhua"), 0);
  EXPECT_EQ(g.text("thongBao"), QVRLanguage::mmmTranslation("notenouprotosell"));
  // The cool-down starts even though nothing was sold; after a second its panel is up.
  g.wait(1);
  EXPECT_TRUE(shown(kWait));
}

TEST_F(DialogKhoTest, ASoldOutGoodStaysListedAtZeroUntilTheNextOpening) {
  g.store(Loai::nongsan, kCorn, 4);
  open();
  // Sells all 4. The card stays at zero because a sale updates the cards in place, and the next
  // opening lists the stock anew.
  sellCorn(0);
  EXPECT_EQ(cards(), (std::vector<std::string>{"nongsan0=5", "nongsan1=0"}));
  click("btnClose");
  EXPECT_FALSE(g.khoOpen());
  open();
  EXPECT_EQ(cards(), (std::vector<std::string>{"nongsan0=5"}));
}

TEST_F(DialogKhoTest, TheQuantityStaysBetweenZeroAndTheStock) {
  g.store(Loai::nongsan, kCorn, 3);
  open();
  selectCard("nongsan1");
  struct Step {
    const char* button;
    const char* quantity;
  } steps[] = {{"btnCong", "3"}, {"btnTru", "2"}, {"btnTru", "1"},
               {"btnTru", "0"},  {"btnTru", "0"}, {"btnCong", "1"}};
  // The offer starts at the full 3, so plus changes nothing. Three presses of minus reach 0, a
  // fourth stays there, and plus then gives 1. The price follows each step, down to 0.
  for (const Step& step : steps) {
    click(std::string("Detail/Quantity/") + step.button);
    EXPECT_EQ(g.text(kQuantity), step.quantity) << step.button;
    EXPECT_EQ(g.text(kPrice), std::to_string(std::stoi(step.quantity) * price(kCorn)));
  }
}

TEST_F(DialogKhoTest, OpenByNameLocksTheCameraAndCloseFreesIt) {
  eng::TouchCamera& camera = *g.engine().mainCamera()->node()->getComponent<eng::TouchCamera>();
  // Opened by message and not by a tap, so the camera lock has to come from the dialog itself.
  ASSERT_TRUE(g.run("send DialogKho OpenDialogKho"));
  g.frames(1);
  EXPECT_TRUE(g.khoOpen());
  EXPECT_TRUE(camera.locked());
  click("btnClose");
  EXPECT_FALSE(g.khoOpen());
  EXPECT_FALSE(camera.locked());
}

TEST_F(DialogKhoTest, TappingTheBarnIsIgnoredDuringTheTutorialAndWhileAnObjectMoves) {
  // Puts the player back in the middle of the tutorial, which the settled farm had finished.
  g.player().mmmItemSet(Items::HuongDan, 3);
  ASSERT_TRUE(g.run("tap NhaKho"));
  g.wait(0.2);
  EXPECT_FALSE(g.khoOpen()) << "tutorial";
  endTutorial();
  // Set by hand, without a real move. The flag is static and has to be cleared again; the last tap
  // then shows that nothing else was keeping the dialog shut.
  DialogMove::isOpen = true;
  ASSERT_TRUE(g.run("tap NhaKho"));
  g.wait(0.2);
  EXPECT_FALSE(g.khoOpen()) << "move dialog open";
  DialogMove::isOpen = false;
  ASSERT_TRUE(g.run("tap NhaKho"));
  g.wait(0.2);
  EXPECT_TRUE(g.khoOpen());
}

// Whatever mix of stocking and selling, the barn's fill stays the sum of its counters.
TEST_F(DialogKhoTest, StockingAndSellingKeepTheFillTheSumOfTheCounters) {
  // A fixed seed repeats the same steps in each run, so a failing step number can be found again.
  std::mt19937 random(20240611);
  // At 5 coins each this pays for 2000 speed-ups, far more than 120 steps can use.
  g.player().mmmItemSet(Items::Coin, 10000);
  int crops = Catalogues::mmmRowCount(CatalogueKind::NongSan);
  int goods = Catalogues::mmmRowCount(CatalogueKind::SanPhamNhaMay);
  for (int step = 0; step < 120; ++step) {
    if (random() % 2) {
      bool crop = random() % 2;
      // The id stays below the row count of its own kind. The amount runs from 0 to 19, so storing
      // nothing is tried too, and the fill may pass the capacity.
      g.store(crop ? Loai::nongsan : Loai::spnhamay, int(random() % unsigned(crop ? crops : goods)),
              int(random() % 20));
    } else {
      // Calls the dialog's methods directly, so a sell button hidden by the cool-down does not
      // stand in the way.
      g.kho().OpenDialogKho();
      g.frames(1);
      if (!g.kho().arrDialogKhoItem.empty()) {
        DialogKhoItem* card = g.kho().arrDialogKhoItem[random() % g.kho().arrDialogKhoItem.size()];
        card->mmmBtn();
        // Holds back 0 to 3 units, which can be more than the card has; the quantity then stops at
        // 0.
        for (int n = int(random() % 4); n > 0; --n) g.kho().Tru();
      }
      // Comes before the sale to end a cool-down left by an earlier step.
      g.kho().btnSpeedup();
      g.kho().btnBan();
      g.kho().CloseDialogKho();
    }
    // Compared after every step, so the first one that breaks the sum is named.
    ASSERT_EQ(g.pref("succhua"), g.stockSum()) << "step " << step;
  }
}

using DialogKhoWithPlot = PlotFarm;

TEST_F(DialogKhoWithPlot, AHarvestedCropIsListedAndSoldFromTheWarehouse) {
  int crop = cropGrowing(120);
  // A negative number means that no suitable crop was found.
  ASSERT_GE(crop, 0);
  plant(crop);
  // Ripens the crop at once, so the tap below harvests instead of waiting for it to grow.
  plot()->DungVangQuaNhanh();
  g.wait(1.5);
  ASSERT_TRUE(g.run(std::string("tap ") + kPlot)) << g.takeErrors();
  g.wait(0.6);
  // Reads the whole stock of this crop from the barn, so the test does not depend on how much a
  // harvest yields.
  int harvested = g.count(Loai::nongsan, crop);
  ASSERT_GT(harvested, 0);

  ASSERT_TRUE(g.run("tap NhaKho")) << g.takeErrors();
  g.wait(0.6);
  ASSERT_TRUE(g.khoOpen());
  std::string card = "nongsan" + std::to_string(crop);
  ASSERT_TRUE(g.run("click DialogKho/Window/Panel/List/Content/" + card)) << g.takeErrors();
  g.frames(1);
  EXPECT_EQ(g.text(kQuantity), std::to_string(harvested));
  int usd = g.amount(Items::Usd);
  ASSERT_TRUE(g.run("click " + std::string(kSell))) << g.takeErrors();
  g.frames(1);
  EXPECT_EQ(g.amount(Items::Usd), usd + harvested * DataNongSan::mmmGet()->data[size_t(crop)].giaban);
  // The dialog offers the full stock by default, so one click on sell leaves none.
  EXPECT_EQ(g.count(Loai::nongsan, crop), 0);
  g.wait(1);
  EXPECT_EQ(g.query(std::string("visible ") + kWait), "1");
}

}  // namespace
}  // namespace game::test
