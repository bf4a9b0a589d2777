/*
 * Pins the rules of PlayerInfo's item list and of the ids in QVRUserInfo, without an engine or
 * harness. Most item rules run as tables: a case gives the list before, one change and the exact
 * list after, which shows order, duplicates and leftover entries that a lookup by kind would hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/PlayerInfo.h"

namespace game {
namespace {

PlayerInfo playerWith(std::vector<PlayerItem> items) {
  PlayerInfo player;
  player.arrItem = std::move(items);
  return player;
}

struct ItemCase {
  const char* what;
  std::vector<PlayerItem> before;
  // A plain function pointer, so the lambdas in the tables may capture nothing.
  void (*change)(PlayerInfo&);
  std::vector<std::pair<Items, int>> after;  // the whole list, in order
};

template <size_t N>
void expectItems(const ItemCase (&cases)[N]) {
  for (const ItemCase& c : cases) {
    PlayerInfo player = playerWith(c.before);
    c.change(player);
    std::vector<std::pair<Items, int>> got;
    for (const PlayerItem& i : player.arrItem) got.emplace_back(i.mItems, i.mAmount);
    EXPECT_EQ(got, c.after) << c.what;
  }
}

// The sign of the result matters only where an entry exists: 3 - 5 = -2 drops both Coin entries,
// while -5 added to a missing Coin is appended as a debt. Set drops the entry for a value of 0 or
// less and otherwise writes to the first entry, which keeps its place.
TEST(PlayerInfoItems, RulesOfSetAndAdd) {
  const ItemCase cases[] = {
      {"add -x to exactly x removes the entry",
       {PlayerItem(Items::Coin, 7)},
       [](PlayerInfo& p) { p.mmmItemAdd(Items::Coin, -7); },
       {}},
      {"add below zero removes every entry of the kind",
       {PlayerItem(Items::Coin, 3), PlayerItem(Items::Coin, 1)},
       [](PlayerInfo& p) { p.mmmItemAdd(Items::Coin, -5); },
       {}},
      {"add a negative amount to a missing kind appends it",
       {PlayerItem(Items::Usd, 1)},
       [](PlayerInfo& p) { p.mmmItemAdd(Items::Coin, -5); },
       {{Items::Usd, 1}, {Items::Coin, -5}}},
      {"add to an existing entry",
       {PlayerItem(Items::Usd, 10)},
       [](PlayerInfo& p) { p.mmmItemAdd(PlayerItem(Items::Usd, 5)); },
       {{Items::Usd, 15}}},
      {"set 0 removes the entry",
       {PlayerItem(Items::Level, 4), PlayerItem(Items::Usd, 2)},
       [](PlayerInfo& p) { p.mmmItemSet(Items::Level, 0); },
       {{Items::Usd, 2}}},
      {"set a negative value removes the entry",
       {PlayerItem(Items::Level, 4)},
       [](PlayerInfo& p) { p.mmmItemSet(Items::Level, -1); },
       {}},
      {"set a missing kind appends it",
       {PlayerItem(Items::Gem, 20)},
       [](PlayerInfo& p) { p.mmmItemSet(Items::Usd, 5); },
       {{Items::Gem, 20}, {Items::Usd, 5}}},
      {"set changes the first entry in place",
       {PlayerItem(Items::Usd, 5), PlayerItem(Items::Gem, 20)},
       [](PlayerInfo& p) { p.mmmItemSet(Items::Usd, 9); },
       {{Items::Usd, 9}, {Items::Gem, 20}}},
  };
  expectItems(cases);
}

// Sums are held within int instead of overflowing: 2147483642 + 100 gives 2147483647. Going down,
// -5 plus the lowest int must stay negative, so the entry is removed; wrapped round it would read
// 2147483643.
TEST(PlayerInfoItems, AmountsStopAtTheEndsOfTheirRange) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  const ItemCase cases[] = {
      {"a rich player grows no poorer",
       {PlayerItem(Items::Usd, kMax - 5)},
       [](PlayerInfo& p) { p.mmmItemAdd(Items::Usd, 100); },
       {{Items::Usd, kMax}}},
      {"twice the most",
       {PlayerItem(Items::Coin, kMax)},
       [](PlayerInfo& p) { p.mmmItemAdd(PlayerItem(Items::Coin, kMax)); },
       {{Items::Coin, kMax}}},
      {"a debt does not wrap round to riches",
       {PlayerItem(Items::Coin, -5), PlayerItem(Items::Usd, 3)},
       [](PlayerInfo& p) { p.mmmItemAdd(Items::Coin, kMin); },
       {{Items::Usd, 3}}},
  };
  expectItems(cases);
}

TEST(PlayerInfoItems, MissingKindReadsZero) {
  PlayerInfo player = playerWith({PlayerItem(Items::Usd, 3)});
  EXPECT_EQ(player.mmmItemGetAmount(Items::Coin), 0);
  // The missing kind is first stored as -3; adding 3 brings it to 0, which removes it, so only Usd
  // remains in the list.
  player.mmmItemAdd(Items::Coin, -3);
  player.mmmItemAdd(Items::Coin, 3);
  EXPECT_EQ(player.mmmItemGetAmount(Items::Coin), 0);
  EXPECT_EQ(player.arrItem.size(), 1u);
}

// An amount of 0 or less is enough even when the kind is missing. With the third argument true, a
// successful check also takes the amount and, unlike mmmItemAdd, leaves an entry that reaches 0 in
// the list; a failed check takes nothing.
TEST(PlayerInfoItems, IsItemEnough) {
  PlayerInfo none = playerWith({});
  EXPECT_TRUE(none.isItemEnough(Items::Usd, 0, true, false));
  EXPECT_TRUE(none.isItemEnough(Items::Usd, -3, true, false));
  EXPECT_FALSE(none.isItemEnough(Items::Usd, 1, true, false));

  PlayerInfo ten = playerWith({PlayerItem(Items::Usd, 10)});
  EXPECT_TRUE(ten.isItemEnough(Items::Usd, 10, false, false));
  EXPECT_EQ(ten.mmmItemGetAmount(Items::Usd), 10) << "without isSub nothing is taken";
  EXPECT_TRUE(ten.isItemEnough(Items::Usd, 10, true, false));
  ASSERT_EQ(ten.arrItem.size(), 1u) << "an entry taken to 0 stays in the list";
  EXPECT_EQ(ten.arrItem[0].mAmount, 0);

  PlayerInfo nine = playerWith({PlayerItem(Items::Usd, 9)});
  EXPECT_FALSE(nine.isItemEnough(Items::Usd, 10, true, false));
  EXPECT_EQ(nine.mmmItemGetAmount(Items::Usd), 9);
}

TEST(PlayerInfoItems, NewProfileHasTwentyGemOnce) {
  PlayerInfo fresh;
  EXPECT_FALSE(fresh.isFirst);
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::Gem), 20);
  fresh.mmmItemSet(Items::Gem, 5);
  // The new profile already has its 20 Gem and isFirst is false, so this call must leave the 5
  // alone.
  fresh.mmmLoadBegin();
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::Gem), 5) << "only a first profile is topped up";
}

TEST(PlayerInfoItems, NamesOfKinds) {
  EXPECT_EQ(itemFromName("KinhNghiemMax"), Items::KinhNghiemMax);
  EXPECT_EQ(static_cast<int>(*itemFromName("Congnhan")), 6);
  EXPECT_EQ(itemFromName("usd"), std::nullopt);
  EXPECT_EQ(itemFromName(""), std::nullopt);
  EXPECT_EQ(itemName(Items::HuongDan), "HuongDan");
  EXPECT_EQ(itemName(static_cast<Items>(5)), "");
}

// Ids are filled in from the weakest up, so each one takes over: mID_FB beats mID_Apple, which
// beats the device id.
TEST(PlayerInfoIdentity, UserIdIsTheFirstFilledId) {
  QVRUserInfo user(false, "dev", nullptr);
  EXPECT_EQ(user.mmmUserIDGet(), "dev");
  user.mID_Apple = "apple";
  EXPECT_EQ(user.mmmUserIDGet(), "apple");
  user.mID_FB = "fb";
  EXPECT_EQ(user.mmmUserIDGet(), "fb");
  QVRUserInfo empty;
  EXPECT_EQ(empty.mmmUserIDGet(), "");
}

// With true, the passed identity wins over the device id argument, but mID_Apple stays behind;
// with false, neither the name nor the device id is taken from it.
TEST(PlayerInfoIdentity, UserProfileCopiesTheCurrentIdentityButApple) {
  QVRUserInfo current(false, "old-device", nullptr);
  current.mName = "Lan";
  current.mID_Apple = "apple";
  current.mIDFlag = 4;
  QVRUserInfo copied(true, "new-device", &current);
  EXPECT_EQ(copied.mDeviceID, "old-device");
  EXPECT_EQ(copied.mName, "Lan");
  EXPECT_EQ(copied.mIDFlag, 4);
  EXPECT_EQ(copied.mID_Apple, "");
  QVRUserInfo notUser(false, "new-device", &current);
  EXPECT_EQ(notUser.mDeviceID, "new-device");
  EXPECT_EQ(notUser.mName, "");
}

}  // namespace
}  // namespace game
