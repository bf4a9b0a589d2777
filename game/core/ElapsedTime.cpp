/*
 * Stamps a timer with the present moment in two forms and later turns the stamp into seconds
 * passed. Restoring tries the UTC text first and falls back to the year-second, and either result
 * is clamped to the range of a non-negative int. Saving and deleting handle both keys together,
 * because a leftover UTC text would win over a newer year-second.
 */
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

std::string utcKey(std::string_view stampKey) {
  return ElapsedTime::utcKeyOf(stampKey);
}

long long wholeSeconds(double utc) {
  return static_cast<long long>(std::floor(utc));
}

// Accepts only text that is one whole number: "12x", empty text or a value beyond 64 bits gives
// nullopt, which sends the caller to the year-second.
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
  // Example: a stamp on day 365 at 23:59:50 is 31622390 and now, on day 1 at 00:00:10, is 86410.
  // The difference is -31535980, and adding 365 x 86400 = 31536000 gives 20 seconds.
  long long elapsed = ElapsedTime::yearSecond(now) - stamp;
  if (elapsed >= 0) return elapsed;
  if (-elapsed <= kSecondsPerDay) return 0;
  // The year that ended decides the length to add, hence year - 1.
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

std::string ElapsedTime::utcKeyOf(std::string_view stampKey) {
  std::string key;
  key.reserve(stampKey.size() + kUtcSuffix.size());
  return key.append(stampKey).append(kUtcSuffix);
}

namespace {
// The whole UTC second as the stamp's text.
template <typename Write>
void writeUtc(const eng::Clock& clock, Write write) {
  char digits[24];  // any 64-bit number
  char* end = std::to_chars(digits, digits + sizeof digits, wholeSeconds(clock.utcNow())).ptr;
  // The view points into the local buffer, so write has to store the text before it returns.
  write(std::string_view(digits, size_t(end - digits)));
}
}  // namespace

void ElapsedTime::saveTimerStamp(eng::Prefs& prefs, const std::string& stampKey, const eng::Clock& clock) {
  prefs.setInt(stampKey, yearSecond(clock.localNow()));
  writeUtc(clock, [&](std::string_view text) { prefs.setString(utcKey(stampKey), text); });
}

// Restoring and deleting rebuild the UTC key's name from the stamp key, so a utcStampKey with
// another name would never be found again.
void ElapsedTime::saveTimerStamp(eng::Prefs& prefs, const eng::Prefs::Key& stampKey,
                                 const eng::Prefs::Key& utcStampKey, const eng::Clock& clock) {
  prefs.setInt(stampKey, yearSecond(clock.localNow()));
  writeUtc(clock, [&](std::string_view text) { prefs.setString(utcStampKey, text); });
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
