/*
 * Drives the planting dialog on a running crop farm: a test sets the player's level, money or
 * tutorial step, taps a plot, clicks cards and the plant button by scene path, then checks the
 * plot, the balance and the visible panels. A card, a catalogue row and a plot's idCay share one
 * crop index, so card(2) stands for cropRows()[2]. Prices are checked as differences, so the
 * balance has to be read before the click that spends it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/crops/DialogTrongNongSan.h"
#include "game/crops/crop_steps.h"

namespace game::test {
namespace {

constexpr const char* kCards = "DialogTrongNongSan/Seeds/List/Content/HatGiong";
constexpr const char* kPlant = "DialogTrongNongSan/Detail/btnTrong";
constexpr const char* kDetail = "DialogTrongNongSan/Detail";

class PlantingDialogTest : public CropFarm {
 protected:
  DialogTrongNongSan& dialog() { return *DialogTrongNongSan::instance; }
  std::string card(int j) { return kCards + std::to_string(j); }
  std::string seedPicture(int j) {
    return g.scene().findPath(card(j) + "/Seed")->getComponent<eng::Image>()->sprite();
  }
  // The first crop a level-1 player may not plant.
  int firstLockedCrop() {
    // Gives the lowest index that is still locked. The caller rejects both -1, when no crop is
    // locked, and 0, because it plants crop 0 afterwards.
    for (size_t j = 0; j < cropRows().size(); ++j)
      if (cropRows()[j].capmo > 1) return int(j);
    return -1;
  }
};

TEST_F(PlantingDialogTest, TappingAnEmptyPlotOpensItAndPlantTakesTheSeedPrice) {
  player().mmmItemSet(Items::Level, 1);
  tap();
  ASSERT_TRUE(g.visible(kPlant));
  // The HUD buttons are hidden by scaling them to 0, so the test reads the scale; after planting
  // it must be back at 1.
  for (eng::Node* button : Manager::instance->hud.mangButtonOff)
    EXPECT_EQ(button->localScale().x, 0) << button->name();
  int usd = amount(Items::Usd);
  g.click(kPlant);
  EXPECT_EQ(usd - amount(Items::Usd), cropRows()[0].giamua);
  EXPECT_TRUE(plot()->checkTrong);
  EXPECT_EQ(plot()->idCay, 0);
  EXPECT_FALSE(g.visible(kDetail));
  for (eng::Node* button : Manager::instance->hud.mangButtonOff)
    EXPECT_EQ(button->localScale().x, 1) << button->name();
}

TEST_F(PlantingDialogTest, ALockedCropShowsItsPadlockAndCannotBePlanted) {
  player().mmmItemSet(Items::Level, 1);
  int locked = firstLockedCrop();
  ASSERT_GT(locked, 0);
  const NongSan& crop = cropRows()[size_t(locked)];
  int usd = amount(Items::Usd);
  // Goes straight to the plot and around the dialog, so the level rule has to hold in the plot's
  // own operation too.
  send("trongCay", locked);
  EXPECT_FALSE(plot()->checkTrong) << "not even when sent by name";
  EXPECT_EQ(amount(Items::Usd), usd);

  tap();
  EXPECT_EQ(seedPicture(0), cropRows()[0].iconShop);
  EXPECT_EQ(seedPicture(locked), crop.iconShopLock);
  g.click(card(locked));
  std::string expected = QVRLanguage::mmmTranslation("youneedtoreachlv") + " " + std::to_string(crop.capmo) +
                         " " + QVRLanguage::mmmTranslation("togrow") + " " +
                         QVRLanguage::mmmTranslation(crop.name);
  bool shown = false;
  for (const std::string& text : notices()) shown = shown || text == expected;
  EXPECT_TRUE(shown) << expected;
  EXPECT_EQ(dialog().idCayTrong, 0) << "the selection stays";
  // The click on the locked card left crop 0 selected, so this plants crop 0 and takes its price
  // alone.
  g.click(kPlant);
  EXPECT_EQ(plot()->idCay, 0);
  EXPECT_EQ(usd - amount(Items::Usd), cropRows()[0].giamua);
}

TEST_F(PlantingDialogTest, WithoutEnoughDollarsNothingIsPlantedAndTheDialogCloses) {
  // One dollar below the price is the largest balance that must still be refused.
  setMoney(cropRows()[0].giamua - 1, 0);
  tap();
  g.click(card(0));
  g.click(kPlant);
  EXPECT_TRUE(noticeShown("Notenoughmoney"));
  EXPECT_FALSE(plot()->checkTrong);
  EXPECT_EQ(amount(Items::Usd), cropRows()[0].giamua - 1);
  EXPECT_FALSE(g.visible(kDetail));
  EXPECT_TRUE(childShown(plot_child::kIdle));
}

TEST_F(PlantingDialogTest, DuringTheTutorialCloseLeavesThePanelsUp) {
  player().mmmItemSet(Items::HuongDan, 9);
  ASSERT_TRUE(g.run(std::string("send DialogTrongNongSan HienDialogTrongNongSan ") + kPlot));
  dialog().Close();
  EXPECT_TRUE(g.visible(kDetail));
  // Unlike Close, dong hides the panels at this tutorial step as well.
  dialog().dong();
  EXPECT_FALSE(g.visible(kDetail));
}

class TwoPlotsTest : public PlantingDialogTest {
 protected:
  void SetUp() override { openFarm(2); }
};

TEST_F(TwoPlotsTest, TheNextPlotPreselectsTheLastCropWithItsStockAndYield) {
  constexpr int kCrop = 2;
  const NongSan& crop = cropRows()[kCrop];
  prefs().setInt("slnongsan2", 7);
  // The barn's used total rises by the same 7 as the crop's stock, so the two saved numbers stay
  // in agreement.
  prefs().setInt("succhua", prefs().getInt("succhua") + 7);
  prefs().setInt("succhuamax", 200);
  // Level 3 adds 2 to the crop's yield, which is the number the dialog has to show below.
  prefs().setInt(std::string("lv") + kSecondPlot, 3);
  tap();
  g.click(card(kCrop));
  g.click(kPlant);
  ASSERT_EQ(plot()->idCay, kCrop);

  tap(kSecondPlot);
  EXPECT_EQ(dialog().idCayTrong, kCrop);
  EXPECT_EQ(dialog().tenOB, kSecondPlot);
  EXPECT_EQ(g.query(std::string("text ") + kDetail + "/txtNameandAmount"),
            QVRLanguage::mmmTranslation(crop.name) + " ( 7/200 )");
  EXPECT_EQ(g.query(std::string("text ") + kDetail + "/Stats/SanLuong/Text"),
            std::to_string(crop.sanluong + 2));
  g.click(kPlant);
  EXPECT_EQ(plot(kSecondPlot)->idCay, kCrop);
}

}  // namespace
}  // namespace game::test
