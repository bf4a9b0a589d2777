// The stock rules: counters by kind and id, room against the capacity, stores and takes that move
// a counter and the barn fill together.
#include "game/storage/Inventory.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "engine/prefs/prefs.h"

namespace game {
namespace {

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.setInt("succhuamax", 200);
    prefs.setInt("succhua", 0);
  }
  eng::Prefs prefs{""};
};

TEST_F(InventoryTest, EachKindCountsUnderItsOwnKey) {
  const struct {
    Loai kind;
    int id;
    const char* key;
    const char* kho;
    const char* mission;
  } cases[] = {{Loai::nongsan, 3, "slnongsan3", "nongsan", "nongsan"},
               {Loai::cayanqua, 0, "slqua0", "caylaunam", "spcayanqua"},
               {Loai::spvatnuoi, 5, "slsanphamvatnuoi5", "spvatnuoi", "spvatnuoi"},
               {Loai::spnhamay, 18, "slsanphamnhamay18", "spnhamay", "spnhamay"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Inventory::counterKey(c.kind, c.id), c.key);
    EXPECT_EQ(Inventory::goodsCount(prefs, c.kind, c.id), 0) << c.key;  // never stored
    prefs.setInt(c.key, 7);
    EXPECT_EQ(Inventory::goodsCount(prefs, c.kind, c.id), 7) << c.key;
    EXPECT_EQ(Inventory::khoKind(c.kind), c.kho);
    EXPECT_EQ(Inventory::missionKind(c.kind), c.mission);
    EXPECT_EQ(Inventory::fromKhoKind(c.kho), c.kind);
    EXPECT_EQ(Inventory::fromNumber(static_cast<int>(c.kind)), c.kind);
  }
  EXPECT_EQ(Inventory::fromKhoKind("spcayanqua"), std::nullopt);
  EXPECT_EQ(Inventory::fromKhoKind(""), std::nullopt);
  EXPECT_EQ(Inventory::fromNumber(4), std::nullopt);
  EXPECT_EQ(Inventory::fromNumber(-1), std::nullopt);
}

TEST_F(InventoryTest, RoomIsForTheWholeYield) {
  prefs.setInt("succhua", 198);
  EXPECT_TRUE(Inventory::hasRoom(prefs, 0));
  EXPECT_TRUE(Inventory::hasRoom(prefs, 2));
  EXPECT_FALSE(Inventory::hasRoom(prefs, 3));  // one unit would fit, the yield does not
  prefs.setInt("succhua", 205);                // overfilled by level-up gifts
  EXPECT_FALSE(Inventory::hasRoom(prefs, 0));
  EXPECT_FALSE(Inventory::hasRoom(prefs, 1));
}

TEST_F(InventoryTest, StoringRaisesTheCounterAndTheFillWithoutAskingForRoom) {
  prefs.setInt("succhua", 195);
  EXPECT_TRUE(Inventory::storeGoods(prefs, Loai::spnhamay, 12, 10));
  EXPECT_EQ(prefs.getInt("slsanphamnhamay12"), 10);
  EXPECT_EQ(prefs.getInt("succhua"), 205);
  EXPECT_FALSE(Inventory::storeGoods(prefs, Loai::spnhamay, 12, -1));
  EXPECT_EQ(prefs.getInt("slsanphamnhamay12"), 10);
  EXPECT_EQ(prefs.getInt("succhua"), 205);
}

TEST_F(InventoryTest, TakingMoreThanThereIsChangesNothing) {
  ASSERT_TRUE(Inventory::storeGoods(prefs, Loai::nongsan, 2, 3));
  const struct {
    int n;
    bool taken;
    int left;
  } steps[] = {{4, false, 3}, {-1, false, 3}, {2, true, 1}, {0, true, 1},
               {2, false, 1}, {1, true, 0},   {1, false, 0}};
  for (const auto& s : steps) {
    EXPECT_EQ(Inventory::takeGoods(prefs, Loai::nongsan, 2, s.n), s.taken) << s.n;
    EXPECT_EQ(Inventory::goodsCount(prefs, Loai::nongsan, 2), s.left) << s.n;
    EXPECT_EQ(prefs.getInt("succhua"), s.left) << s.n;
  }
}

TEST_F(InventoryTest, TangKhoMovesOnlyTheFill) {
  Inventory::tangKho(prefs, 4);
  Inventory::tangKho(prefs, -1);
  EXPECT_EQ(prefs.getInt("succhua"), 3);
  EXPECT_FALSE(prefs.hasKey("slnongsan0"));
}

// A long random run of harvests, gifts, sales and ingredient takes: after every step the fill is
// the sum of all counters, counts match a plain model and never go below zero, and only gifts
// push the fill past the capacity.
TEST_F(InventoryTest, TheFillIsAlwaysTheSumOfTheCounters) {
  const int idsOfKind[] = {15, 7, 6, 27};
  std::mt19937 random(20270101);
  std::map<std::pair<int, int>, int> model;
  auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  bool overfilled = false;
  for (int step = 0; step < 5000; ++step) {
    const int kindNumber = pick(4);
    const int id = pick(idsOfKind[kindNumber]);
    const Loai kind = static_cast<Loai>(kindNumber);
    const int n = pick(12);
    int& expected = model[{kindNumber, id}];
    switch (pick(4)) {
      case 0:  // a producer: only when the whole yield fits
        if (Inventory::hasRoom(prefs, n)) {
          ASSERT_TRUE(Inventory::storeGoods(prefs, kind, id, n));
          expected += n;
        }
        break;
      case 1:  // a level-up gift ignores the capacity
        if (pick(20) == 0) {
          ASSERT_TRUE(Inventory::storeGoods(prefs, kind, id, 10));
          expected += 10;
          overfilled = overfilled || prefs.getInt("succhua") > prefs.getInt("succhuamax");
        }
        break;
      default:  // a sale, an order or ingredients, sometimes more than there is
        ASSERT_EQ(Inventory::takeGoods(prefs, kind, id, n), n <= expected);
        if (n <= expected) expected -= n;
    }
    int sum = 0;
    for (const auto& [good, count] : model) {
      ASSERT_EQ(Inventory::goodsCount(prefs, static_cast<Loai>(good.first), good.second), count)
          << "step " << step;
      ASSERT_GE(count, 0);
      sum += count;
    }
    ASSERT_EQ(prefs.getInt("succhua"), sum) << "step " << step;
    if (!overfilled) {
      ASSERT_LE(sum, prefs.getInt("succhuamax")) << "step " << step;
    }
    if (sum <= prefs.getInt("succhuamax")) overfilled = false;
  }
}

}  // namespace
}  // namespace game
