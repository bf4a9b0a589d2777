// The player's profile record: clock base, flags, language, item list, daily and online-gift
// counters. Saved as one JSON object whose members keep the field names and order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/DailyData.h"
#include "game/core/OnlineGift.h"
#include "game/core/PlayerItem.h"
#include "game/core/QVRUserInfo.h"

namespace game {

class PlayerInfo : public QVRUserInfo {
 public:
  double mTimeSystem = 0;  // clock base stored at the first run
  double mTimeOnline = 0;  // Unix milliseconds of the last save
  bool isFirst = true;
  bool isAudio = true;
  bool isRated = false;
  std::string mLanguage;
  std::vector<PlayerItem> arrItem;
  DailyData mDailyData;
  OnlineGift mOnlineGift;
  double mTimeKho = 0;  // clock value until which the warehouse sale panel stays closed

  PlayerInfo();
  // The profile of the local player: device id and, from current, the identity in use.
  PlayerInfo(bool isUser, std::string deviceId, const QVRUserInfo* current);

  int32_t mmmItemGetAmount(Items kind) const;
  // 0 or less removes every entry of the kind.
  void mmmItemSet(Items kind, int32_t value);
  void mmmItemAdd(Items kind, int32_t delta);
  void mmmItemAdd(const PlayerItem& item);
  // Whether there is at least value of the kind; isSub takes it, isNotice tells the player when not.
  bool isItemEnough(Items kind, int32_t value, bool isSub, bool isNotice);
  // A first profile gets at least 20 Gem.
  void mmmLoadBegin();

  friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;

  Json toJson() const;
  // Throws a std::exception for a text that is not a JSON object.
  static PlayerInfo fromJson(const std::string& text);
  // As fromJson, but a record the game did not write is refused as well: a member of the wrong
  // type, no item list, or an item that is not a pair of 32-bit integers. Throws std::exception.
  static PlayerInfo fromSoundJson(const std::string& text);

 private:
  PlayerItem* findItem(Items kind);
  void removeItems(Items kind);
  void readItems(const Json& in);
};

}  // namespace game
