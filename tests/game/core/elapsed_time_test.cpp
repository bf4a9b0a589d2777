// Timers that run while the game is closed: a tick writes the seconds left and the stamps, a
// restore takes off the seconds passed since. New Year and a clock set back must not stretch them.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"
#include "game/core/ElapsedTime.h"

namespace game {
namespace {

// A timer written the way every producing object writes its own.
class SavedTimer {
 public:
  // Keeps references only, so the prefs and the clock must outlive the timer.
  SavedTimer(eng::Prefs& prefs, eng::FakeClock& clock) : prefs_(prefs), clock_(clock) {}
  // The seconds left and the stamp are written together, so a restore takes off only the time
  // since the latest tick.
  void tick(int left) {
    prefs_.setInt("timeodatcongtrinh00", left);
    ElapsedTime::saveTimerStamp(prefs_, kStamp, clock_);
  }
  // Runs `seconds` one-second ticks from `left`.
  void run(int left, int seconds) {
    // The first tick records the start itself, so run(120, 30) writes 120 at once and ends with 90
    // stored 30 seconds later.
    tick(left);
    for (int s = 1; s <= seconds; ++s) {
      clock_.advance(1);
      tick(left - s);
    }
  }
  // Zero or less means the timer ran out while the game was closed: 90 left and 200 s away give
  // -110.
  int leftAtRestore() const {
    return prefs_.getInt("timeodatcongtrinh00") - ElapsedTime::elapsedSecondsSince(prefs_, kStamp, clock_);
  }
  // The year-second is stored under this key, and the UTC stamp under the same key with "utc"
  // appended.
  static constexpr const char* kStamp = "timethoatcongtrinh00";

 private:
  eng::Prefs& prefs_;
  eng::FakeClock& clock_;
};

class ElapsedTimeTest : public ::testing::Test {
 protected:
  eng::Prefs prefs{""};
  eng::FakeClock clock;
  SavedTimer timer{prefs, clock};
};

TEST_F(ElapsedTimeTest, TheYearSecondCountsDaysFromOne) {
  // Days count from one, so midnight on 1 January is already 86400, and 2 January 01:02:03 is
  // 172800 + 3723 = 176523. The last row needs day 366 of a leap year.
  const struct {
    int year, month, day, hour, minute, second, stamp;
  } cases[] = {{2027, 1, 1, 0, 0, 0, 86400},
               {2027, 1, 2, 1, 2, 3, 2 * 86400 + 3723},
               {2026, 12, 31, 23, 59, 30, 365 * 86400 + 86370},
               {2028, 12, 31, 23, 59, 59, 366 * 86400 + 86399}};
  for (const auto& c : cases) {
    clock.setLocal(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(ElapsedTime::yearSecond(clock.localNow()), c.stamp) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(ElapsedTimeTest, APlainRestartCountsTheTimeAway) {
  timer.run(120, 30);  // a 120 s crop, the game closed after 30 s
  clock.advance(200);
  EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, clock), 200);
  EXPECT_LE(timer.leftAtRestore(), 0);  // ripe
  // Going back 140 of the 200 seconds leaves 60 s away, and 90 - 60 = 30.
  clock.advance(-140);                  // reopened after 60 s instead
  EXPECT_EQ(timer.leftAtRestore(), 30);
}

TEST_F(ElapsedTimeTest, ATimerStartedBeforeNewYearShrinksByTheRealTime) {
  // The year-second drops from 31622370 to 86430 across midnight, so subtracting the two would
  // give a negative time instead of 60.
  clock.setLocal(2026, 12, 31, 23, 59, 30);
  timer.tick(120);
  clock.advance(60);
  EXPECT_EQ(clock.localNow().dayOfYear, 1);
  EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, clock), 60);
  EXPECT_EQ(timer.leftAtRestore(), 60);
}

TEST_F(ElapsedTimeTest, AClockSetBackNeverLengthensATimer) {
  clock.setLocal(2027, 6, 15, 12, 0, 0);
  timer.run(600, 10);
  const int before = timer.leftAtRestore();
  for (double back : {1.0, 3600.0, 86400.0, 200 * 86400.0}) {
    // A separate clock for each step back leaves the fixture's clock at the time of the stamp.
    eng::FakeClock earlier(clock.utcNow() - back);
    EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, earlier), 0) << back;
  }
  clock.advance(-3600);
  EXPECT_EQ(timer.leftAtRestore(), before);
  timer.run(before, 5);  // ticking on from the earlier time counts normally
  clock.advance(20);
  // The timer held 590 after the first run. Five more ticks and 20 s away take off 25, which
  // leaves 565.
  EXPECT_EQ(timer.leftAtRestore(), before - 25);
}

TEST_F(ElapsedTimeTest, TheUtcStampIgnoresAMoveToAnotherTimeZone) {
  timer.tick(500);
  // The second argument moves local time seven hours ahead. A year-second comparison would see
  // 25300 s pass, while the UTC stamp sees 100.
  eng::FakeClock abroad(clock.utcNow() + 100, 7 * 3600);
  EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, abroad), 100);
}

// Saves from before the UTC stamp hold the year-second alone.
TEST_F(ElapsedTimeTest, AnOldSaveFallsBackToTheYearSecond) {
  const struct {
    const char* what;
    int savedYear, savedMonth, savedDay, savedSecondOfDay;
    double later;
    int elapsed;
  } cases[] = {{"same day", 2027, 3, 4, 3600, 200, 200},
               {"over New Year", 2026, 12, 31, 86370, 60, 60},
               {"over New Year after a leap year", 2028, 12, 31, 86370, 60, 60},
               {"a clock set back an hour", 2027, 3, 4, 7200, -3600, 0}};
  // Over New Year the length of the saved year has to be added back: 86430 + 365 * 86400 -
  // 31622370 = 60, with 366 days for 2028. A clock set back one hour must not be taken for such a
  // wrap, so it counts as 0.
  for (const auto& c : cases) {
    clock.setLocal(c.savedYear, c.savedMonth, c.savedDay, 0, 0, 0);
    clock.advance(c.savedSecondOfDay);
    prefs.setInt(SavedTimer::kStamp, ElapsedTime::yearSecond(clock.localNow()));
    // Without the UTC part the year-second is the only stamp left to read.
    prefs.deleteKey(std::string(SavedTimer::kStamp) + "utc");
    clock.advance(c.later);
    EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, clock), c.elapsed) << c.what;
  }
}

TEST_F(ElapsedTimeTest, AnUnreadableUtcStampFallsBackToTheYearSecond) {
  timer.tick(300);
  clock.advance(40);
  // "12x" begins with digits but must not be read as 12; the whole text has to be a number.
  for (const char* text : {"", "abc", "12x", "-"}) {
    prefs.setString(std::string(SavedTimer::kStamp) + "utc", text);
    EXPECT_EQ(ElapsedTime::elapsedSecondsSince(prefs, SavedTimer::kStamp, clock), 40) << text;
  }
}

TEST_F(ElapsedTimeTest, DeletingTheStampRemovesBothParts) {
  timer.tick(10);
  // Confirms that the tick wrote the UTC key, since its absence below would otherwise prove
  // nothing.
  ASSERT_TRUE(prefs.hasKey("timethoatcongtrinh00utc"));
  ElapsedTime::deleteTimerStamp(prefs, SavedTimer::kStamp);
  EXPECT_FALSE(prefs.hasKey("timethoatcongtrinh00"));
  EXPECT_FALSE(prefs.hasKey("timethoatcongtrinh00utc"));
}

}  // namespace
}  // namespace game
