#include "game/core/PlayerInfo.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"

namespace game {

namespace {

constexpr int32_t kFirstGem = 20;

// The notice key for a kind the player lacks; null for kinds that show nothing.
const char* notEnoughKey(Items kind) {
  switch (kind) {
    case Items::Level: return "Notenoughlevel";
    case Items::Congnhan: return "Notenoughworker";
    case Items::Usd: return "Notenoughmoney";
    case Items::Coin: return "Notenoughcoin";
    default: return nullptr;
  }
}

}  // namespace

PlayerInfo::PlayerInfo() : PlayerInfo(false, "", nullptr) {}

PlayerInfo::PlayerInfo(bool isUser, std::string deviceId, const QVRUserInfo* current)
    : QVRUserInfo(isUser, std::move(deviceId), current) {
  mmmLoadBegin();
}

PlayerItem* PlayerInfo::findItem(Items kind) {
  auto it = std::find_if(arrItem.begin(), arrItem.end(), [kind](const PlayerItem& i) { return i.mItems == kind; });
  return it == arrItem.end() ? nullptr : &*it;
}

void PlayerInfo::removeItems(Items kind) {
  std::erase_if(arrItem, [kind](const PlayerItem& i) { return i.mItems == kind; });
}

int32_t PlayerInfo::mmmItemGetAmount(Items kind) const {
  for (const PlayerItem& item : arrItem)
    if (item.mItems == kind) return item.mAmount;
  return 0;
}

void PlayerInfo::mmmItemSet(Items kind, int32_t value) {
  if (value <= 0) {
    removeItems(kind);
  } else if (PlayerItem* item = findItem(kind)) {
    item->mAmount = value;
  } else {
    arrItem.emplace_back(kind, value);
  }
}

void PlayerInfo::mmmItemAdd(Items kind, int32_t delta) { mmmItemAdd(PlayerItem(kind, delta)); }

void PlayerInfo::mmmItemAdd(const PlayerItem& added) {
  PlayerItem* item = findItem(added.mItems);
  if (!item) {
    arrItem.push_back(added);
    return;
  }
  item->mAmount += added.mAmount;
  if (item->mAmount <= 0) removeItems(added.mItems);
}

bool PlayerInfo::isItemEnough(Items kind, int32_t value, bool isSub, bool isNotice) {
  PlayerItem* item = findItem(kind);
  bool enough = value <= 0 || (item && item->mAmount >= value);
  if (item && item->mAmount >= value && isSub) {
    item->mAmount -= value;  // stays in the list, even at 0
    return true;
  }
  if (!enough && isNotice)
    if (const char* key = notEnoughKey(kind)) GameData::mmmNotice(QVRLanguage::mmmTranslation(key));
  return enough;
}

void PlayerInfo::mmmLoadBegin() {
  if (!isFirst) return;
  isFirst = false;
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
  for (const PlayerItem& item : arrItem) items.push_back({{"mItems", static_cast<int>(item.mItems)}, {"mAmount", item.mAmount}});
  out["arrItem"] = std::move(items);
  out["mDailyData"] = mDailyData.toJson();
  out["mOnlineGift"] = mOnlineGift.toJson();
  out["mTimeKho"] = mTimeKho;
  return out;
}

PlayerInfo PlayerInfo::fromJson(const std::string& text) {
  Json in = Json::parse(text);
  if (!in.is_object()) throw std::invalid_argument("the profile is not a JSON object");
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

// Entries that are not objects are skipped; an entry's missing members keep PlayerItem's defaults.
void PlayerInfo::readItems(const Json& in) {
  const Json* items = arrayMember(in, "arrItem");
  if (!items) return;
  arrItem.clear();
  for (const Json& entry : *items) {
    if (!entry.is_object()) continue;
    int32_t kind = 0;
    PlayerItem item;
    readMember(entry, "mItems", kind);
    readMember(entry, "mAmount", item.mAmount);
    item.mItems = static_cast<Items>(kind);
    arrItem.push_back(item);
  }
}

}  // namespace game
