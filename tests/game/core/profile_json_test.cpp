/*
 * Fixes the stored text form of PlayerInfo and IDUserSaveServer: member names and order, value
 * types, and what reading does with odd input. toJson and fromJson are checked against literal
 * text and against each other. Reading a profile is lenient inside an object, where bad or missing
 * members fall back to defaults, and strict about the text as a whole, which must parse as an
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/IDUserSaveServer.h"
#include "game/core/PlayerInfo.h"

namespace game {
namespace {

// Names come in the order Json iterates them, so the expected lists hold only while Json keeps
// insertion order rather than sorting.
std::vector<std::string> memberNames(const Json& object) {
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

TEST(ProfileJson, MembersInDeclarationOrder) {
  Json json = PlayerInfo().toJson();
  std::vector<std::string> expected = {
      "mDeviceID",     "mID_FB",      "mID_Google",    "mID_Apple",   "mName",       "mIDIcon", "mIDFlag",
      "mIDBorderIcon", "urlIcGoogle", "urlIcFacebook", "mTimeSystem", "mTimeOnline", "isFirst", "isAudio",
      "isRated",       "mLanguage",   "arrItem",       "mDailyData",  "mOnlineGift", "mTimeKho"};
  EXPECT_EQ(memberNames(json), expected);
  EXPECT_EQ(memberNames(json["mDailyData"]), (std::vector<std::string>{"mDay", "mDayGet", "mDayActive"}));
  EXPECT_EQ(memberNames(json["mOnlineGift"]), (std::vector<std::string>{"mTimeEnd"}));
}

TEST(ProfileJson, ValueForms) {
  PlayerInfo player;
  player.mmmItemSet(Items::Usd, 1000);
  Json json = player.toJson();
  EXPECT_TRUE(json["isFirst"].is_boolean());
  EXPECT_TRUE(json["mTimeSystem"].is_number_float());
  EXPECT_TRUE(json["mIDIcon"].is_number_integer());
  // A new profile starts with 20 of kind 3, Gem; Usd, kind 7, is appended behind it.
  EXPECT_EQ(json["arrItem"].dump(), R"([{"mItems":3,"mAmount":20},{"mItems":7,"mAmount":1000}])");
  EXPECT_EQ(json["mDailyData"].dump(), R"({"mDay":-5,"mDayGet":0,"mDayActive":0})");
}

TEST(ProfileJson, RoundTripKeepsEveryField) {
  PlayerInfo player(true, "device-1", nullptr);
  player.mName = "Player 123";
  player.mIDBorderIcon = -2;
  player.mTimeSystem = 1798761600000.0;
  player.mTimeOnline = 1798761612345.0;
  player.isAudio = false;
  player.isRated = true;
  player.mLanguage = "vn";
  player.mmmItemSet(Items::Level, 3);
  player.mDailyData = {5, 2, 3};
  player.mOnlineGift.mTimeEnd = 1798761600180.5;
  player.mTimeKho = 42.25;
  std::string text = player.toJson().dump();
  // Compares texts, so it sees only the fields toJson writes; the member list test above pins
  // which those are.
  EXPECT_EQ(PlayerInfo::fromJson(text).toJson().dump(), text);
}

TEST(ProfileJson, UnknownMembersIgnoredMissingKeepDefaults) {
  PlayerInfo read =
      PlayerInfo::fromJson(R"({"mName":"Mai","somethingNew":[1,2],"mDailyData":{"mDayGet":4}})");
  EXPECT_EQ(read.mName, "Mai");
  EXPECT_EQ(read.mDailyData.mDay, -5);
  EXPECT_EQ(read.mDailyData.mDayGet, 4);
  EXPECT_TRUE(read.isAudio);
  EXPECT_EQ(read.mmmItemGetAmount(Items::Gem), 20) << "no arrItem member keeps the default list";
}

// 3000000000 lies beyond int's 2147483647 and 1.5 is no whole number, so both members stay 0. One
// bad element does not spoil the list: two of the three remain, and Coin keeps its 12.
TEST(ProfileJson, MembersOfAnotherTypeOrRangeKeepDefaults) {
  PlayerInfo read =
      PlayerInfo::fromJson(R"({"mName":5,"isAudio":"no","mIDIcon":3000000000,"mIDFlag":1.5,"mTimeKho":"x",)"
                           R"("arrItem":[{"mItems":7,"mAmount":"lots"},7,{"mItems":8,"mAmount":12}]})");
  EXPECT_EQ(read.mName, "");
  EXPECT_TRUE(read.isAudio);
  EXPECT_EQ(read.mIDIcon, 0);
  EXPECT_EQ(read.mIDFlag, 0);
  EXPECT_EQ(read.mTimeKho, 0);
  ASSERT_EQ(read.arrItem.size(), 2u);
  EXPECT_EQ(read.mmmItemGetAmount(Items::Usd), 0);
  EXPECT_EQ(read.mmmItemGetAmount(Items::Coin), 12);
}

// The exception lets a caller tell unusable text from an object that merely lacks members. [1,2],
// 42 and "profile" are valid JSON, yet not objects.
TEST(ProfileJson, TextThatIsNotAnObjectThrows) {
  for (const char* text : {"", "{", "[1,2]", "42", "\"profile\"", "{\"a\":}"})
    EXPECT_ANY_THROW(PlayerInfo::fromJson(text)) << text;
}

TEST(ProfileJson, IDUserSaveServerRoundTrip) {
  IDUserSaveServer record;
  record.isGameConfig = true;
  record.mKeyUsing = "k";
  record.arrListIDServer = {"a", "b"};
  std::string text = record.toJson().dump();
  EXPECT_EQ(text,
            R"({"isSysSuccess":false,"isGameConfig":true,"mKeyUsing":"k","arrListIDServer":["a","b"]})");
  IDUserSaveServer read = IDUserSaveServer::fromJson(text);
  EXPECT_EQ(read.arrListIDServer, record.arrListIDServer);
  EXPECT_TRUE(read.isGameConfig);
  EXPECT_ANY_THROW(IDUserSaveServer::fromJson(""));
}

}  // namespace
}  // namespace game
