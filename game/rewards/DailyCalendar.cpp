/*
 * Turns the daily reward file into a checked calendar and holds the one installed for this run.
 * parse walks the root, readDay takes each day and readGift each reward in it. The checks rely on
 * fail not returning, as the code after them uses the value as valid. The result is assigned in
 * the last step, after the whole file has been read.
 */
#include "game/rewards/DailyCalendar.h"

#include <algorithm>

#include "engine/anim/json_fields.h"
#include "game/core/Items.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

// What a calendar day may give: money, coins and experience (not levels, workers or tutorial steps).
bool giftable(Items kind) {
  return kind == Items::Usd || kind == Items::Coin || kind == Items::KinhNghiem;
}

PlayerItem readGift(const eng::JsonFields& row) {
  row.allowOnly({"kind", "amount"});
  std::string name = row.text("kind");
  std::optional<Items> kind = itemFromName(name);
  // An unknown name leaves kind empty, and the return below dereferences it, so this check must
  // stay ahead of it.
  if (!kind || !giftable(*kind)) row.field("kind").fail("not a gift kind (Usd, Coin, KinhNghiem): " + name);
  int amount = row.integer("amount");
  // Both ends are allowed: 1 and 100000 pass, 0 and 100001 fail.
  if (amount < 1 || amount > DailyCalendar::kMaxAmount)
    row.field("amount").fail("must be 1 to " + std::to_string(DailyCalendar::kMaxAmount));
  return PlayerItem(*kind, amount);
}

UIDailyReward readDay(const eng::JsonFields& row) {
  row.allowOnly({"mDay", "arrItems"});
  UIDailyReward day;
  day.mDay = row.integer("mDay");
  if (day.mDay < 1 || day.mDay > DailyCalendar::kDays) row.field("mDay").fail("must be 1 to 7");
  std::vector<eng::JsonFields> gifts = row.field("arrItems").items();
  if (gifts.empty() || gifts.size() > size_t(DailyCalendar::kMaxItemsPerDay))
    row.field("arrItems").fail("needs 1 to " + std::to_string(DailyCalendar::kMaxItemsPerDay) + " rewards");
  for (const eng::JsonFields& gift : gifts) day.arrItems.push_back(readGift(gift));
  return day;
}

// Returns a reference to the single shared slot, so setCurrent can replace what current reads. It
// starts out null.
std::shared_ptr<const DailyCalendar>& installed() {
  static std::shared_ptr<const DailyCalendar> calendar;
  return calendar;
}

}  // namespace

std::optional<eng::DataError> DailyCalendar::parse(const std::string& file, std::string_view text,
                                                   DailyCalendar& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    root.allowOnly({"days"});
    std::vector<eng::JsonFields> rows = root.field("days").items();
    // Seven rows, each numbered 1 to 7 and none repeated, must cover every day, so no separate
    // check for a missing day is needed.
    if (rows.size() != size_t(kDays)) root.field("days").fail("needs exactly 7 days");
    std::vector<UIDailyReward> days;
    for (const eng::JsonFields& row : rows) {
      UIDailyReward day = readDay(row);
      if (std::any_of(days.begin(), days.end(), [&](const UIDailyReward& d) { return d.mDay == day.mDay; }))
        row.field("mDay").fail("day " + std::to_string(day.mDay) + " appears twice");
      days.push_back(std::move(day));
    }
    // The file may list the days in any order; after sorting, day n sits at index n - 1, so day 3
    // is days[2].
    std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.mDay < b.mDay; });
    out.days = std::move(days);
  });
}

// Null until a calendar is set. The pointer is borrowed, and a later setCurrent may free the
// calendar behind it.
const DailyCalendar* DailyCalendar::current() {
  return installed().get();
}

void DailyCalendar::setCurrent(std::shared_ptr<const DailyCalendar> calendar) {
  installed() = std::move(calendar);
}

}  // namespace game
