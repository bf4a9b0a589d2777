/*
 * Checks the upgrade dialog on a running farm: what it shows for a plot, a house and the barn,
 * what a payment changes, and when it is refused. A test chooses an object by its node name, opens
 * the dialog and presses a button, then reads the player's amounts and saved values such as "lv"
 * plus that name. The choice is kept in the single dialog instance, so it must be made before
 * opening. Some tests write levels straight into the saved values to reach a state without paying
 * for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DialogUpgrade.h"
#include "game/crops/Odat.h"
#include "game/storage/Barn.h"
#include "game/storage/DialogKho.h"
#include "game/storage/house_steps.h"
#include "game/world/DialogPhaHuy.h"

namespace game::test {
namespace {

class UpgradeTest : public HouseFarm {
 protected:
  void SetUp() override {
    HouseFarm::SetUp();
    player().mmmItemSet(Items::Level, 20);
    player().mmmItemSet(Items::Usd, 5000);
    player().mmmItemSet(Items::Coin, 200);
    g.frames(1);
  }
  DialogUpgrade& dialog() { return *DialogUpgrade::instance; }
  // Builds a plot without going through the shop: the object is created by hand, put into move
  // mode by BeginMove, sent checkTrung and checkUsd, and confirmed a frame later with the button.
  // finishBuilding then ends the construction, so the caller gets a plot that can be planted at
  // once.
  Odat* builtPlot(const std::string& name, int i, int j) {
    eng::Node* made =
        instantiateAt(Odat::kKind, scene(), nullptr, name, cornerOf(i, j) + eng::Vec3{0, 0, -4});
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", true);
    g.frames(1);
    g.click("DialogDiChuyen/btnYes");
    Odat* plot = made->getComponent<Odat>();
    finishBuilding(*plot);
    return plot;
  }
  void openFor(const std::string& name) {
    dialog().Chon(name);
    dialog().Open();
    g.frames(1);
  }
  std::string shown(eng::Text* text) { return text->text(); }
  Barn& barn() { return *find<Barn>(Barn::kName); }
  const CongTrinh& building(int id) { return DataCongTrinh::mmmGet()->data[size_t(id)]; }
};

TEST_F(UpgradeTest, PricesAndTimeFollowTheObjectsRowAndLevel) {
  builtPlot("congtrinh00", 8, 3);
  builtHouse("congtrinh10", 11, 3);
  const CongTrinh& plot = building(DataCongTrinh::kOdat);
  const CongTrinh& house = building(DataCongTrinh::kSmallHouse);
  // The price rises with the present level, by 2 coins and 10 dollars a level on top of a base:
  // the plot at level 3 costs its base plus 6 coins and 30 dollars. The barn's figures fit a base
  // of 10 and 200, so level 3 gives 10 + 6 = 16 coins and 200 + 30 = 230 dollars. The plot's time
  // is the same at levels 1 and 3.
  struct Case {
    const char* name;
    int level;
    int coin, usd;
    std::string time;
    eng::Node* DialogUpgrade::*label;
  } cases[] = {
      {"congtrinh00", 1, plot.giamuacoin + 2, plot.giamuausd + 10, "0:10", &DialogUpgrade::tangsl},
      {"congtrinh00", 3, plot.giamuacoin + 6, plot.giamuausd + 30, "0:10", &DialogUpgrade::tangsl},
      {"NhaKho", 3, 16, 230, "1:00", &DialogUpgrade::tangkho},
      {"congtrinh10", 2, house.giamuacoin + 4, house.giamuausd + 20, "0:30", &DialogUpgrade::tangcongnhan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
    prefs().setInt(std::string("lv") + c.name, c.level);
    openFor(c.name);
    ASSERT_TRUE(upgradeShown());
    EXPECT_EQ(shown(dialog().txtCoin), std::to_string(c.coin));
    EXPECT_EQ(shown(dialog().txtUsd), std::to_string(c.usd));
    EXPECT_EQ(shown(dialog().txtTime), c.time);
    EXPECT_EQ(shown(dialog().txtLevel1),
              QVRLanguage::mmmTranslation("level") + " " + std::to_string(c.level));
    EXPECT_EQ(shown(dialog().txtLevel2),
              QVRLanguage::mmmTranslation("level") + " " + std::to_string(c.level + 1));
    EXPECT_EQ(shown(dialog().txtWorker), std::to_string(amount(Items::Congnhan)) + "/1");
    EXPECT_EQ(shown(dialog().txtExp), "5");
    // Pointers to members let one loop visit the four effect labels. Only the case's own may be
    // active, so a label left on from the object before is caught.
    for (eng::Node* DialogUpgrade::*label : {&DialogUpgrade::tangsl, &DialogUpgrade::giamTime,
                                             &DialogUpgrade::tangkho, &DialogUpgrade::tangcongnhan})
      EXPECT_EQ((dialog().*label)->activeSelf(), label == c.label);
    dialog().CLose();
  }
}

TEST_F(UpgradeTest, AnUpgradeRaisesThePlotsYieldAtTheDialogsDollarPrice) {
  Odat* plot = builtPlot("congtrinh00", 8, 3);
  // The crop is planted before the upgrade, so the test also shows that the yield of a plot
  // already in use rises by 1 without replanting.
  plot->trongCay(0);
  g.wait(4);  // the placement's experience has arrived
  int yield = plot->sanLuong(), exp = amount(Items::KinhNghiem);
  int usd = amount(Items::Usd), workers = amount(Items::Congnhan);
  ASSERT_TRUE(g.run("tap congtrinh00"));
  openFor("congtrinh00");
  int price = dialog().usd;
  g.click("DialogUpgrade/dialog/btnUsd");
  EXPECT_FALSE(upgradeShown());
  EXPECT_EQ(amount(Items::Usd), usd - price);
  EXPECT_EQ(amount(Items::Congnhan), workers - 1);
  EXPECT_EQ(pref("lvcongtrinh00"), 2);
  EXPECT_EQ(plot->sanLuong(), yield + 1);
  g.wait(4);
  EXPECT_EQ(amount(Items::KinhNghiem), exp + 5) << "once the experience icon has flown";
}

TEST_F(UpgradeTest, AnUpgradeRaisesTheBarnsCapacityAtTheDialogsCoinPrice) {
  int coin = amount(Items::Coin);
  ASSERT_TRUE(g.run("tap NhaKho"));
  ASSERT_TRUE(DialogKho::instance->isOpen());
  g.click("DialogKho/Window/Panel/Capacity/btnUpgrade");
  ASSERT_TRUE(upgradeShown());
  EXPECT_EQ(shown(dialog().txtCoin), "12");
  g.click("DialogUpgrade/dialog/btnCoin");
  EXPECT_EQ(amount(Items::Coin), coin - 12);
  EXPECT_EQ(pref("succhuamax"), 400);
  EXPECT_EQ(pref("lvNhaKho"), 2);
}

TEST_F(UpgradeTest, TheFifthLevelIsTheLast) {
  builtHouse("congtrinh10", 8, 3);
  prefs().setInt("lvcongtrinh10", 5);
  openFor("congtrinh10");
  EXPECT_FALSE(upgradeShown());
  EXPECT_TRUE(noticed("tbhreathighestlevel"));
  int usd = amount(Items::Usd);
  // The payment is called directly, since the dialog did not open and has no button to press. It
  // must refuse the fifth level by itself.
  dialog().nangCapBangUsd();  // a press that was already on its way
  EXPECT_EQ(amount(Items::Usd), usd);
  EXPECT_EQ(pref("lvcongtrinh10"), 5);
}

TEST_F(UpgradeTest, BelowTheNeededLevelTheButtonsAreLockedAndSayWhy) {
  builtHouse("congtrinh10", 8, 3);
  // The needed level is read from this key. 21 is one above the player's 20, the smallest possible
  // shortfall.
  prefs().setInt("lvupgradecongtrinh10", 21);
  openFor("congtrinh10");
  ASSERT_TRUE(upgradeShown());
  EXPECT_TRUE(dialog().available->activeSelf());
  EXPECT_EQ(shown(dialog().txtLevelNeed), QVRLanguage::mmmTranslation("youneedtoreachlv") + " 21");
  EXPECT_FALSE(dialog().btnUsd->interactable());
  EXPECT_FALSE(dialog().btnCoin->interactable());
  g.click("DialogUpgrade/dialog/available");
  EXPECT_TRUE(noticed("ycnupgradeatthismoment"));
  EXPECT_EQ(pref("lvcongtrinh10"), 1);
}

TEST_F(UpgradeTest, WithoutAFreeWorkerNothingIsPaidOrSent) {
  builtHouse("congtrinh10", 8, 3);
  player().mmmItemSet(Items::Congnhan, 0);
  int usd = amount(Items::Usd), coin = amount(Items::Coin);
  for (const char* button : {"DialogUpgrade/dialog/btnUsd", "DialogUpgrade/dialog/btnCoin"}) {
    SCOPED_TRACE(button);
    notices.clear();
    openFor("congtrinh10");
    g.click(button);
    EXPECT_TRUE(noticed("Notenoughworker"));
    EXPECT_TRUE(upgradeShown());
    EXPECT_EQ(amount(Items::Usd), usd);
    EXPECT_EQ(amount(Items::Coin), coin);
    EXPECT_EQ(pref("lvcongtrinh10"), 1);
  }
}

// The warehouse upgrades the barn even when the last object chosen was another, now demolished.
TEST_F(UpgradeTest, TheWarehouseUpgradeAfterADemolitionUpgradesTheBarnAndNothingElse) {
  SmallHouse* house = builtHouse("congtrinh10", 8, 3);
  ASSERT_TRUE(g.run("tap congtrinh10"));
  g.click("Detail/Card/btnClose");
  // The house must still be the dialog's choice at this point, or the test would not show that the
  // warehouse replaces an old choice.
  ASSERT_EQ(dialog().tenOb, "congtrinh10");
  pickUp(*house);
  release(pictureOf(*house));
  g.click("DialogDiChuyen/btnDelete");
  g.click("DialogPhaHuy/Panel/btnYes");
  g.frames(2);
  ASSERT_EQ(scene().find("congtrinh10"), nullptr);

  int usd = amount(Items::Usd);
  g.click("btnKho");
  g.click("DialogKho/Window/Panel/Capacity/btnUpgrade");
  ASSERT_TRUE(upgradeShown());
  EXPECT_EQ(dialog().tenOb, Barn::kName);
  g.click("DialogUpgrade/dialog/btnUsd");
  // 210 is the barn's dollar price at level 1, 200 plus 10.
  EXPECT_EQ(amount(Items::Usd), usd - 210);
  EXPECT_EQ(pref("lvNhaKho"), 2);
  EXPECT_EQ(pref("succhuamax"), 400);
  EXPECT_EQ(pref("lvcongtrinh10"), 1) << "the demolished house is left alone";
}

// A payment checks its object again: a barn already rebuilding is not upgraded a second time.
TEST_F(UpgradeTest, PayingForAnObjectThatIsRebuildingOrGoneIsRefused) {
  // The case that leaves the barn rebuilding comes last, so both cases open the dialog on an idle
  // barn. The first swaps the chosen name for one that no object has, as if the object had gone
  // while the dialog was open.
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
  } cases[] = {
      {"the object was removed", [this] { dialog().tenOb = "congtrinh19"; }},
      {"the barn started rebuilding", [this] { barn().nangCap(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openFor(Barn::kName);
    ASSERT_TRUE(upgradeShown());
    int usd = amount(Items::Usd), capacity = pref("succhuamax"), level = pref("lvNhaKho");
    c.meanwhile();
    // nangCap() may raise the capacity and the level itself, so both are read again after it. The
    // payment must leave these values unchanged, and the bounds below leave room for one upgrade
    // only.
    int capacityMeanwhile = pref("succhuamax"), levelMeanwhile = pref("lvNhaKho");
    notices.clear();
    g.click("DialogUpgrade/dialog/btnUsd");
    EXPECT_TRUE(noticed("ycnupgradeatthismoment"));
    EXPECT_EQ(amount(Items::Usd), usd);
    EXPECT_EQ(pref("succhuamax"), capacityMeanwhile);
    EXPECT_EQ(pref("lvNhaKho"), levelMeanwhile);
    EXPECT_LE(pref("succhuamax"), capacity + Barn::kCapacityPerUpgrade);
    EXPECT_LE(pref("lvNhaKho"), level + 1);
    EXPECT_FALSE(upgradeShown());
  }
}

}  // namespace
}  // namespace game::test
