/*
 * Supplies calendar time from two sources: the system clock, broken down by the C library's time
 * zone rules, and a fake clock that shifts its stored UTC by a fixed offset. The fake clock stores
 * only UTC, so setLocal works the conversion of calendarFromUtc backwards, and localNow then gives
 * back the same fields if they form a valid date and time.
 */
#include "engine/core/clock.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

class SystemClock final : public Clock {
 public:
  double utcNow() const override {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
  }

  LocalTime localNow() const override {
    std::time_t now = static_cast<std::time_t>(std::floor(utcNow()));
    std::tm local{};
    localtime_r(&now, &local);
    // The C struct counts years from 1900 and months and days of the year from 0, while LocalTime
    // starts them at 1. The values follow the field order of LocalTime.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday + 1,
            local.tm_hour,        local.tm_min,     local.tm_sec,  local.tm_wday};
  }
};

constexpr long long kSecondsPerDay = 86400;

// Floor division, so instants before the epoch land on the day they belong to.
long long floorDiv(long long a, long long b) {
  // Plain division rounds towards zero, so one is taken off when the signs differ and a remainder
  // is left: -1 / 86400 gives -1, not 0.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::unique_ptr<Clock> makeSystemClock() {
  return std::make_unique<SystemClock>();
}

std::string formatSystemLocalTime(const char* strftimeFormat) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The formatted text has to fit in 63 characters plus the terminator.
  std::array<char, 64> text{};
  std::strftime(text.data(), text.size(), strftimeFormat, &local);
  return text.data();
}

LocalTime calendarFromUtc(double utc, int offsetSeconds) {
  long long seconds = static_cast<long long>(std::floor(utc)) + offsetSeconds;
  long long dayNumber = floorDiv(seconds, kSecondsPerDay);
  // Never negative, thanks to the floored day: -1 second falls on day -1 at second 86399, which is
  // 23:59:59.
  long long secondOfDay = seconds - dayNumber * kSecondsPerDay;
  sys_days date{days{dayNumber}};
  std::chrono::year_month_day ymd{date};
  sys_days newYear{ymd.year() / std::chrono::January / 1};
  LocalTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.dayOfYear = static_cast<int>((date - newYear).count()) + 1;
  t.hour = static_cast<int>(secondOfDay / 3600);
  t.minute = static_cast<int>(secondOfDay / 60 % 60);
  t.second = static_cast<int>(secondOfDay % 60);
  t.dayOfWeek = static_cast<int>(std::chrono::weekday{date}.c_encoding());
  return t;
}

FakeClock::FakeClock(double utc, int utcOffsetSeconds) : utc_(utc), offset_(utcOffsetSeconds) {}

LocalTime FakeClock::localNow() const {
  return calendarFromUtc(utc_, offset_);
}

void FakeClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
  // Counts whole days from the epoch; hours, minutes and seconds beyond their usual range simply
  // carry over in the sum below.
  long long dayNumber = sys_days{date}.time_since_epoch().count();
  long long localSeconds = dayNumber * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
  // Local time is UTC plus the offset, so it is subtracted here: with an offset of 7200, local
  // midnight on the epoch day is stored as -7200.
  utc_ = static_cast<double>(localSeconds - offset_);
}

}  // namespace eng
