// The balance run's measure of pace on small made-up runs: each rule breaks exactly where a run
// breaks it, and the bot's own files are read back or refused with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/autoplay/Pace.h"

namespace {

using autoplay::FarmMinute;
using autoplay::LevelMark;
using autoplay::measurePace;
using autoplay::PaceReport;

// Levels 1.. reached after the given play minutes (game time runs alongside, an hour a minute).
std::vector<LevelMark> levelsAt(const std::vector<double>& playMinutes) {
  std::vector<LevelMark> out;
  for (size_t i = 0; i < playMinutes.size(); ++i)
    out.push_back({int(i) + 1, int64_t(playMinutes[i] * 60), playMinutes[i] * 60});
  return out;
}

// A farm open for `minutes`, busy and well off unless `shape` says otherwise.
std::vector<FarmMinute> farmOf(int minutes, const std::function<void(FarmMinute&)>& shape = {}) {
  std::vector<FarmMinute> out;
  for (int m = 0; m < minutes; ++m) {
    FarmMinute f{m, true, 5, 1000, 50, m, 3};
    if (shape) shape(f);
    out.push_back(f);
  }
  return out;
}

bool brokenWith(const PaceReport& r, const std::string& words) {
  for (const std::string& b : r.broken)
    if (b.find(words) != std::string::npos) return true;
  return false;
}

TEST(Pace, EachLevelAfterTenIsComparedWithTheOneBefore) {
  // Play minutes at which levels 1, 2, ... are reached; levels up to 10 may run as they like.
  struct Case {
    const char* what;
    std::vector<double> reached;
    std::vector<std::string> broken;  // the levels named in the broken rules
  } cases[] = {
      {"steady", {0, 1, 3, 6, 10, 12, 19, 26, 36, 48, 60, 75, 92, 112}, {}},
      {"levels up to ten run as they like", {0, 1, 2, 3, 4, 5, 6, 7, 30, 40, 50, 60}, {}},
      {"twice and a bit", {0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 51}, {"level 12 took 2.10"}},
      {"less than half", {0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 40, 44}, {"level 13 took 0.40"}},
      {"eleven against ten", {0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 50}, {"level 11 took 3.00"}},
      {"exactly twice and exactly half hold", {0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 50, 60}, {}},
      {"two rules broken", {0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 70, 75}, {"level 12 took 4.00", "level 13 took 0.12"}},
  };
  for (const Case& c : cases) {
    PaceReport r = measurePace(levelsAt(c.reached), farmOf(10));
    ASSERT_EQ(r.broken.size(), c.broken.size()) << c.what << ": " << autoplay::describe(r);
    for (const std::string& b : c.broken) EXPECT_TRUE(brokenWith(r, b)) << c.what << ": " << autoplay::describe(r);
  }
}

TEST(Pace, AReadingThatMissedALevelIsNotCompared) {
  // Level 13 came between two readings of level 12 and 14: neither step is a single level's time.
  std::vector<LevelMark> levels = levelsAt({0, 1, 2, 3, 4, 5, 6, 7, 10, 20, 30, 40});
  levels.push_back({14, 90 * 60, 90 * 60});
  levels.push_back({15, 93 * 60, 93 * 60});
  PaceReport r = measurePace(levels, farmOf(10));
  EXPECT_TRUE(r.broken.empty()) << autoplay::describe(r);
  ASSERT_EQ(r.steps.size(), 13u);
  EXPECT_FALSE(r.steps[11].single);
  EXPECT_EQ(r.steps[12].ratio, 0);
}

TEST(Pace, LevelTenWithinTwoDaysAndTwentyWithinThirty) {
  struct Case {
    const char* what;
    int64_t level10At;  // game seconds, -1 when not reached
    int runMinutes;
    bool broken;
  } cases[] = {
      {"on day one", 86400, 10, false},
      {"on day two and a half", 86400 * 5 / 2, 10, true},
      {"not yet, a day into the run", -1, 1440, false},
      {"not in a three-day run", -1, 3 * 1440, true},
  };
  for (const Case& c : cases) {
    std::vector<LevelMark> levels = {{1, 0, 0}};
    if (c.level10At >= 0) levels.push_back({10, c.level10At, 3600});
    PaceReport r = measurePace(levels, farmOf(c.runMinutes));
    EXPECT_EQ(brokenWith(r, "level 10 "), c.broken) << c.what << ": " << autoplay::describe(r);
    EXPECT_FALSE(brokenWith(r, "level 20 ")) << c.what;
  }
  PaceReport late = measurePace({{1, 0, 0}, {10, 3600, 60}}, farmOf(31 * 1440));
  EXPECT_TRUE(brokenWith(late, "level 20 not reached in 30 days")) << autoplay::describe(late);
}

TEST(Pace, IdleProducersCountOnlyOpenMinutesWithNothingDone) {
  auto idleFrom = [](int from, int to, bool open, bool acting) {
    return farmOf(120, [=](FarmMinute& f) {
      f.actions = 0;
      if (f.minute >= from && f.minute < to) {
        f.working = 0;
        f.open = open;
        if (acting) f.actions = int(f.minute);
      }
    });
  };
  PaceReport idle = measurePace({}, idleFrom(20, 40, true, false));
  EXPECT_EQ(idle.longestIdleMinutes, 20);
  EXPECT_EQ(idle.longestIdleFrom, 20);
  EXPECT_TRUE(brokenWith(idle, "every producer idle")) << autoplay::describe(idle);
  EXPECT_EQ(measurePace({}, idleFrom(20, 35, true, false)).longestIdleMinutes, 15);
  EXPECT_TRUE(measurePace({}, idleFrom(20, 35, true, false)).broken.empty());
  EXPECT_EQ(measurePace({}, idleFrom(20, 80, false, false)).longestIdleMinutes, 0) << "the game was closed";
  EXPECT_EQ(measurePace({}, idleFrom(20, 80, true, true)).longestIdleMinutes, 0) << "the player acted";
  // A CSV without the column says nothing about producers.
  EXPECT_EQ(measurePace({}, farmOf(120, [](FarmMinute& f) { f.working = -1; })).longestIdleMinutes, 0);
}

TEST(Pace, DollarsThatRunDryOrLieUnspent) {
  struct Case {
    const char* what;
    std::function<void(FarmMinute&)> shape;
    const char* rule;  // words of the rule
    bool broken;
  } cases[] = {
      // Open from minute 600 to 1000 and closed from then on: closed minutes count for nothing.
      {"dry for an hour of play",
       [](FarmMinute& f) {
         f.usd = f.minute >= 600 && f.minute < 660 ? 10 : 1000 - int(f.minute % 1440 / 2);
         f.open = f.minute < 1000;
       },
       "dollars under 50", false},
      {"dry for an hour and a minute",
       [](FarmMinute& f) { f.usd = f.minute >= 600 && f.minute < 661 ? 10 : 1000 - int(f.minute % 1440 / 2); },
       "dollars under 50 for 61 open minutes", true},
      {"dry all night with the game closed",
       [](FarmMinute& f) {
         f.open = f.minute % 1440 < 900;
         f.usd = f.open ? 1000 - int(f.minute % 1440) : 10;
       },
       "dollars under 50", false},
      {"dry for 40 open minutes either side of a night",
       [](FarmMinute& f) {
         int m = int(f.minute % 1440);
         f.open = m < 900 || m >= 1400;
         f.usd = m >= 860 ? 10 : 1000 - m;
       },
       "dollars under 50 for 80 open minutes", true},
      // 1 000 spent a day (a sawtooth): the lowest of the day is what lay unspent all day.
      {"spends down to 200 a day",
       [](FarmMinute& f) { f.usd = 1200 - int(f.minute % 1440 < 1000 ? f.minute % 1440 : 1000); }, "unspent", false},
      {"keeps 10 000 unspent",
       [](FarmMinute& f) { f.usd = 11000 - int(f.minute % 1440 < 1000 ? f.minute % 1440 : 1000); },
       "10000 dollars lay unspent all day, 10.00 of a day's spending", true},
      {"nothing spent at all", [](FarmMinute& f) { f.usd = 5000; }, "kept 5000 dollars and spent none", true},
      // Busy days spend 2 800 down to 200; day 3 spends only 500 and keeps 1 000 all day: twice that
      // day's spending, but under half the mean of it and the two busy days before.
      {"a quiet day after busy ones is no pile",
       [](FarmMinute& f) {
         int day = int(f.minute / 1440), m = int(f.minute % 1440);
         f.usd = day == 3 ? 1500 - std::min(m, 1000) / 2 : 3000 - 2 * std::min(m, 1400);
       },
       "unspent all day", false},
  };
  for (const Case& c : cases) {
    PaceReport r = measurePace({}, farmOf(6 * 1440, c.shape));
    EXPECT_EQ(brokenWith(r, c.rule), c.broken) << c.what << ": " << autoplay::describe(r);
  }
  // The first day's purse is the new farm's allowance, and a day not yet over is not judged.
  PaceReport early = measurePace({}, farmOf(1440 + 600, [](FarmMinute& f) { f.usd = 5000; }));
  EXPECT_FALSE(brokenWith(early, "spent none")) << autoplay::describe(early);
  EXPECT_EQ(early.days.size(), 1u);
}

TEST(Pace, ReadsTheBotsFilesAndRefusesABrokenLine) {
  TempDir dir;
  {
    std::ofstream(dir.path() + "/levels.csv") << "level,game_seconds,play_seconds\n1,0,0\n2,90,60\n";
    std::ofstream(dir.path() + "/farm.csv")
        << "minute,game_time,open,level,experience,usd,coin,workers,barn,barn_max,plots,pens,orchards,"
           "factories,houses,decorations,actions,play_seconds,working,rss_kb\n"
           "0,2027-03-06T08:00:00,1,1,0,1000,50,10,0,200,6,0,0,0,0,0,0,0,0,0\n"
           "1,2027-03-06T08:01:00,1,2,5,990,50,10,2,200,6,0,0,0,0,0,4,60,2,51200\n";
  }
  std::vector<LevelMark> levels;
  std::vector<FarmMinute> farm;
  std::string error;
  ASSERT_TRUE(autoplay::readLevels(dir.path() + "/levels.csv", levels, error)) << error;
  ASSERT_TRUE(autoplay::readFarm(dir.path() + "/farm.csv", farm, error)) << error;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].gameSeconds, 90);
  EXPECT_EQ(levels[1].playSeconds, 60);
  ASSERT_EQ(farm.size(), 2u);
  EXPECT_EQ(farm[1].usd, 990);
  EXPECT_EQ(farm[1].actions, 4);
  EXPECT_EQ(farm[1].working, 2);

  struct Bad {
    const char* file;
    const char* text;
    const char* reason;
  } bad[] = {
      {"levels.csv", "level,game_seconds,play_seconds\n1,0,0\n2,x,60\n", "line 3"},
      {"levels.csv", "level,game_seconds,play_seconds\n0,0,0\n", "line 2"},
      {"levels.csv", "level,play_seconds\n1,0\n", "no column game_seconds"},
      {"farm.csv", "minute,open,level,usd,coin,actions\n0,1,1,10\n", "line 2 has 4 fields"},
      {"farm.csv", "minute,open,level,usd,coin,actions\n0,1,1,lots,5,0\n", "usd is not a whole number"},
      {"farm.csv", "", "no header"},
  };
  for (const Bad& b : bad) {
    std::string path = dir.path() + "/bad-" + b.file;
    std::ofstream(path) << b.text;
    error.clear();
    std::vector<LevelMark> l;
    std::vector<FarmMinute> f;
    bool ok = std::string(b.file) == "levels.csv" ? autoplay::readLevels(path, l, error)
                                                  : autoplay::readFarm(path, f, error);
    EXPECT_FALSE(ok) << b.text;
    EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_FALSE(autoplay::readLevels(dir.path() + "/missing.csv", levels, error));
}

}  // namespace
