/*
 * Runs the daily reward record through a table of dates and claim counts. isReward both answers
 * whether a reward is waiting and updates the record, so each row checks the answer and the three
 * fields afterwards. The date comes from the static QVRSystem::mDateGet, written as a number like
 * 20270105, which the test sets by hand.
 */
#include <gtest/gtest.h>

#include "game/core/DailyData.h"
#include "game/core/QVRSystem.h"

namespace game {
namespace {

// The clock's day is process-wide; each case sets it and puts the "not ready" value back.
class DailyDataTest : public ::testing::Test {
 protected:
  void TearDown() override { QVRSystem::mDateGet = -1; }
};

// A DailyData value lists the day last counted, the days claimed and the days unlocked.
struct DailyCase {
  const char* what;
  int today;
  DailyData before;
  bool reward;
  DailyData after;
};

// On a new day {20270104, 2, 2} becomes 3 unlocked against 2 claimed, so a reward waits. An old
// record holds only the day of the month: 5 matches 20270105 and is rewritten as the full date
// without unlocking another day.
TEST_F(DailyDataTest, IsRewardAdvancesAndWraps) {
  const DailyCase cases[] = {
      {"a new day unlocks one more", 20270105, {20270104, 2, 2}, true, {20270105, 2, 3}},
      {"the same day unlocks nothing", 20270105, {20270105, 2, 3}, true, {20270105, 2, 3}},
      {"all unlocked days claimed", 20270105, {20270105, 3, 3}, false, {20270105, 3, 3}},
      {"the first day ever", 20270117, {-5, 0, 0}, true, {20270117, 0, 1}},
      {"the day after the sixth claim", 20270109, {20270108, 6, 6}, true, {20270109, 6, 7}},
      {"a claimed cycle of 7 starts over", 20270105, {20270104, 7, 7}, false, {20270105, 0, 0}},
      {"the same day of the month a month later is a new day",
       20270205,
       {20270105, 1, 1},
       true,
       {20270205, 1, 2}},
      {"the same day of the month a year later is a new day",
       20280105,
       {20270105, 1, 1},
       true,
       {20280105, 1, 2}},
      {"an old record's day of the month, today", 20270105, {5, 1, 2}, true, {20270105, 1, 2}},
      {"an old record's day of the month, another day", 20270106, {5, 1, 1}, true, {20270106, 1, 2}},
      {"nothing is counted before the clock is ready", -1, {20270104, 2, 2}, false, {20270104, 2, 2}},
  };
  for (const DailyCase& c : cases) {
    QVRSystem::mDateGet = c.today;
    DailyData data = c.before;
    EXPECT_EQ(data.isReward(), c.reward) << c.what;
    EXPECT_EQ(data.mDay, c.after.mDay) << c.what;
    EXPECT_EQ(data.mDayGet, c.after.mDayGet) << c.what;
    EXPECT_EQ(data.mDayActive, c.after.mDayActive) << c.what;
  }
}

TEST_F(DailyDataTest, NoticeWithoutProfileIsFalse) {
  EXPECT_FALSE(DailyData::isNotice());
}

}  // namespace
}  // namespace game
