// How long a timer was left alone. A timer that keeps running while the game is closed writes its
// remaining seconds and a stamp at every tick; on restore it takes off the seconds passed since.
// The stamp key holds the year-second of the device's local time (older saves have only that);
// stamp key + "utc" holds the whole UTC second as text, which neither wraps at New Year nor
// depends on the time zone, and is preferred when present.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"

namespace eng {
class Clock;
struct LocalTime;
}  // namespace eng

namespace game {

class ElapsedTime {
 public:
  static constexpr std::string_view kUtcSuffix = "utc";

  // Day of the year (from 1) x 86400 + hour x 3600 + minute x 60 + second.
  static int yearSecond(const eng::LocalTime& local);

  // Writes both stamps for now.
  static void saveTimerStamp(eng::Prefs& prefs, const std::string& stampKey, const eng::Clock& clock);
  // The same through keys made once (the UTC one named utcKeyOf(stamp)), for timers that tick
  // every second.
  static void saveTimerStamp(eng::Prefs& prefs, const eng::Prefs::Key& stampKey,
                             const eng::Prefs::Key& utcStampKey, const eng::Clock& clock);
  static std::string utcKeyOf(std::string_view stampKey);
  // Seconds from the saved stamp to now, never negative: a clock set back counts as no time passed,
  // so a timer never grows. Without the UTC part, a year-second stamp ahead of now by more than a
  // day was written last year.
  static int elapsedSecondsSince(const eng::Prefs& prefs, const std::string& stampKey,
                                 const eng::Clock& clock);
  // Removes both stamps (the timer has ended).
  static void deleteTimerStamp(eng::Prefs& prefs, const std::string& stampKey);
};

}  // namespace game
