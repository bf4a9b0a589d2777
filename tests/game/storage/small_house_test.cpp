/*
 * Takes small houses through purchase, construction, tap, upgrade and demolition, and checks the
 * player's amounts, the prefs, the grid and the visible child of the house at each stage. The
 * helpers stop at different stages: buyHouse leaves the house in hand, placeHouse confirms it and
 * starts the construction, and builtHouse gives a finished one. Workers are the thread through the
 * tests: a placement and an upgrade give them, and a demolition takes them back or is refused.
 * Prices and times are read from the table row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/build/DataCongTrinh.h"
#include "game/storage/Detail.h"
#include "game/storage/SmallHouse.h"
#include "game/storage/house_steps.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/DialogTimeXay.h"

namespace game::test {
namespace {

namespace child = placeable_child;

const CongTrinh& houseRow() {
  return DataCongTrinh::mmmGet()->data[DataCongTrinh::kSmallHouse];
}

// Names the sprite on the Art node under the picture child, which is how the tests tell a plain
// house from an upgraded one.
std::string pictureOfHouse(SmallHouse& house) {
  return house.node()->child(child::kPicture)->find("Art")->getComponent<eng::SpriteRenderer>()->sprite();
}

using SmallHouseTest = HouseFarm;

TEST_F(SmallHouseTest, TheFirstPlacementPaysInTheChosenCurrencyAndGivesEightWorkers) {
  struct Case {
    bool usd;
    int usdLeft, coinLeft;
  } cases[] = {{true, 1000 - houseRow().giamuausd, 50}, {false, 1000, 50 - houseRow().giamuacoin}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usd ? "dollars" : "coins");
    // Both currencies are set again for each case, so a case sees only its own payment and the
    // other currency must stay whole.
    player().mmmItemSet(Items::Usd, 1000);
    player().mmmItemSet(Items::Coin, 50);
    int workers = amount(Items::Congnhan);
    // Each house needs its own name and ground: congtrinh10 stands at x 8 and congtrinh11 at x 11.
    std::string name = "congtrinh1" + std::to_string(n);
    SmallHouse* house = placeHouse(name, 8 + 3 * n, 3, c.usd);
    ++n;
    EXPECT_EQ(amount(Items::Congnhan), workers + SmallHouse::kWorkersOnPlacement);
    EXPECT_EQ(amount(Items::Usd), c.usdLeft);
    EXPECT_EQ(amount(Items::Coin), c.coinLeft);
    // n was raised just above, so it is now the number of houses placed so far: 1, then 2.
    EXPECT_EQ(pref("slcongtrinh1"), n);
    EXPECT_EQ(pref("lv" + name), 1);
    EXPECT_EQ(pref("lvupgrade" + name), 1);
    EXPECT_EQ(pref("quay" + name), 1);
    EXPECT_TRUE(house->checkXayDung) << "the construction starts";
    EXPECT_TRUE(childShown(*house, child::kScaffold));
  }
  g.wait(3);
  // The wait gives a delayed reward time to arrive before its absence is checked.
  EXPECT_EQ(amount(Items::Level), 1);
  EXPECT_EQ(player().mmmItemGetAmount(Items::KinhNghiem), 0) << "a house gives no experience";
}

TEST_F(SmallHouseTest, TheShopsHouseCardBuysAHouseToPlace) {
  g.click("btnShop");
  g.click("house");
  EXPECT_EQ(g.query("visible house/Lock"), "0");
  g.click("btnBuyUsd");
  SmallHouse* house = find<SmallHouse>("congtrinh10");
  ASSERT_NE(house, nullptr);
  EXPECT_TRUE(house->checkDiChuyen);
  // The currency picked on the card stays with the house, as the payment comes only when the
  // placement is confirmed.
  EXPECT_TRUE(house->usd);
  EXPECT_TRUE(DialogMove::isOpen);
}

TEST_F(SmallHouseTest, CancellingAHouseBeforeConfirmingChangesNothing) {
  int workers = amount(Items::Congnhan);
  // The house is still in hand here, so No has to undo the purchase with nothing paid, counted or
  // occupied.
  buyHouse("congtrinh10", 8, 3);
  g.click("DialogDiChuyen/btnNo");
  g.frames(2);
  EXPECT_EQ(scene().find("congtrinh10"), nullptr);
  EXPECT_EQ(amount(Items::Congnhan), workers);
  EXPECT_EQ(amount(Items::Usd), 1000);
  EXPECT_EQ(pref("slcongtrinh1"), 0);
  EXPECT_FALSE(occupied(8, 3));
}

TEST_F(SmallHouseTest, TheConstructionLastsTheRowTimeEvenInTheTutorial) {
  player().mmmItemSet(Items::HuongDan, 18);
  SmallHouse* house = placeHouse("congtrinh10", 8, 3);
  // The two waits lie on either side of the end: the scaffold must still stand 1.5 s before it and
  // be gone about 0.5 s after it.
  g.wait(houseRow().timexay - 1.5);
  EXPECT_TRUE(childShown(*house, child::kScaffold));
  g.wait(2);
  EXPECT_FALSE(childShown(*house, child::kScaffold));
  EXPECT_TRUE(childShown(*house, child::kDone));
}

TEST_F(SmallHouseTest, AHouseUnderConstructionShowsItsTimeLeftWhenTapped) {
  placeHouse("congtrinh10", 8, 3);
  // The extra half second keeps the check away from the moment the seconds change: ten whole
  // seconds have passed.
  g.wait(10.5);
  ASSERT_TRUE(g.run("tap congtrinh10"));
  EXPECT_EQ(prefs().getString(DialogTimeXay::kShowKey), "congtrinh10");
  int left = houseRow().timexay - 10;
  // Minutes and seconds are written without padding: 65 seconds left would read 1:5, not 1:05.
  EXPECT_EQ(DialogTimeXay::instance->txtTime->text(),
            std::to_string(left / 60) + ":" + std::to_string(left % 60));
  EXPECT_FALSE(Detail::instance->isShown());
}

TEST_F(SmallHouseTest, QuittingDuringTheConstructionBringsTheHouseBackFinished) {
  placeHouse("congtrinh10", 8, 3);
  // Read after the placement has given its workers, so a second gift on loading would show as a
  // difference.
  int workers = amount(Items::Congnhan);
  g.wait(5);
  g.restart(3);
  untilFarm(g);
  g.frames(2);
  SmallHouse* house = find<SmallHouse>("congtrinh10");
  ASSERT_NE(house, nullptr);
  // Only 5 s of the construction were played, yet the loaded house is finished: it does not resume
  // the building time.
  EXPECT_FALSE(house->checkXayDung);
  EXPECT_TRUE(childShown(*house, child::kPicture));
  EXPECT_FALSE(childShown(*house, child::kScaffold));
  EXPECT_EQ(amount(Items::Congnhan), workers) << "the workers were given once, at the placement";
  EXPECT_TRUE(occupied(8, 3));
}

TEST_F(SmallHouseTest, ATapShowsTheHouseWithItsLevelAndTheUpgradeButton) {
  builtHouse("congtrinh10", 8, 3);
  ASSERT_TRUE(g.run("tap congtrinh10"));
  ASSERT_TRUE(Detail::instance->isShown());
  EXPECT_EQ(g.query("text Detail/Card/txtName"), QVRLanguage::mmmTranslation("Simple house"));
  EXPECT_EQ(g.query("text Detail/Card/Level/txtLevel"), QVRLanguage::mmmTranslation("level") + " 1");
  EXPECT_EQ(g.query("visible Detail/Card/btnUpgrade"), "1");
  // The tap also prepares the upgrade dialog with this house's name and the kind of gain, before
  // the upgrade button is pressed.
  EXPECT_EQ(DialogUpgrade::instance->tenOb, "congtrinh10");
  EXPECT_EQ(DialogUpgrade::instance->loai1, DialogUpgrade::Loaitang::tangcongnhan);
}

TEST_F(SmallHouseTest, AnUpgradeTakesOneWorkerGivesFourAndShowsTheBiggerHouseWhenBuilt) {
  SmallHouse* house = builtHouse("congtrinh10", 8, 3);
  std::string plain = pictureOfHouse(*house);
  int workers = amount(Items::Congnhan);
  upgradeHouse(*house);
  // One worker is spent and four are given, so the count rises by 3.
  EXPECT_EQ(amount(Items::Congnhan), workers + SmallHouse::kWorkersPerUpgrade - 1);
  EXPECT_EQ(pref("lvcongtrinh10"), 2);
  EXPECT_EQ(pref("lvupgradecongtrinh10"), 6);
  EXPECT_FALSE(childShown(*house, child::kPicture)) << "rebuilding";
  finishBuilding(*house);
  EXPECT_TRUE(childShown(*house, child::kPicture));
  EXPECT_EQ(pictureOfHouse(*house), house->nhaCap2);
  // Without this, a house that looked the same from the start would pass the check above.
  EXPECT_NE(plain, house->nhaCap2);

  // Copied before the restart, because the house pointer belongs to the scene that the restart
  // replaces.
  std::string upgraded = house->nhaCap2;
  g.restart(2);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(pictureOfHouse(*find<SmallHouse>("congtrinh10")), upgraded) << "kept after a restart";
}

// The confirmation promises lv + 7 workers; the check and the taking use the same number.
TEST_F(SmallHouseTest, DemolitionTakesTheWorkersItsConfirmationShows) {
  // The need is level + 7: 8 workers at level 1 and 9 at level 2. For each level one case has
  // exactly enough and one is a worker short, and the last shows that only 9 of 20 are taken,
  // which leaves 11.
  struct Case {
    int level, workers;
    bool demolished;
    int workersLeft;
  } cases[] = {{1, 8, true, 0}, {1, 7, false, 7}, {2, 9, true, 0}, {2, 8, false, 8}, {2, 20, true, 11}};
  // The five cases stand at x 8, 8, 11, 11 and 14.
  int n = 0, cell = 8;  // a house left standing moves the next one along
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.workers) + " workers");
    std::string name = "congtrinh1" + std::to_string(n++);
    SmallHouse* house = builtHouse(name, cell, 3);
    // The level is written to the prefs alone, so the dialog and the taking must both read it
    // there. The workers are set after the building, which has given some of its own.
    prefs().setInt("lv" + name, c.level);
    player().mmmItemSet(Items::Congnhan, c.workers);
    player().mmmItemSet(Items::Usd, 1000);
    pickUp(*house);
    release(pictureOf(*house));
    g.click("DialogDiChuyen/btnDelete");
    ASSERT_TRUE(DialogPhaHuy::instance->isShown());
    EXPECT_EQ(DialogPhaHuy::instance->txtcongNhan->text(), "-" + std::to_string(c.level + 7));
    EXPECT_EQ(DialogPhaHuy::instance->txtmoney->text(), "+" + std::to_string(houseRow().giamuausd - 10));
    // Notices from building and picking up must not count as the answer to the click on Yes.
    notices.clear();
    g.click("DialogPhaHuy/Panel/btnYes");
    g.frames(2);
    EXPECT_EQ(scene().find(name) == nullptr, c.demolished);
    EXPECT_EQ(amount(Items::Congnhan), c.workersLeft);
    EXPECT_EQ(noticed("Notenoughworker"), !c.demolished);
    EXPECT_EQ(amount(Items::Usd), c.demolished ? 1000 + houseRow().giamuausd - 10 : 1000);
    EXPECT_EQ(prefs().hasKey("x" + name), !c.demolished);
    if (c.demolished) {
      EXPECT_FALSE(occupied(cell, 3));
      continue;
    }
    // A refusal leaves the confirmation and the move open, and both must be closed before the next
    // house can be built.
    g.click("DialogPhaHuy/Panel/btnNo");
    g.click("DialogDiChuyen/btnNo");
    EXPECT_FALSE(DialogMove::isOpen);
    EXPECT_TRUE(occupied(cell, 3)) << "the house stands where it stood";
    cell += 3;
  }
}

}  // namespace
}  // namespace game::test
