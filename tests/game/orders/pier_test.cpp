/*
 * Plays the pier from its lock below level ten to repeated deliveries. Each of the five crates
 * keeps its request in the preferences as a kind, an id and a number of units, so a test can write
 * those keys and have the crate show them. A delivery compares that request with the stock, takes
 * the goods, pays and draws the next request in one call. Tests therefore raise the level first,
 * then set the request and the stock, and only then deliver.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/crops/DataNongSan.h"
#include "game/orders/BenTau.h"
#include "game/orders/ControlTHuyen.h"
#include "game/orders/Thuyen.h"
#include "game/orders/orders_steps.h"
#include "game/world/Manager.h"

namespace game::test {
namespace {

class PierTest : public ::testing::Test {
 protected:
  void SetUp() override { untilSettledFarm(g); }

  // Levels the player up to level by experience, as play does, and closes each level-up dialog.
  void levelUpTo(int level) {
    // Each pass grants the experience maximum of the current level, read again because it may
    // change with the level. The loop ends only if that amount really raises the level.
    while (g.amount(Items::Level) < level) {
      Manager::instance->TangKinhNghiem(g.amount(Items::KinhNghiemMax));
      Manager::instance->dongDialogLenLv();
    }
  }
  BenTau& pier() { return *g.scene().find("BenTau")->getComponent<BenTau>(); }
  Thuyen& crate(int i) { return *ControlTHuyen::instance->crates[size_t(i)]; }
  // Tests that the keys exist, not their values, because 0 is a valid kind.
  bool cargoSeeded() {
    for (int i = 0; i < 5; ++i)
      if (!g.prefs().hasKey("loaihang" + std::to_string(i))) return false;
    return true;
  }
  // Puts a request of units of crop into crate 0.
  void askCrop(int crop, int units) {
    // Kind 0 means crops. The preferences must be written before Show, which takes the request
    // from them.
    g.prefs().setInt("loaihang0", 0);
    g.prefs().setInt("idhang0", crop);
    g.prefs().setInt("slhang0", units);
    crate(0).Show();
  }
  int cropPrice(int crop) { return DataNongSan::mmmGet()->data[size_t(crop)].giaban; }

  OrdersGame g;
};

TEST_F(PierTest, BelowLevelTenTheBoatsAreHiddenAndATapShowsTheLock) {
  EXPECT_FALSE(pier().unlocked());
  EXPECT_FALSE(cargoSeeded());
  ASSERT_TRUE(g.run("tap BenTau")) << g.takeErrors();
  EXPECT_TRUE(g.noticeShown("Shipping Port\nUnlocks at level 10"));
}

TEST_F(PierTest, ReachingLevelTenUnlocksThePierWithItsNoticeAndFiveRequestsKeptAcrossRestarts) {
  levelUpTo(9);
  EXPECT_FALSE(pier().unlocked());
  levelUpTo(10);
  EXPECT_TRUE(pier().unlocked());
  ASSERT_TRUE(cargoSeeded());
  g.wait(1.1);
  EXPECT_TRUE(g.noticeShown("The pier is unlocked!"));
  std::string before;
  // Only the ids are compared, joined with commas so that 1,12 and 11,2 cannot look alike.
  for (int i = 0; i < 5; ++i) before += std::to_string(g.pref("idhang" + std::to_string(i))) + ",";
  g.restart(5);
  untilFarm(g);
  g.frames(2);
  std::string after;
  for (int i = 0; i < 5; ++i) after += std::to_string(g.pref("idhang" + std::to_string(i))) + ",";
  EXPECT_EQ(after, before);
  EXPECT_TRUE(pier().unlocked());
}

TEST_F(PierTest, AFarmAlreadyPastLevelTenGetsItsBoatsAtStart) {
  // Setting the level directly bypasses the level-up path, so the unlocking has to come from the
  // start of the game after the restart.
  g.player().mmmItemSet(Items::Level, 14);
  g.restart(1);
  untilFarm(g);
  g.frames(2);
  EXPECT_TRUE(pier().unlocked());
  EXPECT_TRUE(cargoSeeded());
}

TEST_F(PierTest, ADeliveryPaysTwiceTheSaleValueAtOnceAndAsksForSomethingNew) {
  levelUpTo(10);
  askCrop(2, 12);
  g.store(Loai::nongsan, 2, 12);
  // The board's check also refreshes the crates, which sets the check flag read next.
  g.board().CheckDonHang();
  EXPECT_TRUE(crate(0).check);
  int usd = g.amount(Items::Usd);
  crate(0).giaoHang();
  EXPECT_EQ(g.amount(Items::Usd), usd + 2 * 12 * cropPrice(2));
  EXPECT_EQ(g.count(Loai::nongsan, 2), 0);
  int units = g.pref("slhang0");
  // The new request may be of a different kind, so the bounds span them all: 10 to 19 for crops,
  // 20 to 29 for kind 1 and 5 to 14 for kind 2.
  EXPECT_GE(units, 5);
  EXPECT_LE(units, 29);
  g.restart(1);  // quitting while the boat loads loses nothing and pays nothing twice
  untilFarm(g);
  g.wait(5);
  EXPECT_EQ(g.amount(Items::Usd), usd + 2 * 12 * cropPrice(2));
}

TEST_F(PierTest, ATapOnTheCrateOrOnItsCardDelivers) {
  levelUpTo(10);
  g.wait(2);
  eng::Vec3 at = crate(1).node()->position();
  Manager::instance->MoveCam(at.x, at.y);
  g.wait(1);
  const struct { float dx, dy; } taps[] = {{0, 0.4f}, {0.95f, 1.5f}};  // the crate, the card's tick
  for (const auto& t : taps) {
    SCOPED_TRACE(t.dy);
    g.prefs().setInt("loaihang1", 0);
    g.prefs().setInt("idhang1", 0);
    g.prefs().setInt("slhang1", 10);
    crate(1).Show();
    // The first tap's delivery starts the cool-down, which would refuse the second tap; clearing
    // the flag lets both places be tried on one crate.
    crate(1).checkgiaoHang = false;
    g.store(Loai::nongsan, 0, 10);
    int usd = g.amount(Items::Usd);
    ASSERT_TRUE(g.run("tapat " + std::to_string(at.x + t.dx) + " " + std::to_string(at.y + t.dy)))
        << g.takeErrors();
    EXPECT_EQ(g.amount(Items::Usd), usd + 2 * 10 * cropPrice(0));
  }
}

TEST_F(PierTest, ARequestTheStockDoesNotCoverIsRefused) {
  levelUpTo(10);
  askCrop(1, 15);
  // Emptying the stock first makes it exactly 14, one short of the 15 requested, whatever the farm
  // started with.
  Inventory::takeGoods(g.prefs(), Loai::nongsan, 1, g.count(Loai::nongsan, 1));
  g.store(Loai::nongsan, 1, 14);
  int usd = g.amount(Items::Usd);
  crate(0).giaoHang();
  EXPECT_TRUE(g.noticeShown("Not enough items!"));
  EXPECT_EQ(g.amount(Items::Usd), usd);
  EXPECT_EQ(g.count(Loai::nongsan, 1), 14);
}

TEST_F(PierTest, ACrateLoadsAgainOnlyAfterItsCoolDown) {
  levelUpTo(10);
  askCrop(0, 10);
  // Forty units cover both deliveries of 10, so a refusal can be due only to the cool-down.
  g.store(Loai::nongsan, 0, 40);
  crate(0).giaoHang();
  g.wait(5);
  // The first delivery drew a new request, so the known one is put back. The refusal leaves it in
  // place, and it is still there for the last attempt.
  askCrop(0, 10);
  int usd = g.amount(Items::Usd);
  crate(0).giaoHang();
  EXPECT_TRUE(g.noticeShown("Please wait a moment!"));
  EXPECT_EQ(g.amount(Items::Usd), usd);
  g.wait(101);
  crate(0).giaoHang();
  EXPECT_GT(g.amount(Items::Usd), usd);
}

TEST_F(PierTest, BoatsAskOnlyForGoodsOfLoadedTablesNeverFactoryGoods) {
  levelUpTo(10);
  // Draws are random, so many are made to give each kind and the ends of its range a chance to
  // appear.
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_TRUE(Thuyen::drawRequest(g.scene(), 3));
    int kind = g.pref("loaihang3");
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 2);
    ASSERT_GT(Catalogues::mmmRowCount(catalogueOfKind(kind)), g.pref("idhang3"));
    int units = g.pref("slhang3"), least = kind == 0 ? 10 : kind == 1 ? 20 : 5;
    ASSERT_GE(units, least);
    ASSERT_LE(units, least + 9);
  }
}

}  // namespace
}  // namespace game::test
