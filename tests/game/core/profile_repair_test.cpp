// A damaged profile on a farm that exists: the farm is never seeded again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/build/shop_world.h"
#include "game/core/GameData.h"
#include "game/core/StoreNotice.h"
#include "game/meta/QVRLanguage.h"

namespace game::test {
namespace {

// The values makeFarm leaves behind. The stock of 17 differs from the 5 a new farm is seeded with,
// so a second seeding would show.
constexpr int kLevel = 5, kUsd = 1234, kCoin = 77, kStock = 17;

// A returning player's farm with a plot bought through the shop, crops in the barn and level 5.
void makeFarm(GameHarness& g) {
  untilFarm(g);
  g.restart(1);
  untilFarm(g);
  g.frames(1);
  player().mmmItemSet(Items::Usd, 5000);
  player().mmmItemSet(Items::Congnhan, 10);
  player().mmmItemSet(Items::Level, 3);
  // Opens the shop, picks the plot, buys it and confirms its place; each click gets a frame to
  // take effect before the next one needs its target.
  for (const char* path : {"btnShop", "odat", "btnBuyUsd", "DialogDiChuyen/btnYes"}) {
    ASSERT_TRUE(g.run(std::string("click ") + path));
    g.frames(1);
  }
  ASSERT_TRUE(g.prefs().hasKey("xcongtrinh00")) << "the plot was placed";
  // Set after the purchase, which would otherwise have changed the Usd that the tests compare.
  player().mmmItemSet(Items::Level, kLevel);
  player().mmmItemSet(Items::Usd, kUsd);
  player().mmmItemSet(Items::Coin, kCoin);
  // What four level-ups leave in the land keys.
  g.prefs().setInt("levelmodat", 2 + kLevel - 1);
  // With kLevel 5 the two land keys become 6 and 11.
  g.prefs().setInt("mothemdatmax", 7 + kLevel - 1);
  g.prefs().setInt("slnongsan0", kStock);
  // The profile has to reach the settings store before a test reads or replaces its record.
  g.frames(2);
}

struct Damage {
  const char* name;
  std::string text;
};

std::vector<Damage> damagedProfiles(const std::string& good) {
  std::string badUtf8 = good;
  // Lands two characters into the name: C3 opens a two-byte sequence, but 28 is no continuation
  // byte. The record must contain "Player " for the position to be found.
  badUtf8.insert(badUtf8.find("Player ") + 2, "\xC3\x28");
  std::string huge = good;
  // 14 is the length of the member name with its quotes and colon. Only the first character of the
  // value is replaced, and the final 1 stands in for it: 0.0 becomes 1e999,"x":1.0, so the text
  // stays well formed and just the number is out of range.
  huge.replace(huge.find("\"mTimeOnline\":") + 14, 1, "1e999,\"x\":1");
  return {
      {"truncated by one byte", good.substr(0, good.size() - 1)},
      {"bad UTF-8", badUtf8},
      {"a number beyond double", huge},
      {"item list of the wrong type", R"({"mName":"Lan","arrItem":"plots"})"},
      {"item kind as text", R"({"arrItem":[{"mItems":"2","mAmount":5}]})"},
      {"name of the wrong type", R"({"mName":7,"arrItem":[{"mItems":2,"mAmount":1}]})"},
      {"no item list", R"({"mName":"Lan","mLanguage":"en"})"},
      {"empty object", "{}"},
      {"not an object", "[1,2,3]"},
      {"row lost", ""},
  };
}

// Restarts from the loading scene (where nothing saves) so that the damage stands as written.
void restartWith(GameHarness& g, const std::string& record, const std::string& backup) {
  g.restart(1);
  std::string id = g.engine().device().uniqueId();
  if (record.empty())
    g.prefs().deleteKey(id);
  else
    g.prefs().setString(id, record);
  g.prefs().setString(id + ".backup", backup);
  g.restart(1);
  untilFarm(g);
  g.frames(2);
}

TEST(ProfileRepair, ADamagedProfileNeverCostsTheFarm) {
  for (bool backupSound : {true, false}) {
    std::string good;
    {  // one game at a time: the profile and the notices are the process's own
      GameHarness probe(installShopGame, "US");
      makeFarm(probe);
      good = probe.prefs().getString(probe.engine().device().uniqueId());
    }
    ASSERT_FALSE(good.empty());
    for (const Damage& damage : damagedProfiles(good)) {
      SCOPED_TRACE(std::string(damage.name) + (backupSound ? ", backup sound" : ", backup damaged too"));
      GameHarness g(installShopGame, "US");
      makeFarm(g);
      // The leading # keeps the damaged backup from parsing, even for records such as {} that are
      // valid JSON.
      restartWith(g, damage.text, backupSound ? good : "#" + damage.text);

      EXPECT_NE(g.scene().find("congtrinh00"), nullptr) << "the plot still stands";
      EXPECT_EQ(g.prefs().getInt("slnongsan0"), kStock) << "the stock is not seeded again";
      // Records such as {} hold no level, so with the backup damaged too it must come from other
      // keys; makeFarm set the land keys to fit level 5.
      EXPECT_EQ(g.query("item Level"), std::to_string(kLevel));
      EXPECT_EQ(g.query("item HuongDan"), "0") << "no tutorial on a farm that exists";
      if (backupSound) {
        EXPECT_EQ(g.query("item Usd"), std::to_string(kUsd)) << "the backup holds the last save";
        EXPECT_EQ(g.query("item Coin"), std::to_string(kCoin));
      } else {
        EXPECT_GT(std::stoi(g.query("item Usd")), 0);
        EXPECT_GT(std::stoi(g.query("item KinhNghiemMax")), 30) << "the bar of level 5";
      }
      EXPECT_EQ(g.query("visible ProfileRepaired"), "1") << "the player is told";
      EXPECT_EQ(g.query("text ProfileRepaired/Text"), QVRLanguage::mmmTranslation("profilerepaired"));
      EXPECT_NE(QVRLanguage::mmmTranslation("profilerepaired"), "profilerepaired");
      if (!damage.text.empty()) {
        // This prefix does not match the .backup key, so only records set aside are counted. A
        // deleted row leaves nothing to keep, hence the condition.
        std::vector<std::string> aside = g.prefs().keysWithPrefix(g.engine().device().uniqueId() + ".bak1");
        ASSERT_EQ(aside.size(), 1u) << "the damaged record is kept aside";
        EXPECT_EQ(g.prefs().getString(aside[0]), damage.text);
      }
      g.wait(7);
      EXPECT_EQ(g.query("visible ProfileRepaired"), "0") << "told once, then gone";
      g.restart(1);
      untilFarm(g);
      g.frames(2);
      EXPECT_EQ(g.query("item Level"), std::to_string(kLevel)) << "the repaired profile was saved";
      EXPECT_EQ(g.query("visible ProfileRepaired"), "0") << "a sound profile says nothing";
    }
  }
}

TEST(ProfileRepair, ANewPlayerWithoutAFarmIsStillSeeded) {
  GameHarness g("US");
  g.frames(1);
  // The same {} counts as damage on an existing farm; with no farm it leads to a normal first
  // start at level 1 with a stock of 5.
  g.prefs().setString(g.engine().device().uniqueId(), "{}");
  g.restart(0);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(g.query("item Level"), "1");
  EXPECT_NE(g.query("item HuongDan"), "0") << "the tutorial starts";
  EXPECT_EQ(g.prefs().getInt("slnongsan0"), 5);
  EXPECT_EQ(g.query("visible ProfileRepaired"), "0") << "there was no farm to repair";
}

// Here the profile stays readable and only the flag is lost. The existing farm must outweigh it:
// the stock stays 17 instead of the seeded 5, and FirstRun is written back as 1.
TEST(ProfileRepair, ALostFirstRunRowDoesNotWipeAFarm) {
  GameHarness g(installShopGame, "US");
  makeFarm(g);
  g.restart(1);
  g.prefs().deleteKey("FirstRun");  // as when its row was the unreadable one
  g.restart(1);
  untilFarm(g);
  g.frames(2);
  EXPECT_EQ(g.prefs().getInt("slnongsan0"), kStock);
  EXPECT_EQ(g.query("item Level"), std::to_string(kLevel));
  EXPECT_NE(g.scene().find("congtrinh00"), nullptr);
  EXPECT_EQ(g.prefs().getInt("FirstRun"), 1);
}

}  // namespace
}  // namespace game::test
