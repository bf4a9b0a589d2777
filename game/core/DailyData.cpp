#include "game/core/DailyData.h"

#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"

namespace game {

bool DailyData::isReward() {
  int today = QVRSystem::mDayGet;
  if (mDay != today) {
    mDay = today;
    ++mDayActive;
  }
  if (mDayGet <= 6) return mDayGet < mDayActive;
  mDayGet = 0;
  mDayActive = 0;
  return false;
}

bool DailyData::isNotice() {
  PlayerInfo* player = GameData::mPlayer();
  return player && player->mDailyData.isReward();
}

Json DailyData::toJson() const {
  Json out = Json::object();
  out["mDay"] = mDay;
  out["mDayGet"] = mDayGet;
  out["mDayActive"] = mDayActive;
  return out;
}

void DailyData::fromJson(const Json& in) {
  readMember(in, "mDay", mDay);
  readMember(in, "mDayGet", mDayGet);
  readMember(in, "mDayActive", mDayActive);
}

}  // namespace game
