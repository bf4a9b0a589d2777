/*
 * Manages the player's item amounts and converts the profile to and from JSON. Items form a flat
 * list in which lookups use the first entry of a kind. Loading comes in two strengths: fromJson
 * replaces what it cannot use with defaults, while fromSoundJson first checks the types and
 * throws, so its caller can tell damaged text from a usable profile. Construction runs
 * mmmLoadBegin, so loading starts from an initialised profile and then overwrites it.
 */
#include "game/core/PlayerInfo.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/core/math.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"

namespace game {

namespace {

constexpr int32_t kFirstGem = 20;

// The notice key for a kind the player lacks; null for kinds that show nothing.
const char* notEnoughKey(Items kind) {
  switch (kind) {
    case Items::Level:
      return "Notenoughlevel";
    case Items::Congnhan:
      return "Notenoughworker";
    case Items::Usd:
      return "Notenoughmoney";
    case Items::Coin:
      return "Notenoughcoin";
    default:
      return nullptr;
  }
}

bool isInt32(const Json& value) {
  if (!value.is_number_integer()) return false;
  // A parsed non-negative integer is stored unsigned and must be tested as such: read as int64_t,
  // 18446744073709551615 would become -1 and pass. Unlike readMember, this check refuses 5.0,
  // which is stored as a floating-point number.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t(INT32_MAX);
  int64_t n = value.get<int64_t>();
  return n >= INT32_MIN && n <= INT32_MAX;
}

enum class Expect { Text, Flag, Int, Number, Object };

bool holds(const Json& value, Expect expect) {
  switch (expect) {
    case Expect::Text:
      return value.is_string();
    case Expect::Flag:
      return value.is_boolean();
    case Expect::Int:
      return isInt32(value);
    case Expect::Number:
      return value.is_number();
    case Expect::Object:
      return value.is_object();
  }
  return false;
}

struct MemberType {
  const char* name;
  Expect expect;
};

// These names must match the ones the profile is saved under, since a name that is not found
// counts as absent and goes unchecked. arrItem is missing here because checkSound examines it
// separately.
constexpr MemberType kProfileMembers[] = {
    {"mDeviceID", Expect::Text},     {"mID_FB", Expect::Text},        {"mID_Google", Expect::Text},
    {"mID_Apple", Expect::Text},     {"mName", Expect::Text},         {"mIDIcon", Expect::Int},
    {"mIDFlag", Expect::Int},        {"mIDBorderIcon", Expect::Int},  {"urlIcGoogle", Expect::Text},
    {"urlIcFacebook", Expect::Text}, {"mTimeSystem", Expect::Number}, {"mTimeOnline", Expect::Number},
    {"isFirst", Expect::Flag},       {"isAudio", Expect::Flag},       {"isRated", Expect::Flag},
    {"mLanguage", Expect::Text},     {"mDailyData", Expect::Object},  {"mOnlineGift", Expect::Object},
    {"mTimeKho", Expect::Number},
};
constexpr MemberType kDailyMembers[] = {
    {"mDay", Expect::Int}, {"mDayGet", Expect::Int}, {"mDayActive", Expect::Int}};
constexpr MemberType kGiftMembers[] = {{"mTimeEnd", Expect::Number}};

template <size_t N>
void checkMembers(const Json& in, const MemberType (&members)[N], const std::string& where) {
  for (const MemberType& m : members) {
    auto it = in.find(m.name);
    // A member that is present but null fails here, as null is none of the expected types. The
    // prefix tells nested members apart in the message, as in "mDailyData.mDay has the wrong
    // type".
    if (it != in.end() && !holds(*it, m.expect))
      throw std::invalid_argument(where + m.name + " has the wrong type");
  }
}

// The record as the game writes it; absent members are allowed (they keep their defaults).
void checkSound(const Json& in) {
  if (!in.is_object()) throw std::invalid_argument("the profile is not a JSON object");
  checkMembers(in, kProfileMembers, "");
  if (auto it = in.find("mDailyData"); it != in.end()) checkMembers(*it, kDailyMembers, "mDailyData.");
  if (auto it = in.find("mOnlineGift"); it != in.end()) checkMembers(*it, kGiftMembers, "mOnlineGift.");
  auto items = in.find("arrItem");
  // The item list is the one member that must be present; an empty list passes.
  if (items == in.end() || !items->is_array()) throw std::invalid_argument("the profile has no item list");
  for (const Json& item : *items) {
    // The contains tests must come first, because operator[] on a const JSON object requires the
    // key to exist. Only the integer range is checked, so a kind number outside Items passes.
    bool sound = item.is_object() && item.contains("mItems") && item.contains("mAmount") &&
                 isInt32(item["mItems"]) && isInt32(item["mAmount"]);
    if (!sound) throw std::invalid_argument("an item of the profile is not a kind and an amount");
  }
}

}  // namespace

PlayerInfo::PlayerInfo() : PlayerInfo(false, "", nullptr) {}

PlayerInfo::PlayerInfo(bool isUser, std::string deviceId, const QVRUserInfo* current)
    : QVRUserInfo(isUser, std::move(deviceId), current) {
  mmmLoadBegin();
}

// The pointer refers into arrItem and is invalid once an entry is added or removed.
PlayerItem* PlayerInfo::findItem(Items kind) {
  auto it =
      std::find_if(arrItem.begin(), arrItem.end(), [kind](const PlayerItem& i) { return i.mItems == kind; });
  return it == arrItem.end() ? nullptr : &*it;
}

void PlayerInfo::removeItems(Items kind) {
  // Every entry of the kind goes, since a loaded list may hold duplicates and removing only the
  // first would bring the next one to light.
  std::erase_if(arrItem, [kind](const PlayerItem& i) { return i.mItems == kind; });
}

int32_t PlayerInfo::mmmItemGetAmount(Items kind) const {
  for (const PlayerItem& item : arrItem)
    if (item.mItems == kind) return item.mAmount;
  return 0;
}

void PlayerInfo::mmmItemSet(Items kind, int32_t value) {
  // A kind set to zero or less is taken out of the list, and mmmItemGetAmount then reports 0 for
  // it.
  if (value <= 0) {
    removeItems(kind);
  } else if (PlayerItem* item = findItem(kind)) {
    item->mAmount = value;
  } else {
    arrItem.emplace_back(kind, value);
  }
}

void PlayerInfo::mmmItemAdd(Items kind, int32_t delta) {
  mmmItemAdd(PlayerItem(kind, delta));
}

void PlayerInfo::mmmItemAdd(const PlayerItem& added) {
  PlayerItem* item = findItem(added.mItems);
  if (!item) {
    arrItem.push_back(added);
    return;
  }
  item->mAmount = eng::saturatingAdd(item->mAmount, added.mAmount);
  // An entry of 5 changed by -8 comes to -3 and is removed, so no debt is kept. item dangles after
  // this call and must not be used again.
  if (item->mAmount <= 0) removeItems(added.mItems);
}

bool PlayerInfo::isItemEnough(Items kind, int32_t value, bool isSub, bool isNotice) {
  PlayerItem* item = findItem(kind);
  // A request for nothing is met even when the kind is not in the list.
  bool enough = value <= 0 || (item && item->mAmount >= value);
  // The amount is taken in full or not at all: asking for 5 of 8 leaves 3, while asking for 9
  // changes nothing and returns false.
  if (item && item->mAmount >= value && isSub) {
    item->mAmount -= value;  // stays in the list, even at 0
    return true;
  }
  if (!enough && isNotice)
    if (const char* key = notEnoughKey(kind)) GameData::mmmNotice(QVRLanguage::mmmTranslation(key));
  return enough;
}

void PlayerInfo::mmmLoadBegin() {
  // Clearing the flag makes later calls do nothing, so the gems are granted once.
  if (!isFirst) return;
  isFirst = false;
  // The gems are topped up to the starting amount, not increased by it: 5 becomes 20 and 35 stays
  // 35.
  if (mmmItemGetAmount(Items::Gem) < kFirstGem) mmmItemSet(Items::Gem, kFirstGem);
}

Json PlayerInfo::toJson() const {
  Json out = Json::object();
  writeIdentity(out);
  out["mTimeSystem"] = mTimeSystem;
  out["mTimeOnline"] = mTimeOnline;
  out["isFirst"] = isFirst;
  out["isAudio"] = isAudio;
  out["isRated"] = isRated;
  out["mLanguage"] = mLanguage;
  Json items = Json::array();
  // Each inner pair begins with a string, so the JSON library builds an object such as
  // {"mItems":8,"mAmount":50} and not a nested array.
  for (const PlayerItem& item : arrItem)
    items.push_back({{"mItems", static_cast<int>(item.mItems)}, {"mAmount", item.mAmount}});
  out["arrItem"] = std::move(items);
  out["mDailyData"] = mDailyData.toJson();
  out["mOnlineGift"] = mOnlineGift.toJson();
  out["mTimeKho"] = mTimeKho;
  return out;
}

PlayerInfo PlayerInfo::fromJson(const std::string& text) {
  Json in = Json::parse(text);
  if (!in.is_object()) throw std::invalid_argument("the profile is not a JSON object");
  // The constructor has already run mmmLoadBegin, so a text without an item array keeps the items
  // set up there.
  PlayerInfo player;
  player.readIdentity(in);
  readMember(in, "mTimeSystem", player.mTimeSystem);
  readMember(in, "mTimeOnline", player.mTimeOnline);
  readMember(in, "isFirst", player.isFirst);
  readMember(in, "isAudio", player.isAudio);
  readMember(in, "isRated", player.isRated);
  readMember(in, "mLanguage", player.mLanguage);
  player.readItems(in);
  if (const Json* daily = objectMember(in, "mDailyData")) player.mDailyData.fromJson(*daily);
  if (const Json* gift = objectMember(in, "mOnlineGift")) player.mOnlineGift.fromJson(*gift);
  readMember(in, "mTimeKho", player.mTimeKho);
  return player;
}

PlayerInfo PlayerInfo::fromSoundJson(const std::string& text) {
  // The check covers the whole text before a profile is built, because fromJson would silently
  // accept the same faults.
  checkSound(Json::parse(text));
  return fromJson(text);
}

// Entries that are not objects are skipped; an entry's missing members keep PlayerItem's defaults.
void PlayerInfo::readItems(const Json& in) {
  const Json* items = arrayMember(in, "arrItem");
  if (!items) return;
  // The saved list replaces the constructor's items; without this, gems granted there would stand
  // in front of the saved ones and hide them from lookups.
  arrItem.clear();
  for (const Json& entry : *items) {
    if (!entry.is_object()) continue;
    int32_t kind = 0;
    PlayerItem item;
    readMember(entry, "mItems", kind);
    readMember(entry, "mAmount", item.mAmount);
    // An entry without a readable kind becomes kind 0, Gold. Unknown numbers are kept as they are,
    // and toJson writes them back unchanged.
    item.mItems = static_cast<Items>(kind);
    arrItem.push_back(item);
  }
}

}  // namespace game
