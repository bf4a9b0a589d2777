/*
 * Follows one paid order from dispatch to collection, over uninterrupted trips and across
 * restarts. The setup stocks the goods for slot 0 and sends its order, so each test begins with
 * the truck on the road. Arrival only makes the payment available: money changes when the truck is
 * collected, and a second collection must add nothing.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/orders/XeVang.h"
#include "game/orders/orders_steps.h"

namespace game::test {
namespace {

class TruckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    untilSettledFarm(g);
    g.cover(0);
    // Reward and experience are read before the dispatch, since the slot may hold another order
    // afterwards. The balance is also taken first, so a payment made at departure would show up.
    reward = g.order(g.slot(0).iddh).usd;
    exp = g.order(g.slot(0).iddh).exp;
    usd = g.amount(Items::Usd);
    g.slot(0).Ban();
  }
  // Returns the first active of the three pictures, or -1 if none is active, which matches no
  // entry in the expected tables.
  int shownVariant(eng::Node* truck) {
    for (int v = 0; v < 3; ++v)
      if (truck->child(size_t(v))->activeSelf()) return v;
    return -1;
  }
  void restartAfter(double seconds) {
    g.restart(seconds);
    untilFarm(g);
    g.frames(1);
  }

  OrdersGame g;
  int reward = 0, exp = 0, usd = 0;
};

TEST_F(TruckTest, TheTripTakesAsLongAsTheRoadsAreLong) {
  float trip = g.truck().tripLength();
  EXPECT_GT(trip, 30);
  // The two waits bracket the arrival: still travelling at two seconds before the computed length,
  // waiting at one second after it.
  g.wait(trip - 2);
  EXPECT_FALSE(g.truck().waitingToBeCollected());
  g.wait(3);
  EXPECT_TRUE(g.truck().waitingToBeCollected());
  EXPECT_EQ(g.amount(Items::Usd), usd);
}

// The picture turns with the road: by the waypoint each truck heads for.
TEST_F(TruckTest, EachLegShowsItsSpriteVariant) {
  // Entry 0 in both tables is a filler, because the loops start at leg 1, the first waypoint
  // headed for.
  const int outbound[] = {0, 0, 1, 0, 1, 2, 1, 1};
  const int back[] = {0, 0, 1, 0, 2, 0};
  ControlXe& truck = g.truck();
  for (int leg = 1; leg < int(truck.posChuyenHang.size()); ++leg) {
    while (truck.i < leg && truck.chohang) g.frames(1);
    // One more frame lets the picture catch up with the new waypoint.
    g.frames(1);
    EXPECT_EQ(shownVariant(truck.xechohang), outbound[leg]) << "outbound " << leg;
  }
  while (truck.chohang) g.frames(1);
  for (int leg = 1; leg < int(truck.PosCHuyenTien.size()); ++leg) {
    while (truck.j < leg && truck.chotien) g.frames(1);
    // The way back may end while the loop waits for the next leg, and then no moving truck is left
    // to inspect.
    if (!truck.chotien) break;
    g.frames(1);
    EXPECT_EQ(shownVariant(truck.xechotien), back[leg]) << "back " << leg;
  }
}

TEST_F(TruckTest, ARestartOnTheRoadKeepsTheTripAndItsReward) {
  float trip = g.truck().tripLength();
  g.wait(10);
  restartAfter(10);
  EXPECT_TRUE(g.truck().checkHoatDong);
  EXPECT_FALSE(g.truck().waitingToBeCollected());
  EXPECT_EQ(g.truck().usd, reward);
  g.wait(trip - 30);  // 20 s on the road and away, and the loading scene: 6 s to go
  EXPECT_FALSE(g.truck().waitingToBeCollected());
  g.wait(9);
  ASSERT_TRUE(g.truck().waitingToBeCollected());
  g.truck().mmmThuHoachXe();
  EXPECT_EQ(g.amount(Items::Usd), usd + reward);
}

TEST_F(TruckTest, ARestartAfterTheWholeTripFindsTheTruckWaitingAndPaysOnce) {
  restartAfter(g.truck().tripLength() + 5);
  ASSERT_TRUE(g.truck().waitingToBeCollected());
  EXPECT_EQ(g.amount(Items::Usd), usd);
  int kinh = g.amount(Items::KinhNghiem);
  ASSERT_TRUE(g.run("tap XeVang")) << g.takeErrors();
  EXPECT_EQ(g.amount(Items::Usd), usd + reward);
  EXPECT_EQ(g.amount(Items::KinhNghiem), kinh + exp);
  // Both ways of collecting are tried again on the emptied truck, and the restart then shows that
  // the payment was not saved as still due.
  g.truck().mmmThuHoachXe();
  XeVang::mIns->mmmCollect();
  restartAfter(1);
  EXPECT_EQ(g.amount(Items::Usd), usd + reward) << "collected once, paid once";
  EXPECT_FALSE(g.truck().checkHoatDong);
  EXPECT_TRUE(g.truck().xekhong->activeSelf());
}

TEST_F(TruckTest, AnOrderOfCoinsIsPaidInCoins) {
  // The trip begun in the setup is finished and collected first, so its dollars cannot mix with
  // the next load of 0 dollars and 4 coins.
  g.truck().xongnhanh();
  g.truck().mmmThuHoachXe();
  g.truck().batdauVanchuyen();
  g.truck().chatHang(0, 4, 3);
  g.truck().xongnhanh();
  int coins = g.amount(Items::Coin), dollars = g.amount(Items::Usd);
  g.truck().mmmThuHoachXe();
  EXPECT_EQ(g.amount(Items::Coin), coins + 4);
  EXPECT_EQ(g.amount(Items::Usd), dollars);
}

TEST_F(TruckTest, CollectingDuringTheTutorialEndsIt) {
  g.player().mmmItemSet(Items::HuongDan, 20);
  g.truck().xongnhanh();
  g.truck().mmmThuHoachXe();
  g.wait(1.5);
  EXPECT_EQ(g.amount(Items::HuongDan), 0);
}

}  // namespace
}  // namespace game::test
