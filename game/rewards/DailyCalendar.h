// The seven days of the daily reward and what each gives, authored in catalogues/daily.json.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "game/core/PlayerItem.h"

namespace game {

// One calendar day.
struct UIDailyReward {
  int mDay = 1;  // 1 to 7
  std::vector<PlayerItem> arrItems;
};

struct DailyCalendar {
  static constexpr const char* kFile = "catalogues/daily.json";
  static constexpr int kDays = 7;
  static constexpr int kMaxItemsPerDay = 3;
  static constexpr int kMaxAmount = 100000;

  std::vector<UIDailyReward> days;  // days 1 to 7, in order

  // Every day 1 to 7 exactly once, each with 1 to 3 rewards of currencies or experience, amounts
  // from 1 to 100 000.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             DailyCalendar& out);
  // The calendar of this run, once installed.
  static const DailyCalendar* current();
  static void setCurrent(std::shared_ptr<const DailyCalendar> calendar);
};

}  // namespace game
