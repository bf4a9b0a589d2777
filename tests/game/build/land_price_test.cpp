// Buying land: the prices of the purchase dialog, how every purchase raises both of them, the
// allowance that grows by a parcel a level, and the refusals with their notices.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/build/DialogMoROng.h"
#include "game/build/LandSign.h"
#include "game/build/land_steps.h"

namespace game::test {

namespace {

std::string usdText(int price) {
  return std::to_string(price) + " " + tr("Usd");
}
std::string coinText(int price) {
  return std::to_string(price) + " " + tr("Coin");
}

// Parcels next to the start land, buyable in a new farm.
constexpr const char* kBuyable[] = {"modat2_0", "modat2_1", "modat2_2", "modat1_3"};

}  // namespace

class LandPrices : public LandFarm {
 protected:
  void SetUp() override {
    LandFarm::SetUp();
    player().mmmItemSet(Items::Usd, 5000);
    player().mmmItemSet(Items::Coin, 500);
  }
  DialogMoROng& dialog() { return *DialogMoROng::instance; }
};

// The n-th purchase of a game costs 10 n coins or 100 + 150 (n - 1) dollars, whichever paid before.
TEST_F(LandPrices, EveryPurchaseRaisesBothPrices) {
  struct Purchase {
    bool dollars;
    int usd, coins;  // the prices the dialog offers for this purchase
  };
  const Purchase purchases[] = {{true, 100, 10}, {false, 250, 20}, {false, 400, 30}, {true, 550, 40}};
  prefs().setInt("mothemdatmax", 20);
  for (size_t n = 0; n < std::size(purchases); ++n) {
    const Purchase& p = purchases[n];
    SCOPED_TRACE("purchase " + std::to_string(n + 1));
    tap(kBuyable[n]);
    ASSERT_TRUE(shown("DialogMoROng/dialog"));
    EXPECT_EQ(g.text("DialogMoROng/dialog/btnUSD"), usdText(p.usd));
    EXPECT_EQ(g.text("DialogMoROng/dialog/btnCoin"), coinText(p.coins));
    int usd = amount(Items::Usd), coins = amount(Items::Coin);
    g.click(p.dollars ? "DialogMoROng/dialog/btnUSD" : "DialogMoROng/dialog/btnCoin");
    EXPECT_EQ(amount(Items::Usd), usd - (p.dollars ? p.usd : 0));
    EXPECT_EQ(amount(Items::Coin), coins - (p.dollars ? 0 : p.coins));
    EXPECT_EQ(prefs().getInt("mothemdat"), 7 + int(n));
    EXPECT_EQ(parcel(kBuyable[n])->unLock, MoThemODat::kOpening);
    EXPECT_FALSE(shown("DialogMoROng/dialog"));
  }
  EXPECT_EQ(prefs().getInt("giamothemdatusd"), 700);
  EXPECT_EQ(prefs().getInt("giamothemdatcoin"), 50);
}

// A new farm has opened 6 of 7: one purchase, then the lock until the next level.
TEST_F(LandPrices, NewFarmAllowsOnePurchaseThenShowsTheLevelToReach) {
  tap(kFirstParcel);
  EXPECT_EQ(g.text("DialogMoROng/dialog/btnUSD"), usdText(100));
  EXPECT_FALSE(shown("DialogMoROng/dialog/Frame/obLock"));
  EXPECT_EQ(dialog().imgIcon->sprite(), dialog().iconUnLock);
  g.click("DialogMoROng/dialog/btnUSD");
  EXPECT_EQ(amount(Items::Usd), 4900);

  tap("modat2_0");
  EXPECT_EQ(g.text("DialogMoROng/dialog/btnUSD"), usdText(250));
  EXPECT_EQ(g.text("DialogMoROng/dialog/btnCoin"), coinText(20));
  EXPECT_TRUE(shown("DialogMoROng/dialog/Frame/obLock"));
  EXPECT_EQ(dialog().imgIcon->sprite(), dialog().iconLock);
  EXPECT_EQ(g.text("DialogMoROng/dialog/Frame/obLock/txtUnLockLV"), tr("Unlock level") + " 2");
}

// Above the allowance neither currency buys, the notice says why and the dialog stays for a look.
TEST_F(LandPrices, AboveTheAllowanceEveryButtonIsRefused) {
  prefs().setInt("mothemdat", 7);
  for (const char* button : {"DialogMoROng/dialog/btnUSD", "DialogMoROng/dialog/btnCoin"}) {
    SCOPED_TRACE(button);
    notices.clear();
    tap("modat2_0");
    g.click(button);
    EXPECT_EQ(lastNotice(), tr("notenoughlevel"));
    EXPECT_EQ(amount(Items::Usd), 5000);
    EXPECT_EQ(amount(Items::Coin), 500);
    EXPECT_EQ(prefs().getInt("mothemdat"), 7);
    EXPECT_EQ(parcel("modat2_0")->unLock, MoThemODat::kBuyable);
    EXPECT_TRUE(shown("DialogMoROng/dialog"));
  }
}

TEST_F(LandPrices, ALevelUpGrowsTheAllowanceAndTheSignFollows) {
  prefs().setInt("mothemdat", 7);
  lookAt("modat2_0");
  g.frames(1);
  EXPECT_EQ(g.text("modat2_0/Buyable/Price/Board/Text"), "🔒 " + tr("Level") + " 2");
  grid().TangKinhNghiem(amount(Items::KinhNghiemMax));
  g.frames(1);
  EXPECT_EQ(prefs().getInt("mothemdatmax"), 8);
  EXPECT_EQ(prefs().getInt("levelmodat"), 3);
  EXPECT_EQ(g.text("modat2_0/Buyable/Price/Board/Text"), "💵 100");
}

TEST_F(LandPrices, WithoutTheMoneyNothingIsBought) {
  struct Case {
    const char* button;
    Items kind;
    int have;
    const char* notice;
  };
  for (const Case& c : {Case{"DialogMoROng/dialog/btnUSD", Items::Usd, 99, "Notenoughmoney"},
                        Case{"DialogMoROng/dialog/btnCoin", Items::Coin, 9, "Notenoughcoin"}}) {
    SCOPED_TRACE(c.button);
    player().mmmItemSet(c.kind, c.have);
    tap(kFirstParcel);
    g.click(c.button);
    EXPECT_EQ(lastNotice(), tr(c.notice));
    EXPECT_EQ(amount(c.kind), c.have);
    EXPECT_EQ(prefs().getInt("mothemdat"), 6);
    EXPECT_EQ(prefs().getInt("giamothemdatusd"), 100);
    EXPECT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kBuyable);
  }
}

// The tutorial buys its parcel with dollars; the coin button keeps still meanwhile.
TEST_F(LandPrices, TheCoinButtonIsRefusedDuringTheTutorial) {
  DialogMoROng::instance->Open(kFirstParcel);
  player().mmmItemSet(Items::HuongDan, 3);
  notices.clear();
  DialogMoROng::instance->btnCoin();
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(amount(Items::Coin), 500);
  EXPECT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kBuyable);
}

TEST(LandSignCaption, PriceWhileTheAllowanceHasRoomElseTheLevel) {
  GameHarness g(installLandGame, "US");
  untilFarm(g);
  struct Case {
    int opened, allowance;
    std::string caption;
  };
  for (const Case& c :
       {Case{6, 7, "💵 100"}, Case{7, 7, "🔒 " + tr("Level") + " 2"}, Case{9, 8, "🔒 " + tr("Level") + " 2"}}) {
    g.prefs().setInt("mothemdat", c.opened);
    g.prefs().setInt("mothemdatmax", c.allowance);
    EXPECT_EQ(LandSign::caption(g.prefs()), c.caption);
  }
}

}  // namespace game::test
