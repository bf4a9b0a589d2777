// The shop's exchange and produce pages through their buttons, as a player would use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/build/ShopPages.h"
#include "game/build/shop_world.h"
#include "game/core/report_listener.h"
#include "game/crops/DataNongSan.h"
#include "game/meta/QVRLanguage.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/DonHang.h"
#include "game/storage/Inventory.h"

namespace game::test {
namespace {

// Opens the shop's other pages and reads their state straight from the behaviours, next to the
// texts on screen. Barn levels and stocks live in the saved preferences, so tests set them there
// and read them back after a purchase.
class ShopPagesTest : public ShopFarm {
 protected:
  // The page has to be visible before a test presses its buttons; a refused tab would otherwise
  // show up only as odd failures later.
  void openTab(const char* tab, const char* page) {
    open();
    g.click(tab);
    ASSERT_EQ(g.query(std::string("visible ") + page), "1");
  }
  ShopBank& bank() { return *find("PageBank")->getComponent<ShopBank>(); }
  ShopNongSan& produce() { return *find("PageNongSan")->getComponent<ShopNongSan>(); }
  // The free room is capacity less used, and it limits both the plus button and the purchase.
  // setBarn(48, 50) leaves room for 2.
  void setBarn(int used, int capacity) {
    g.prefs().setInt("succhua", used);
    g.prefs().setInt("succhuamax", capacity);
  }
  int pref(const std::string& key) { return g.prefs().getInt(key); }
  // Counts presses, not units: a press at the limit changes nothing, so the quantity can end up
  // lower than the number given.
  void plus(int times) {
    for (int i = 0; i < times; ++i) g.click("PageNongSan/Detail/btnCong");
  }
};

TEST_F(ShopPagesTest, EveryTabOpensItsPage) {
  for (auto [tab, page] :
       {std::pair{"tabNongSan", "PageNongSan"}, {"tabTrangTri", "PageTrangTri"}, {"tabBank", "PageBank"}}) {
    SCOPED_TRACE(tab);
    // Emptied for every tab, so that the empty last notice below speaks for this tab only.
    notices.clear();
    openTab(tab, page);
    EXPECT_EQ(lastNotice(), "") << "no coming soon";
    g.click("DialogShop/Panel/btnClose");
  }
}

TEST_F(ShopPagesTest, EachAmountCostsItsRateAndOtherAmountsAreRefused) {
  openTab("tabBank", "PageBank");
  EXPECT_EQ(bank().chonsoTien, 1000) << "the page opens on the first rate";
  EXPECT_EQ(bank().coin, 50);
  // The rate is a table and no fixed ratio: 1000 dollars cost 50 coins, 20 dollars a coin, while
  // 15000 cost 300, 50 dollars a coin.
  const std::vector<std::pair<int, int>> rates = {{1000, 50},  {3000, 100},  {5000, 150},
                                                  {7000, 200}, {10000, 250}, {15000, 300}};
  for (auto [usd, coin] : rates) {
    g.click("btnUsd" + std::to_string(usd));
    EXPECT_EQ(bank().chonsoTien, usd);
    EXPECT_EQ(bank().coin, coin);
    EXPECT_EQ(g.text("PageBank/Detail/txtCoin"), std::to_string(coin));
    EXPECT_EQ(g.text("PageBank/Detail/txtUsd1"),
              std::to_string(usd) + " " + QVRLanguage::mmmTranslation("Usd"));
  }
  g.click("btnUsd3000");
  // 2000 lies between two rates and 15001 just above the last one, so neither rounding nor
  // interpolation may happen. The amounts are sent as messages, and 3000 dollars for 100 coins
  // must stay selected.
  for (int odd : {2000, 0, -1000, 15001}) {
    g.run("send PageBank SelectUSD " + std::to_string(odd));
    EXPECT_EQ(bank().chonsoTien, 3000) << odd;
    EXPECT_EQ(bank().coin, 100) << odd;
  }
}

// The first rate is bought without selecting anything: 70 coins less 50 leave 20, and 20 dollars
// become 1020. The second press finds 20 coins against a price of 50.
TEST_F(ShopPagesTest, FiftyCoinsBuyAThousandDollarsAndTooFewCoinsBuyNothing) {
  player().mmmItemSet(Items::Coin, 70);
  player().mmmItemSet(Items::Usd, 20);
  openTab("tabBank", "PageBank");
  g.click("PageBank/Detail/btnBuy");
  EXPECT_EQ(amount(Items::Coin), 20);
  EXPECT_EQ(amount(Items::Usd), 1020);
  EXPECT_EQ(g.text("DialogShop/Panel/Wallet/Usd/Text"), "1020");
  g.click("PageBank/Detail/btnBuy");
  EXPECT_EQ(amount(Items::Coin), 20) << "20 coins are not 50";
  EXPECT_EQ(amount(Items::Usd), 1020);
  EXPECT_EQ(lastNotice(), QVRLanguage::mmmTranslation("Notenoughcoin"));
}

TEST_F(ShopPagesTest, PlusStopsAtTheBarnsFreeRoomAndBuyingFillsItExactly) {
  const NongSan& wheat = DataNongSan::mmmGet()->data[0];
  setBarn(48, 50);
  // The stock is compared with its starting value, so the test does not depend on how much wheat
  // the farm begins with.
  int stock = pref("slnongsan0");
  openTab("tabNongSan", "PageNongSan");
  g.click("itemnongsan0");
  // Five presses with 48 of 50 used stop at 2, and the buy button shows the price of those 2.
  plus(5);
  EXPECT_EQ(produce().slMua, 2);
  EXPECT_EQ(g.text("PageNongSan/Detail/btnBuy/Text"), std::to_string(2 * wheat.giaban));
  g.click("PageNongSan/Detail/btntru");
  // The third press, one more than the quantity, must not take it to -1.
  g.click("PageNongSan/Detail/btntru");
  g.click("PageNongSan/Detail/btntru");
  EXPECT_EQ(produce().slMua, 0) << "minus stops at nothing";
  plus(2);
  int usd = amount(Items::Usd);
  g.click("PageNongSan/Detail/btnBuy");
  EXPECT_EQ(amount(Items::Usd), usd - 2 * wheat.giaban);
  EXPECT_EQ(pref("slnongsan0"), stock + 2);
  EXPECT_EQ(pref("succhua"), 50);
  EXPECT_EQ(g.text("PageNongSan/Detail/txtslKho"), "50/50");
  EXPECT_EQ(produce().slMua, 0);
  plus(1);
  EXPECT_EQ(produce().slMua, 0) << "a full barn takes nothing more";
  usd = amount(Items::Usd);
  g.click("PageNongSan/Detail/btnBuy");
  EXPECT_EQ(amount(Items::Usd), usd) << "buying nothing costs nothing";
  EXPECT_EQ(pref("slnongsan0"), stock + 2);
}

// The quantity survives closing the shop; the barn fills meanwhile; the purchase takes only what fits.
TEST_F(ShopPagesTest, TheQuantityIsCutToTheRoomLeftWhenBuying) {
  // Fruit entries follow the crops in the list, so entry kCrops + 2 is fruit row 2, whose stock is
  // saved as slqua2.
  const CayLauNamRow& fruit = DataCayLauNam::mmmGet()->data[2];
  setBarn(10, 20);
  openTab("tabNongSan", "PageNongSan");
  g.click("itemnongsan" + std::to_string(ShopNongSan::kCrops + 2));
  plus(8);
  ASSERT_EQ(produce().slMua, 8);
  g.click("DialogShop/Panel/btnClose");
  // Leaves room for 3 of the 8 chosen. The purchase must check the room again, store 3 and charge
  // for 3.
  g.prefs().setInt("succhua", 17);  // the farm produced meanwhile
  open();
  int usd = amount(Items::Usd), stock = pref("slqua2");
  g.click("PageNongSan/Detail/btnBuy");
  EXPECT_EQ(pref("slqua2"), stock + 3);
  EXPECT_EQ(pref("succhua"), 20) << "never over the capacity";
  EXPECT_EQ(amount(Items::Usd), usd - 3 * fruit.giaban);
}

TEST_F(ShopPagesTest, APurchaseWithoutTheDollarsChangesNothingAndTheOrdersHearOfAGoodOne) {
  const NongSan& crop = DataNongSan::mmmGet()->data[1];
  setBarn(0, 100);
  openTab("tabNongSan", "PageNongSan");
  g.click("itemnongsan1");
  plus(3);
  // One dollar short of three. The quantity was chosen before, and it outlives the refusal, since
  // the second press buys 3 without another plus.
  player().mmmItemSet(Items::Usd, 3 * crop.giaban - 1);
  // Created after the setup and kept over both presses, so the count goes from 0 after the refusal
  // to 1 after the purchase.
  ReportListener listener(g.scene());
  g.click("PageNongSan/Detail/btnBuy");
  EXPECT_EQ(pref("slnongsan1"), 0);
  EXPECT_EQ(amount(Items::Usd), 3 * crop.giaban - 1);
  EXPECT_EQ(listener.count(report::kCheckDonHang), 0);
  EXPECT_EQ(lastNotice(), "") << "no notice for produce";
  player().mmmItemSet(Items::Usd, 3 * crop.giaban);
  g.click("PageNongSan/Detail/btnBuy");
  EXPECT_EQ(pref("slnongsan1"), 3);
  EXPECT_EQ(pref("succhua"), 3);
  EXPECT_EQ(amount(Items::Usd), 0);
  EXPECT_EQ(listener.count(report::kCheckDonHang), 1) << "the order board re-checks";
}

// An order of crops and fruit the barn lacks becomes shippable once they are bought on the page.
TEST_F(ShopPagesTest, BoughtProduceCompletesAnOrderThatNeedsIt) {
  const DataDonHang* orders = DataDonHang::mmmGet();
  ASSERT_NE(orders, nullptr);
  ASSERT_NE(DialogDonHang::instance, nullptr);
  ASSERT_FALSE(DialogDonHang::instance->dsDH.empty());
  int chosen = -1;
  for (int r = 0; r < orders->rowCount() && chosen < 0; ++r) {
    // An order without goods starts as false, otherwise it would pass the loop unchecked and be
    // complete from the start. Every good must be a crop (loai 0) or a fruit (loai 1) with an
    // index the page sells.
    bool produce = !orders->row(r)->item.empty();
    for (const Item& good : orders->row(r)->item)
      produce = produce && ((good.loai == 0 && good.idItem < ShopNongSan::kCrops) ||
                            (good.loai == 1 && good.idItem < ShopNongSan::kFruit));
    if (produce) chosen = r;
  }
  ASSERT_GE(chosen, 0) << "no order asks for produce alone";
  // With none of the goods in stock, the order can be completed only by what is bought below.
  for (const Item& good : orders->row(chosen)->item)
    g.prefs().setInt((good.loai == 0 ? "slnongsan" : "slqua") + std::to_string(good.idItem), 0);
  setBarn(0, 500);
  player().mmmItemSet(Items::Usd, 100000);
  DonHang& slot = *DialogDonHang::instance->dsDH[0];
  // Puts the chosen order into the first slot and has the board judge it, which must find it
  // incomplete; without that the final check would prove nothing.
  slot.iddh = chosen;
  DialogDonHang::instance->CheckDonHang();
  ASSERT_FALSE(slot.hoanThanh);
  openTab("tabNongSan", "PageNongSan");
  for (const Item& good : orders->row(chosen)->item) {
    g.click("itemnongsan" + std::to_string(good.loai == 0 ? good.idItem : ShopNongSan::kCrops + good.idItem));
    // One press for each unit the order asks for. The barn, empty with room for 500, and the
    // 100000 dollars are there so that neither limit cuts the purchase.
    plus(good.soluong);
    g.click("PageNongSan/Detail/btnBuy");
  }
  // Nothing in the test calls CheckDonHang after buying, so the slot can change only if the
  // purchase itself reaches the board.
  EXPECT_TRUE(slot.hoanThanh) << "the board re-checked after the purchase";
}

}  // namespace
}  // namespace game::test
