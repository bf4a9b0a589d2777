/*
 * Follows the player profile from its creation on the first run through saving, restarting and
 * reading, including text that is broken, double-encoded or empty. The profile is JSON text in the
 * prefs, stored under the player's id, and the key "mus" holds that id. Nothing is saved while the
 * loading scene shows, so cases that look at stored data go through untilFarm first. The others
 * read the profile in memory through GameData::mPlayer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/core/harness_steps.h"
#include "game/meta/QVRLanguage.h"

namespace game {
namespace {

using test::deviceId;
using test::storedProfile;
using test::untilFarm;

TEST(GameDataStart, FirstRunMakesANewProfileAndSeedsTheFarm) {
  GameHarness g;
  EXPECT_EQ(g.prefs().getInt("FirstRun"), 1);
  PlayerInfo* player = GameData::mPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->mDeviceID, deviceId(g));
  EXPECT_EQ(player->mmmItemGetAmount(Items::Gem), 20);
  // Level 0 marks a new player; entering the farm below raises it to 1 and hands out the starting
  // amounts.
  EXPECT_EQ(player->mmmItemGetAmount(Items::Level), 0);
  EXPECT_FALSE(player->isFirst);
  EXPECT_FALSE(g.prefs().hasKey("mus")) << "the first-run wipe removes the id written before it";

  untilFarm(g);
  const std::pair<const char*, const char*> amounts[] = {
      {"Level", "1"},          {"Usd", "1000"},   {"Coin", "50"},      {"Congnhan", "10"},
      {"KinhNghiemMax", "30"}, {"HuongDan", "1"}, {"KinhNghiem", "0"}, {"Gem", "20"}};
  for (auto [kind, amount] : amounts) EXPECT_EQ(g.query(std::string("item ") + kind), amount) << kind;
  EXPECT_EQ(g.prefs().getInt("succhua"), 5);
  EXPECT_EQ(g.prefs().getInt("slnongsan0"), 5);
  EXPECT_EQ(g.prefs().getInt("succhuamax"), 200);
  EXPECT_EQ(g.prefs().getString("name"), "Nhập tên");
  // The id wiped at first run is back, because the farm has saved the profile.
  EXPECT_EQ(g.prefs().getString("mus"), deviceId(g));
  PlayerInfo stored = storedProfile(g);
  EXPECT_EQ(stored.mmmItemGetAmount(Items::Gem), 20);
  EXPECT_EQ(stored.mmmItemGetAmount(Items::Usd), 1000);
  EXPECT_EQ(stored.mName.substr(0, 7), "Player ");
  // The number follows the 7 characters of "Player ", so a name like "Player 427" gives 427.
  int number = std::stoi(stored.mName.substr(7));
  EXPECT_GE(number, 100);
  EXPECT_LE(number, 999);
}

TEST(GameDataStart, UnknownItemKindIsAnError) {
  GameHarness g;
  EXPECT_FALSE(g.run("item usd"));
  EXPECT_NE(g.takeErrors().find("error: no item kind usd"), std::string::npos);
}

TEST(GameDataStart, StoreWithoutFirstRunIsWipedBeforeReading) {
  GameHarness g;
  g.prefs().setInt("slnongsan3", 9);
  g.prefs().setString("mus", "someone");
  // Only the missing marker causes the wipe; the other keys are ordinary saved data that must go
  // with it.
  g.prefs().deleteKey("FirstRun");
  g.restart(0);
  EXPECT_FALSE(g.prefs().hasKey("slnongsan3"));
  EXPECT_FALSE(g.prefs().hasKey("mus"));
  EXPECT_EQ(g.prefs().getInt("FirstRun"), 1);
}

TEST(GameDataSave, NothingIsWrittenWhileTheLoadingSceneShows) {
  GameHarness g;
  g.frames(30);
  GameData::mIns->mmmSave();
  // Losing and regaining focus is tried as well as the direct save, and neither may write the
  // profile yet.
  g.engine().setFocus(false);
  g.engine().setFocus(true);
  g.frames(1);
  EXPECT_FALSE(g.prefs().hasKey(deviceId(g)));
  EXPECT_FALSE(g.prefs().hasKey("mus"));
  EXPECT_FALSE(g.prefs().hasKey("IDUserSaveServer"));
}

TEST(GameDataSave, ChangedProfileIsWrittenAtTheEndOfTheFrame) {
  GameHarness g;
  untilFarm(g);
  // Lets the writes from entering the farm finish, so the next one comes from the change below.
  g.frames(2);
  GameData::mPlayer()->mmmItemAdd(Items::Usd, 5);
  g.frames(1);
  EXPECT_EQ(storedProfile(g).mmmItemGetAmount(Items::Usd), 1005);
  // Capture starts after the changed profile was written, so the log covers only the ten idle
  // frames.
  eng::log::captureBegin();
  g.frames(10);
  EXPECT_EQ(eng::log::captureEnd().find("GameData mmmSave"), std::string::npos)
      << "an unchanged profile is not rewritten";
}

TEST(GameDataSave, ReturningPlayerKeepsEverythingAndLeavesTheTutorial) {
  GameHarness g;
  untilFarm(g);
  g.wait(1);
  GameData::mPlayer()->mmmItemAdd(Items::Coin, 7);
  g.frames(1);
  // The stored base must survive the restart unchanged, while the running clock moves on by the
  // time away.
  double base = storedProfile(g).mTimeSystem;
  double clockBefore = QVRSystem::mTimeSystem;
  g.restart(5);
  g.frames(1);
  double advanced = QVRSystem::mTimeSystem - clockBefore;
  // The restart takes 5 seconds; the margin allows for the frames played and for a clock that
  // moves in whole seconds.
  EXPECT_GT(advanced, 4.5);
  EXPECT_LT(advanced, 6.5);
  untilFarm(g);
  EXPECT_EQ(g.query("item HuongDan"), "0");
  EXPECT_EQ(g.query("item Level"), "1");
  EXPECT_EQ(g.query("item Usd"), "1000");
  // The starting 50 plus the 7 added before the restart shows that the change had been saved.
  EXPECT_EQ(g.query("item Coin"), "57");
  EXPECT_EQ(g.query("item Congnhan"), "10");
  EXPECT_EQ(g.prefs().getInt("succhua"), 5) << "a returning farm is not seeded again";
  EXPECT_EQ(storedProfile(g).mTimeSystem, base);
}

TEST(GameDataRead, UnreadableProfileIsKeptAside) {
  GameHarness g;
  // The text stops inside the item array, so it cannot be parsed.
  const std::string broken = "{\"mName\":\"Lan\",\"arrItem\":[{\"mItems\":7,";
  // Points the next start at the broken profile instead of the device's own id.
  g.prefs().setString("mus", "lan-id");
  g.prefs().setString("lan-id", broken);
  // The backup key ends in the start time in whole seconds. restart(0) lets no time pass, so the
  // time read here still matches.
  double now = g.clock().utcNow();
  eng::log::captureBegin();
  g.restart(0);
  std::string log = eng::log::captureEnd();
  std::string backupKey = "lan-id.bak" + std::to_string(static_cast<long long>(now));
  EXPECT_EQ(g.prefs().getString(backupKey), broken);
  EXPECT_NE(log.find("Error mmmPlayerInfoGet "), std::string::npos) << log;
  EXPECT_NE(log.find(backupKey), std::string::npos) << log;
  EXPECT_NE(GameData::mPlayer()->mName, "Lan") << "a new profile replaces the unreadable one";
  EXPECT_EQ(GameData::mPlayer()->mmmItemGetAmount(Items::Gem), 20);
  untilFarm(g);
  EXPECT_EQ(g.prefs().getString(backupKey), broken) << "saving the new profile leaves the backup";
}

TEST(GameDataRead, DoubleEncodedTextIsCleaned) {
  GameHarness g;
  eng::log::captureBegin();
  // The whole JSON text is wrapped in quotes and its inner quotes are escaped. Both layers must be
  // stripped before parsing, and mStringGet keeps the cleaned text. Item kind 7 is read back as
  // Usd.
  GameData::mIns->mmmPlayerInfoGet(R"("{\"mName\":\"Mai\",\"arrItem\":[{\"mItems\":7,\"mAmount\":12}]}")");
  std::string log = eng::log::captureEnd();
  EXPECT_EQ(GameData::mIns->mStringGet, R"({"mName":"Mai","arrItem":[{"mItems":7,"mAmount":12}]})");
  EXPECT_EQ(GameData::mPlayer()->mName, "Mai");
  EXPECT_EQ(GameData::mPlayer()->mmmItemGetAmount(Items::Usd), 12);
  EXPECT_NE(log.find("Read File Success mmmPlayerInfoGet"), std::string::npos);
}

TEST(GameDataRead, EmptyTextMakesANewProfile) {
  GameHarness g;
  eng::log::captureBegin();
  // Empty text logs its own error and still leaves a usable new profile with the usual 20 gems.
  GameData::mIns->mmmPlayerInfoGet("");
  EXPECT_NE(eng::log::captureEnd().find("mmmPlayerInfoGet Error ---- 3 "), std::string::npos);
  EXPECT_EQ(GameData::mPlayer()->mmmItemGetAmount(Items::Gem), 20);
}

TEST(GameDataItems, NotEnoughShowsTheTranslatedNotice) {
  GameHarness g;
  g.frames(1);
  std::vector<std::string> notices;
  GameData::mIns->mNoticeCanvas = [&](const std::string& text) { notices.push_back(text); };
  PlayerInfo& player = *GameData::mPlayer();
  player.mmmItemSet(Items::Usd, 9);
  EXPECT_FALSE(player.isItemEnough(Items::Usd, 10, true, true));
  // A refused request takes nothing, so the 9 dollars stay.
  EXPECT_EQ(player.mmmItemGetAmount(Items::Usd), 9);
  EXPECT_FALSE(player.isItemEnough(Items::Coin, 1, true, true));
  EXPECT_FALSE(player.isItemEnough(Items::Gem, 100, true, true)) << "kinds without a key show nothing";
  // With the last argument false the same shortage is refused without a notice.
  EXPECT_FALSE(player.isItemEnough(Items::Usd, 10, true, false));
  // Four refusals give two notices, for dollars and coins. Both are indexed below, so the count
  // must hold first.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], QVRLanguage::mmmTranslation("Notenoughmoney"));
  // The comparison above would also pass if the translation returned the key itself, which this
  // rules out.
  EXPECT_NE(notices[0], "Notenoughmoney") << "the notice is translated";
  EXPECT_EQ(notices[1], QVRLanguage::mmmTranslation("Notenoughcoin"));
}

}  // namespace
}  // namespace game
