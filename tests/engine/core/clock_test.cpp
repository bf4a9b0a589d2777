#include "engine/core/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

namespace eng {
namespace {

struct CalendarCase {
  double utc;
  int offset;
  LocalTime expected;
};

bool operator==(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.dayOfYear == b.dayOfYear &&
         a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.dayOfWeek == b.dayOfWeek;
}

std::string describe(const LocalTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " doy " +
         std::to_string(t.dayOfYear) + " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
         std::to_string(t.second) + " dow " + std::to_string(t.dayOfWeek);
}

TEST(CoreClock, CalendarFromUtcTable) {
  const CalendarCase cases[] = {
      {0, 0, {1970, 1, 1, 1, 0, 0, 0, 4}},
      {1798761600, 0, {2027, 1, 1, 1, 0, 0, 0, 5}},
      {1798761600.9, 0, {2027, 1, 1, 1, 0, 0, 0, 5}},             // fractions do not round up
      {1709210096, 0, {2024, 2, 29, 60, 12, 34, 56, 4}},          // leap day
      {1735689599, 0, {2024, 12, 31, 366, 23, 59, 59, 2}},        // last second of a leap year
      {1704067199, 0, {2023, 12, 31, 365, 23, 59, 59, 0}},        // New Year's Eve
      {1704067200, 0, {2024, 1, 1, 1, 0, 0, 0, 1}},               // New Year
      {951868800, 0, {2000, 3, 1, 61, 0, 0, 0, 3}},               // 2000 is a leap year
      {4107542400, 0, {2100, 3, 1, 60, 0, 0, 0, 1}},              // 2100 is not
      {-1, 0, {1969, 12, 31, 365, 23, 59, 59, 3}},                // before the epoch
      {1798747200, 7 * 3600, {2027, 1, 1, 1, 3, 0, 0, 5}},        // the offset crosses New Year forwards
      {1798768800, -5 * 3600, {2026, 12, 31, 365, 21, 0, 0, 4}},  // and backwards
  };
  for (const CalendarCase& c : cases) {
    LocalTime got = calendarFromUtc(c.utc, c.offset);
    EXPECT_TRUE(got == c.expected) << "utc " << c.utc << " offset " << c.offset << ": got " << describe(got)
                                   << ", want " << describe(c.expected);
  }
}

TEST(CoreClock, FakeClockSetLocalRoundTripsWithOffset) {
  FakeClock clock(0, 7 * 3600);
  clock.setLocal(2028, 2, 29, 0, 30, 15);
  EXPECT_EQ(clock.utcNow(), 1835397015.0 - 7 * 3600);  // 2028-02-29T00:30:15 in UTC+7
  LocalTime t = clock.localNow();
  EXPECT_TRUE(t == (LocalTime{2028, 2, 29, 60, 0, 30, 15, 2})) << describe(t);

  clock.advance(24 * 3600.0);
  EXPECT_TRUE(clock.localNow() == (LocalTime{2028, 3, 1, 61, 0, 30, 15, 3})) << describe(clock.localNow());
}

TEST(CoreClock, FakeClockDefaultsToNewYear2027Utc) {
  FakeClock clock;
  EXPECT_EQ(clock.utcOffset(), 0);
  EXPECT_TRUE(clock.localNow() == (LocalTime{2027, 1, 1, 1, 0, 0, 0, 5}));
}

// The system clock follows the process time zone; a fixed POSIX zone makes that checkable.
TEST(CoreClock, SystemClockUsesProcessTimeZone) {
  const char* saved = getenv("TZ");
  std::string previous = saved ? saved : "";
  setenv("TZ", "XYZ-7", 1);  // POSIX sign: seven hours east of UTC
  tzset();
  auto clock = makeSystemClock();
  LocalTime local, expected;
  for (int attempt = 0; attempt < 3; ++attempt) {  // retry if a second boundary falls between the calls
    double utc = clock->utcNow();
    local = clock->localNow();
    expected = calendarFromUtc(utc, 7 * 3600);
    if (local == expected) break;
  }
  saved ? setenv("TZ", previous.c_str(), 1) : unsetenv("TZ");
  tzset();
  EXPECT_TRUE(local == expected) << describe(local) << " vs " << describe(expected);
}

}  // namespace
}  // namespace eng
