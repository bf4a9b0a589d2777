/*
 * Checks the dialog that shows how long a growing plot still needs and offers to finish the crop
 * with coins or a video, or to fertilise it. The fixture plants a two-minute crop, a tap on the
 * plot opens the dialog, and the plot then keeps its time and price up to date. A saved key names
 * the plot on show and returns to kNobody on closing. The tests watch the plot, the coins and the
 * dialog together, since an early finish has to change all of them consistently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogXemTime.h"
#include "game/factories/dialog_steps.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/FinishNow.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

constexpr const char* kPanel = "DialogXemTime/bg/bg/";
constexpr int kHumus = DataSanPhamNhaMay::kPlotFertiliser;

TEST(DialogXemTimePrice, WholeMinutesLeftPlusTwoCoins) {
  // Seconds short of a minute are dropped: 59 s cost 0 + 2 coins, 60 s cost 1 + 2, and 3599 s hold
  // 59 whole minutes, so 61.
  struct Case {
    int seconds, coins;
  } cases[] = {{125, 4}, {59, 2}, {60, 3}, {0, 2}, {3599, 61}};
  for (const Case& c : cases) EXPECT_EQ(finish_now::coinPrice(c.seconds), c.coins) << c.seconds;
}

class DialogXemTimeTest : public PlotFarm {
 protected:
  void SetUp() override {
    // The base has to run first, because it builds the farm and the plot that the crop is planted
    // on.
    PlotFarm::SetUp();
    crop = cropGrowing(120);
    ASSERT_GE(crop, 0) << "no two-minute crop in the catalogue";
    plant(crop);
  }

  void openByTap() {
    ASSERT_TRUE(g.run(std::string("tap ") + kPlot)) << g.takeErrors();
    g.wait(0.6);  // the camera comes to the plot
    ASSERT_TRUE(shown());
  }
  void click(const std::string& path) {
    ASSERT_TRUE(g.run("click " + path)) << g.takeErrors();
    g.frames(1);
  }
  bool shown() { return g.query("visible DialogXemTime/bg") == "1"; }
  bool fertiliserShown() { return g.query("visible DialogXemTime/PhanBon") == "1"; }
  std::string onShow() { return g.prefs().getString(DialogXemTime::kShowKey); }
  DialogXemTime& dialog() { return *DialogXemTime::instance; }
  // One button stands for the whole HUD here; hidden means scaled to 0.
  bool hudHidden() { return Manager::instance->hud.mangButtonOff.front()->localScale().x == 0; }

  int crop = -1;
};

TEST_F(DialogXemTimeTest, TappingAGrowingPlotShowsTheTimeLeftAndTheCoinPrice) {
  EXPECT_EQ(onShow(), DialogXemTime::kNobody);
  openByTap();
  EXPECT_EQ(onShow(), kPlot);
  EXPECT_TRUE(hudHidden());
  EXPECT_EQ(dialog().header.title->text(),
            QVRLanguage::mmmTranslation(DataNongSan::mmmGet()->data[size_t(crop)].name));
  // Read from the plot, because the sowing and the camera's move have already used up a few of the
  // 120 s.
  int left = plot()->time;
  EXPECT_EQ(dialog().header.time->text(), timeText(left));
  EXPECT_EQ(dialog().vang, left / 60 + 2);
  EXPECT_EQ(dialog().txtCoinSkip->text(), std::to_string(dialog().vang));
  // The bar shows the part already grown: with 90 s left it would stand at 30 / 120 = 0.25.
  EXPECT_NEAR(dialog().header.fill->fillAmount(), float(120 - left) / 120.f, 0.01f);

  // More than 70 of the 120 s are gone after this, so less than a minute is left and the price
  // falls to its lowest, 0 + 2.
  g.wait(70);
  EXPECT_EQ(dialog().vang, 2) << "under a minute left";
  EXPECT_EQ(dialog().header.time->text(), timeText(plot()->time)) << "the plot refreshes it each second";
}

TEST_F(DialogXemTimeTest, CoinsFinishTheCropAtOnceAndCloseTheDialog) {
  openByTap();
  // Taken before the click, since finishing the crop changes what the dialog shows.
  int price = dialog().vang;
  click(std::string(kPanel) + "Actions/btnDungVang");
  EXPECT_EQ(g.amount(Items::Coin), 50 - price);
  EXPECT_LE(plot()->time, 0);
  EXPECT_FALSE(shown());
  EXPECT_EQ(onShow(), DialogXemTime::kNobody);
  EXPECT_FALSE(hudHidden());
}

// Left open while the crop ripens, the dialog stops asking for coins: nothing is left to finish.
TEST_F(DialogXemTimeTest, ACropRipeningWhileTheDialogIsOpenShowsItRipeAndCostsNothing) {
  openByTap();
  // The extra 1.5 s carry the wait safely past the last growth step.
  g.wait(plot()->time + 1.5);
  ASSERT_LE(plot()->time, 0);
  EXPECT_EQ(dialog().header.time->text(), QVRLanguage::mmmTranslation(DialogXemTime::kRipeKey));
  EXPECT_FLOAT_EQ(dialog().header.fill->fillAmount(), 1.f);
  EXPECT_EQ(dialog().vang, 0);
  EXPECT_FALSE(g.query(std::string("visible ") + kPanel + "Actions/btnDungVang") == "1");
  EXPECT_FALSE(g.query(std::string("visible ") + kPanel + "Actions/btnSkipAd") == "1");
  // An advert is made available, so that none appearing below is a refusal and not a lack of
  // adverts.
  ASSERT_TRUE(adsMode(g, "ready"));
  // Sending the operations by name gets around the hidden buttons, so the operations themselves
  // have to refuse a ripe crop.
  for (const char* op : {"btnSkip", "btnSkipAd", "ChonPhanBon"}) {
    SCOPED_TRACE(op);
    ASSERT_TRUE(g.run(std::string("send DialogXemTime ") + op));
    g.frames(2);
    EXPECT_FALSE(advertShown(g)) << "no advert for a ripe crop";
    EXPECT_EQ(g.amount(Items::Coin), 50) << "a ripe crop costs nothing";
    EXPECT_FALSE(fertiliserShown());
    EXPECT_TRUE(shown()) << "and is not finished again";
  }

  int stock = g.count(Loai::nongsan, crop);
  click(std::string(kPanel) + "Actions/btnThuHoach");
  EXPECT_GT(g.count(Loai::nongsan, crop), stock) << "the dialog harvests the ripe crop";
  EXPECT_FALSE(shown());
}

TEST_F(DialogXemTimeTest, TooFewCoinsOnlyWarn) {
  // The price never falls below 2 coins for a growing crop, so 1 coin is too few at any time left.
  g.player().mmmItemSet(Items::Coin, 1);
  openByTap();
  click(std::string(kPanel) + "Actions/btnDungVang");
  EXPECT_EQ(g.amount(Items::Coin), 1);
  EXPECT_GT(plot()->time, 0);
  EXPECT_TRUE(shown());
  EXPECT_EQ(g.text("thongBao"), QVRLanguage::mmmTranslation("Notenoughcoin"));
}

TEST_F(DialogXemTimeTest, AWatchedVideoFinishesTheCropAndAMissingOneWarns) {
  ASSERT_TRUE(adsMode(g, "noload"));
  openByTap();
  click(std::string(kPanel) + "Actions/btnSkipAd");
  EXPECT_EQ(g.text("thongBao"), QVRLanguage::mmmTranslation("tainrpta")) << "no advert could load";
  EXPECT_GT(plot()->time, 0);

  // The failed try left the dialog open, so the same button can be clicked again once an advert is
  // ready.
  ASSERT_TRUE(adsMode(g, "ready"));
  click(std::string(kPanel) + "Actions/btnSkipAd");
  watchAdvert(g);
  EXPECT_LE(plot()->time, 0);
  EXPECT_FALSE(shown());
  // The balance is still the 50 coins the farm started with: the video is the whole price.
  EXPECT_EQ(g.amount(Items::Coin), 50);
}

TEST_F(DialogXemTimeTest, HumusFromStockFertilisesThePlotOnce) {
  openByTap();
  click(std::string(kPanel) + "Actions/btnPhanBon");
  ASSERT_TRUE(fertiliserShown());
  // Shows the stock against the 1 needed.
  EXPECT_EQ(dialog().txtSlPhanBon->text(), "0/1");
  EXPECT_EQ(dialog().txtNamePhanBon->text(), QVRLanguage::mmmTranslation("Humus"));
  click("DialogXemTime/PhanBon/Panel/btnDungPhanBon");
  EXPECT_EQ(g.text("thongBao"), QVRLanguage::mmmTranslation("notenoughdungfertilizer"));
  EXPECT_FALSE(plot()->fertilised());

  g.store(Loai::spnhamay, kHumus, 1);
  // Read after the humus is stored, so that using it must bring the barn's total down by exactly
  // 1.
  int used = g.pref("succhua");
  click("DialogXemTime/PhanBon/Panel/btnDungPhanBon");
  EXPECT_TRUE(plot()->fertilised());
  EXPECT_EQ(g.count(Loai::spnhamay, kHumus), 0);
  EXPECT_EQ(g.pref("succhua"), used - 1);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(fertiliserShown());

  // Puts humus back in stock, so that the refusal below can only come from the plot being
  // fertilised already.
  g.store(Loai::spnhamay, kHumus, 1);
  openByTap();
  click(std::string(kPanel) + "Actions/btnPhanBon");
  EXPECT_FALSE(fertiliserShown()) << "a fertilised plot takes no second humus";
}

TEST_F(DialogXemTimeTest, DuringTheTutorialOnlyItsTwelfthStepClosesIt) {
  struct Case {
    int step;
    bool closes;
  } cases[] = {{5, false}, {11, false}, {12, true}, {0, true}};
  for (const Case& c : cases) {
    dialog().Open(crop, kPlot);
    // The step is set after opening, so it bears on the closing alone.
    g.player().mmmItemSet(Items::HuongDan, c.step);
    dialog().Close();
    EXPECT_EQ(shown(), !c.closes) << "step " << c.step;
    EXPECT_EQ(onShow(), c.closes ? DialogXemTime::kNobody : kPlot) << "step " << c.step;
    // Step 0 lets Close work again, so a case that was refused does not leave the dialog open for
    // the next one.
    g.player().mmmItemSet(Items::HuongDan, 0);
    dialog().Close();
  }
}

}  // namespace
}  // namespace game::test
