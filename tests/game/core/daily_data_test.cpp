#include "game/core/DailyData.h"

#include <gtest/gtest.h>

#include "game/core/QVRSystem.h"

namespace game {
namespace {

// The clock's day is process-wide; each case sets it and puts the "not ready" value back.
class DailyDataTest : public ::testing::Test {
 protected:
  void TearDown() override { QVRSystem::mDayGet = -1; }
};

struct DailyCase {
  const char* what;
  int today;
  DailyData before;
  bool reward;
  DailyData after;
};

TEST_F(DailyDataTest, IsRewardAdvancesAndWraps) {
  const DailyCase cases[] = {
      {"a new day unlocks one more", 5, {4, 2, 2}, true, {5, 2, 3}},
      {"the same day unlocks nothing", 5, {5, 2, 3}, true, {5, 2, 3}},
      {"all unlocked days claimed", 5, {5, 3, 3}, false, {5, 3, 3}},
      {"the first day ever", 17, {-5, 0, 0}, true, {17, 0, 1}},
      {"the day after the sixth claim", 9, {8, 6, 6}, true, {9, 6, 7}},
      {"a claimed cycle of 7 starts over", 5, {4, 7, 7}, false, {5, 0, 0}},
      {"the same date a month later is the same day", 5, {5, 1, 1}, false, {5, 1, 1}},
  };
  for (const DailyCase& c : cases) {
    QVRSystem::mDayGet = c.today;
    DailyData data = c.before;
    EXPECT_EQ(data.isReward(), c.reward) << c.what;
    EXPECT_EQ(data.mDay, c.after.mDay) << c.what;
    EXPECT_EQ(data.mDayGet, c.after.mDayGet) << c.what;
    EXPECT_EQ(data.mDayActive, c.after.mDayActive) << c.what;
  }
}

TEST_F(DailyDataTest, NoticeWithoutProfileIsFalse) { EXPECT_FALSE(DailyData::isNotice()); }

}  // namespace
}  // namespace game
