// The farm gate stands in the start land's gap; from level 10 it sells the fence upgrade, which
// changes the gate and every parcel's fence at once and for good.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/build/LandParcelLook.h"
#include "game/build/MoThemODat.h"
#include "game/build/NangCapHangRao.h"
#include "game/build/UpgradeHangRao.h"
#include "game/storage/house_steps.h"

namespace game::test {
namespace {

class FenceUpgrade : public HouseFarm {
 protected:
  NangCapHangRao* gate() { return find<NangCapHangRao>(NangCapHangRao::kNodeName); }
  std::string gateSprite() { return gate()->node()->getComponent<eng::SpriteRenderer>()->sprite(); }
  bool dialogShown() { return UpgradeHangRao::instance && UpgradeHangRao::instance->isShown(); }
  void tapGate() {
    ASSERT_TRUE(g.run(std::string("tap ") + NangCapHangRao::kNodeName)) << g.takeErrors();
    g.frames(1);
  }
  // Every fence segment of every parcel, gaps included, shows the upgraded picture.
  void expectFencesUpgraded(bool upgraded) {
    for (MoThemODat* parcel : MoThemODat::all()) {
      eng::Node* open = parcel->node()->child(land_child::kOpen);
      for (size_t side = 0; side < open->childCount(); ++side) {
        // Sides 0 and 3 take one upgraded picture and the remaining sides take the other, so the
        // wanted name depends on the side's index among the open land's children.
        const std::string& wanted =
            side == 0 || side == 3 ? parcel->hangRaoNangCap1 : parcel->haangRaoNangCap2;
        for (size_t k = 0; k < open->child(side)->childCount(); ++k) {
          std::string sprite = open->child(side)->child(k)->getComponent<eng::SpriteRenderer>()->sprite();
          // One comparison serves both directions: with `upgraded` false, not a single segment may
          // show the new picture.
          EXPECT_EQ(sprite == wanted, upgraded)
              << parcel->node()->name() << " side " << side << " piece " << k;
        }
      }
    }
  }

  void upgradeWith(const char* button, Items currency, int price) {
    // The old fences are checked before paying, so the same check afterwards proves a change.
    // Level 10 is the lowest that gets the offer, and 400 coins and 6000 dollars cover either
    // price.
    expectFencesUpgraded(false);
    player().mmmItemSet(Items::Level, 10);
    player().mmmItemSet(Items::Coin, 400);
    player().mmmItemSet(Items::Usd, 6000);
    int before = amount(currency);
    tapGate();
    g.click(button);
    EXPECT_EQ(amount(currency), before - price);
    EXPECT_EQ(pref("hangrao"), 1);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(gateSprite(), gate()->congNew);
    expectFencesUpgraded(true);

    tapGate();
    EXPECT_FALSE(dialogShown()) << "an upgraded fence offers nothing more";
    // The name is copied before the restart because the gate is then built anew. Its picture must
    // match the one bought earlier, which shows that the upgrade was saved.
    std::string upgradedGate = gate()->congNew;
    g.restart(5);
    untilFarm(g);
    g.frames(2);
    EXPECT_EQ(gateSprite(), upgradedGate);
    expectFencesUpgraded(true);
  }
};

TEST_F(FenceUpgrade, TheGateStandsInTheGapOfTheStartLandsFence) {
  ASSERT_NE(gate(), nullptr);
  // This segment of the start land's fence is switched off: it is not drawn but still has a
  // position, and the gate must stand exactly there.
  eng::Node* gap = scene().find("modat0_0")->find("Open/Side0/1");
  ASSERT_FALSE(gap->activeSelf());
  EXPECT_EQ(gate()->node()->position(), gap->position());
  EXPECT_EQ(gateSprite(), "shape:gate");
}

TEST_F(FenceUpgrade, TheGateOffersTheUpgradeFromLevelTenOnly) {
  // 9 and 10 lie on either side of the limit, and 24 shows that the offer does not end soon after
  // it.
  struct Case {
    int level;
    bool offered;
  } cases[] = {{9, false}, {10, true}, {24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    player().mmmItemSet(Items::Level, c.level);
    tapGate();
    EXPECT_EQ(dialogShown(), c.offered);
    if (dialogShown()) g.click("UpgradeHangRao/dialog/btnClose");
  }
}

TEST_F(FenceUpgrade, ThreeHundredCoinsUpgradeTheGateAndEveryFenceForGood) {
  upgradeWith("UpgradeHangRao/dialog/btnVang", Items::Coin, UpgradeHangRao::kCoinPrice);
}

TEST_F(FenceUpgrade, FiveThousandDollarsUpgradeTheGateAndEveryFenceForGood) {
  upgradeWith("UpgradeHangRao/dialog/btnTien", Items::Usd, UpgradeHangRao::kUsdPrice);
}

TEST_F(FenceUpgrade, WithoutTheMoneyNothingChanges) {
  player().mmmItemSet(Items::Level, 10);
  // Each amount is one short of its price, 299 of 300 coins and 4999 of 5000 dollars, so a
  // comparison that is off by one would sell the upgrade. Both buttons are pressed in one visit,
  // so the dialog must still take a click after the first refusal.
  player().mmmItemSet(Items::Coin, 299);
  player().mmmItemSet(Items::Usd, 4999);
  tapGate();
  g.click("UpgradeHangRao/dialog/btnVang");
  g.click("UpgradeHangRao/dialog/btnTien");
  EXPECT_TRUE(noticed("Notenoughcoin"));
  EXPECT_TRUE(noticed("Notenoughmoney"));
  EXPECT_EQ(amount(Items::Coin), 299);
  EXPECT_EQ(amount(Items::Usd), 4999);
  EXPECT_EQ(pref("hangrao"), 0);
  EXPECT_EQ(gateSprite(), "shape:gate");
  expectFencesUpgraded(false);
}

}  // namespace
}  // namespace game::test
