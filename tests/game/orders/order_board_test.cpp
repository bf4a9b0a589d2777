/*
 * Follows orders from the seeded slots through completing, shipping, discarding and skipping the
 * wait. A slot holds the number of an order template, saved under its dh key, and is complete once
 * the barn covers the template's goods. Shipping empties those goods from the barn, hands the
 * reward to the single truck and draws a new template; the reward is paid when the returned truck
 * is collected. Discarding starts a timed wait that ends by itself or for coins. The tests call
 * the slots directly or click through the board, and compare saved values before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/core/ElapsedTime.h"
#include "game/orders/orders_steps.h"
#include "game/storage/GoodsCatalogue.h"

namespace game::test {
namespace {

class OrderBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { untilSettledFarm(g); }
  OrdersGame g;
};

TEST_F(OrderBoardTest, ANewFarmHoldsTheSeededOrdersAndOneActiveSlot) {
  // All eight slots have a saved template from the start, though just the first is active.
  const int seeds[] = {0, 2, 15, 22, 28, 29, 36, 39};
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(g.pref("dh" + std::to_string(slot)), seeds[slot]) << slot;
  EXPECT_EQ(g.pref("sodonhang"), 1);
  EXPECT_TRUE(g.slot(0).node()->activeSelf());
  EXPECT_FALSE(g.slot(1).node()->activeSelf());
  EXPECT_EQ(g.slot(0).iddh, 0);
}

TEST_F(OrderBoardTest, ActiveSlotsFollowTheLevelAndNeverClose) {
  const struct {
    int level, slots;
  } cases[] = {{2, 2}, {4, 3}, {6, 4}, {7, 5}, {9, 6}, {11, 7}, {12, 8}, {30, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    g.setLevel(c.level);
    // The board takes up the new level while frames run, so the slots are read after them.
    g.frames(2);
    EXPECT_EQ(g.pref("sodonhang"), c.slots);
    for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(g.slot(slot).node()->activeSelf(), slot < c.slots) << slot;
  }
  g.setLevel(1);  // a level table read lower never closes a slot
  EXPECT_TRUE(g.slot(7).node()->activeSelf());
}

TEST_F(OrderBoardTest, TheTapOnTheOrderHouseOpensTheBoardAndCloseHidesIt) {
  ASSERT_TRUE(g.run("tap NhaCho")) << g.takeErrors();
  g.wait(0.5);
  EXPECT_EQ(g.query("visible DialogDonHang/0"), "1");
  ASSERT_TRUE(g.run("click DialogDonHang/0/Panel/btnClose")) << g.takeErrors();
  EXPECT_EQ(g.query("visible DialogDonHang/0"), "0");
}

TEST_F(OrderBoardTest, AnOrderIsCompleteExactlyWhenEveryGoodIsCovered) {
  g.setLevel(12);
  g.frames(2);
  DonHang& slot = g.slot(3);  // template 22 asks for three goods
  const mangDonHang& order = g.order(slot.iddh);
  ASSERT_GE(order.item.size(), 2u);
  g.cover(3);
  EXPECT_TRUE(slot.hoanThanh);
  EXPECT_TRUE(slot.tick->activeSelf());
  EXPECT_TRUE(g.board().iconComplete->activeSelf());
  const Item& last = order.item.back();
  // Taking a single unit leaves one good short, so the count of covered goods falls to one less
  // than the order's size: 2 of 3 for a three-good order.
  Inventory::takeGoods(g.prefs(), *Inventory::fromNumber(last.loai), last.idItem, 1);
  g.board().CheckDonHang();
  EXPECT_FALSE(slot.hoanThanh);
  EXPECT_EQ(slot.dem, int(order.item.size()) - 1);
  EXPECT_FALSE(slot.tick->activeSelf());
}

TEST_F(OrderBoardTest, ShippingTakesTheGoodsAtOnceAndDrawsAnOrderNoSlotHolds) {
  g.setLevel(8);
  g.frames(2);
  g.cover(0);
  // Copied before shipping, because the slot then moves on to another template and its number no
  // longer leads to this order.
  const mangDonHang shipped = g.order(g.slot(0).iddh);
  int usedBefore = g.pref("succhua");
  std::set<int> others;
  for (int slot = 1; slot < 6; ++slot) others.insert(g.slot(slot).iddh);
  ASSERT_TRUE(g.run("tap NhaCho"));
  g.wait(0.5);
  ASSERT_TRUE(g.run("click btnShipping")) << g.takeErrors();
  int units = 0;
  for (const Item& good : shipped.item) units += good.soluong;
  EXPECT_EQ(g.pref("succhua"), usedBefore - units);
  EXPECT_TRUE(g.truck().checkHoatDong);
  EXPECT_EQ(g.truck().usd, shipped.usd);
  EXPECT_EQ(g.truck().exp, shipped.exp);
  int drawn = g.slot(0).iddh;
  EXPECT_EQ(g.pref("dh0"), drawn);
  EXPECT_EQ(others.count(drawn), 0u);
  // The number of templates allowed at a level is an exclusive bound, as template numbers start at
  // 0.
  EXPECT_LT(drawn, DataDonHang::mmmGet()->templatesAt(8));
  EXPECT_EQ(g.query("visible DialogDonHang/0"), "0") << "the truck's departure closes the board";
}

TEST_F(OrderBoardTest, ASecondShipmentWaitsForTheTruckAndTheReturnIsPaidWhenCollected) {
  g.cover(0);
  g.slot(0).Ban();
  // The reward is noted while the first order is on the truck, to compare with what is paid when
  // it is collected.
  int shippedUsd = g.truck().usd, shippedExp = g.truck().exp;
  g.cover(0);
  int stock = g.pref("succhua");
  // The order is covered again first, so the refusal can come from the truck alone and not from
  // missing goods.
  g.slot(0).Ban();  // the truck is on the road
  EXPECT_EQ(g.pref("succhua"), stock) << "nothing ships while the truck is away";
  int usd = g.amount(Items::Usd), exp = g.amount(Items::KinhNghiem);
  g.waitForTruck();
  EXPECT_TRUE(g.truck().waitingToBeCollected());
  EXPECT_EQ(g.amount(Items::Usd), usd) << "nothing is paid before the truck is collected";
  g.board().Open();  // opening the board collects the waiting truck
  EXPECT_EQ(g.amount(Items::Usd), usd + shippedUsd);
  EXPECT_EQ(g.amount(Items::KinhNghiem), exp + shippedExp);
  EXPECT_FALSE(g.truck().checkHoatDong);
  g.wait(4);  // the flying icons only show the reward
  EXPECT_EQ(g.amount(Items::Usd), usd + shippedUsd);
}

TEST_F(OrderBoardTest, ShippingWhileTheTruckWaitsShipsNothing) {
  g.cover(0);
  g.slot(0).Ban();
  // Brings the truck back at once. It is then no longer on the road but still uncollected, and
  // that state must block shipping too.
  g.truck().xongnhanh();
  g.cover(0);
  int stock = g.pref("succhua");
  g.slot(0).Ban();
  EXPECT_EQ(g.pref("succhua"), stock);
  EXPECT_TRUE(g.truck().waitingToBeCollected());
}

TEST_F(OrderBoardTest, AnIncompleteOrderIsNotShipped) {
  int stock = g.pref("succhua");
  for (int id = 0; id < 3; ++id) Inventory::takeGoods(g.prefs(), Loai::nongsan, 0, g.count(Loai::nongsan, 0));
  g.board().CheckDonHang();
  ASSERT_FALSE(g.slot(0).hoanThanh);
  g.slot(0).Ban();
  EXPECT_FALSE(g.truck().checkHoatDong);
  EXPECT_LE(g.pref("succhua"), stock);
}

// The wait is counted by the saved stamp, so it goes on while the game is closed, never grows when
// the clock is set back or the year turns, and ends at once when paid for.
TEST_F(OrderBoardTest, ADiscardedSlotWaitsSixMinutesAlsoWhileClosed) {
  // The wait is 360 seconds, of which 100 pass before closing: 200 away leaves 60, 10 away leaves
  // 250, and 300 away would give -40, so the wait is over and 0 is left.
  const struct {
    double closedFor;
    int left;
  } cases[] = {{200, 60}, {300, 0}, {10, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closedFor);
    int before = g.slot(0).iddh;
    g.slot(0).Xoa();
    EXPECT_TRUE(g.slot(0).waiting());
    g.wait(100);
    g.restart(c.closedFor);
    // Frames are turned into seconds at 60 a second and taken off the expected rest, which is held
    // at zero.
    double loading = framesUntilFarm(g) / 60.0;  // the loading scene's seconds count too
    g.frames(1);
    EXPECT_NEAR(g.slot(0).time, std::max(c.left - loading, 0.0), 1.0);
    EXPECT_EQ(g.slot(0).waiting(), c.left > 0);
    if (c.left == 0) {
      EXPECT_NE(g.slot(0).iddh, before);
    }
    g.wait(c.left + 1.5);
    EXPECT_FALSE(g.slot(0).waiting());
    EXPECT_FALSE(g.prefs().hasKey("timedh0"));
  }
}

TEST_F(OrderBoardTest, AWaitAcrossNewYearDoesNotGrow) {
  // Set before the discard, so that the wait's stamp belongs to the old year and the reopening to
  // the new one.
  g.clock().setLocal(2027, 12, 31, 23, 57, 0);
  g.frames(1);
  g.slot(0).Xoa();
  g.wait(100);
  g.restart(200);  // 00:01:20 on the first of January
  double loading = framesUntilFarm(g) / 60.0;
  g.frames(1);
  // 360 - 100 - 200 leaves 60 seconds, less the loading time. A stamp counted from the start of
  // the year would go wrong here if the turn were not handled.
  EXPECT_NEAR(g.slot(0).time, 60 - loading, 1.0);
}

TEST_F(OrderBoardTest, TheSkipCostsFiveCoinsOnceAndBringsTheNextOrder) {
  g.slot(0).Xoa();
  g.wait(2);
  int coins = g.amount(Items::Coin);
  ASSERT_TRUE(g.run("tap NhaCho"));
  g.wait(0.5);
  // The shipping button skips the wait when the slot shown is waiting, and ships when it holds an
  // order.
  ASSERT_TRUE(g.run("click btnShipping")) << g.takeErrors();
  EXPECT_EQ(g.query("visible DialogDonHang/0/Panel/Side/Detail"), "1") << "the new order shows at once";
  EXPECT_FALSE(g.slot(0).waiting());
  EXPECT_FALSE(g.prefs().hasKey("timedh0"));
  ASSERT_TRUE(g.run("click btnShipping")) << g.takeErrors();  // tapped twice within the second
  // Five coins are gone after two clicks, so the second one was not charged as another skip.
  EXPECT_EQ(g.amount(Items::Coin), coins - 5);
}

TEST_F(OrderBoardTest, TheSkipWithoutFiveCoinsChangesNothing) {
  g.slot(0).Xoa();
  // One coin short of the price, the nearest case that must be refused.
  g.player().mmmItemSet(Items::Coin, 4);
  g.slot(0).Ban();
  EXPECT_EQ(g.amount(Items::Coin), 4);
  EXPECT_TRUE(g.slot(0).waiting());
}

TEST_F(OrderBoardTest, TheTutorialFillAddsOnlyTheShortfallThroughTheBarn) {
  g.setLevel(6);
  g.frames(2);
  DonHang& slot = g.slot(3);  // template 22: chicken feed 4, soybean 2, humus 1
  const mangDonHang& order = g.order(slot.iddh);
  const Item& first = order.item[0];
  Loai kind = *Inventory::fromNumber(first.loai);
  // The order's goods are emptied first, so the stock below is exactly what the test puts in.
  for (const Item& good : order.item)
    Inventory::takeGoods(g.prefs(), *Inventory::fromNumber(good.loai), good.idItem,
                         g.count(*Inventory::fromNumber(good.loai), good.idItem));
  g.store(kind, first.idItem, first.soluong + 3);  // a surplus of the first good
  int used = g.pref("succhua");
  int shortfall = 0;
  // Starts at the second good, since the first is in surplus. With 2 soybeans and 1 humus the
  // shortfall is 3.
  for (size_t k = 1; k < order.item.size(); ++k) shortfall += order.item[k].soluong;
  // Set after the stock is arranged: at this tutorial step the completeness check itself fills up
  // the order.
  g.player().mmmItemSet(Items::HuongDan, 14);
  slot.checkHoanThanh();
  EXPECT_TRUE(slot.hoanThanh);
  EXPECT_EQ(g.count(kind, first.idItem), first.soluong + 3) << "stock already there stays";
  EXPECT_EQ(g.pref("succhua"), used + shortfall) << "the barn's fill rises with what was added";
  slot.checkHoanThanh();
  EXPECT_EQ(g.pref("succhua"), used + shortfall) << "a covered order adds nothing more";
}

TEST_F(OrderBoardTest, NewOrdersAskOnlyForGoodsTheBarnStocksAndAllowedAtTheLevel) {
  const int levels[] = {1, 5, 12, 29};
  for (int level : levels) {
    SCOPED_TRACE(level);
    g.setLevel(level);
    g.frames(2);
    int allowed = DataDonHang::mmmGet()->templatesAt(level);
    // A single draw would show just one template, so each level draws sixty times, 240 in all.
    for (int draw = 0; draw < 60; ++draw) {
      g.slot(0).loadDhMoi();
      ASSERT_LT(g.slot(0).iddh, allowed);
      for (const Item& good : g.order(g.slot(0).iddh).item)
        ASSERT_LT(good.idItem, GoodsCatalogue::rowCount(*Inventory::fromNumber(good.loai)));
    }
  }
}

TEST_F(OrderBoardTest, DiscardingIsIgnoredDuringTheTutorial) {
  // The same step at which the fill above works; here it must turn the discard into a call without
  // effect, so the slot keeps its order and no wait begins.
  g.player().mmmItemSet(Items::HuongDan, 14);
  g.slot(0).Xoa();
  EXPECT_FALSE(g.slot(0).waiting());
}

}  // namespace
}  // namespace game::test
