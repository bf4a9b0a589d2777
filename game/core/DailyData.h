// The daily-reward counters of the profile: one reward day unlocks per calendar day the game opens.
#pragma once

#include <cstdint>

#include "game/core/JsonFields.h"

namespace game {

class DailyData {
 public:
  int32_t mDay = -5;       // date (yyyymmdd) on which mDayActive last advanced
  int32_t mDayGet = 0;     // reward days claimed in this cycle of 7
  int32_t mDayActive = 0;  // reward days unlocked in this cycle

  // Whether an unclaimed reward day exists, after counting today (the clock's
  // date at start-up; a record holding a bare day of the month counts it as that day of this month).
  bool isReward();
  // isReward() of the current profile; false when there is none.
  static bool isNotice();

  friend bool operator==(const DailyData&, const DailyData&) = default;

  Json toJson() const;
  void fromJson(const Json& in);
};

}  // namespace game
