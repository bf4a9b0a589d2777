#include "game/core/ElapsedTime.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"

namespace game {

namespace {

constexpr long long kSecondsPerDay = 86400;

std::string utcKey(const std::string& stampKey) {
  return stampKey + std::string(ElapsedTime::kUtcSuffix);
}

long long wholeSeconds(double utc) {
  return static_cast<long long>(std::floor(utc));
}

std::optional<long long> savedUtc(const eng::Prefs& prefs, const std::string& stampKey) {
  const std::string text = prefs.getString(utcKey(stampKey));
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A year-second stamp ahead of now by less than a day is a clock turned back (no time passed);
// further ahead, it is from the year before.
long long sinceYearSecond(long long stamp, const eng::LocalTime& now) {
  long long elapsed = ElapsedTime::yearSecond(now) - stamp;
  if (elapsed >= 0) return elapsed;
  if (-elapsed <= kSecondsPerDay) return 0;
  return elapsed + (isLeapYear(now.year - 1) ? 366 : 365) * kSecondsPerDay;
}

int clampToInt(long long seconds) {
  if (seconds < 0) return 0;
  return seconds > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(seconds);
}

}  // namespace

int ElapsedTime::yearSecond(const eng::LocalTime& local) {
  return local.dayOfYear * 86400 + local.hour * 3600 + local.minute * 60 + local.second;
}

void ElapsedTime::saveTimerStamp(eng::Prefs& prefs, const std::string& stampKey, const eng::Clock& clock) {
  prefs.setInt(stampKey, yearSecond(clock.localNow()));
  prefs.setString(utcKey(stampKey), std::to_string(wholeSeconds(clock.utcNow())));
}

int ElapsedTime::elapsedSecondsSince(const eng::Prefs& prefs, const std::string& stampKey,
                                     const eng::Clock& clock) {
  if (std::optional<long long> saved = savedUtc(prefs, stampKey))
    return clampToInt(wholeSeconds(clock.utcNow()) - *saved);
  return clampToInt(sinceYearSecond(prefs.getInt(stampKey), clock.localNow()));
}

void ElapsedTime::deleteTimerStamp(eng::Prefs& prefs, const std::string& stampKey) {
  prefs.deleteKey(stampKey);
  prefs.deleteKey(utcKey(stampKey));
}

}  // namespace game
