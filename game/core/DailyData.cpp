#include "game/core/DailyData.h"

#include "engine/core/math.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"

namespace game {

namespace {
// Records written before whole dates kept only the day of the month.
constexpr int kLastDayOfMonth = 31;
}  // namespace

bool DailyData::isReward() {
  int today = QVRSystem::mDateGet;
  // Before the clock knows the date nothing is counted, or the first start would count two days.
  if (today < 0) return mDayGet <= 6 && mDayGet < mDayActive;
  if (mDay >= 1 && mDay <= kLastDayOfMonth && mDay == today % 100) mDay = today;
  if (mDay != today) {
    mDay = today;
    mDayActive = eng::saturatingAdd(mDayActive, 1);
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
