// The pace of a bot's game, measured from its levels.csv and farm.csv: how long each level took
// against the one before, the longest stretch with every producer idle and nothing done, and how
// long the currencies ran dry or lay unspent. The balance run fails when one of the rules breaks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace autoplay {

struct PaceRules {
  int ratioFrom = 11;              // levels from this one on are compared with the one before
  double minRatio = 0.5, maxRatio = 2.0;
  double level10Days = 2, level20Days = 30;
  double maxIdleMinutes = 15;      // open minutes with every producer idle and no action
  int dryUsd = 50;                 // dollars under this buy nothing worth having
  double maxDryMinutes = 60;       // open minutes in a row under it (closed time neither adds nor ends)
  double maxUnspent = 0.5;         // a day's lowest dollars against a day's spending (three days' mean)
  int judgedFromDay = 1;           // the first day's purse is the new farm's allowance
};

// One level reached: game and play seconds since the farm was new.
struct LevelMark {
  int level = 0;
  int64_t gameSeconds = 0;
  double playSeconds = 0;
};

// One row of farm.csv, the columns the pace is measured on.
struct FarmMinute {
  int64_t minute = 0;
  bool open = false;
  int level = 0, usd = 0, coin = 0, actions = 0;
  int working = -1;  // producers at work; -1 when the CSV has no such column
};

struct LevelStep {
  int level = 0;
  double playMinutes = 0, gameHours = 0;  // time from the level before to this one
  double ratio = 0;                       // play time against the level before's; 0 when not compared
  bool single = true;                     // false when readings missed a level in between
};

struct DayMoney {
  int day = 0;
  int usdLowest = 0, usdHeld = 0, coinLowest = 0, coinHeld = 0;  // lowest in the day, and at its end
  int64_t usdSpent = 0, coinSpent = 0;
  double unspent = 0;  // the lowest dollars (money that lay all day) over the mean daily spending of
                       // this day and the two before
};

struct PaceReport {
  std::vector<LevelStep> steps;
  std::vector<DayMoney> days;
  double longestIdleMinutes = 0;
  int64_t longestIdleFrom = 0;  // its first minute
  int dryUsd = 0;  // the rule's floor, for the report
  double longestDryMinutes = 0;
  double mostUnspent = 0;
  int mostUnspentDay = 0;
  std::vector<std::string> broken;  // every rule broken, in words
};

// Reads levels.csv / farm.csv as the bot writes them; false with a reason when a file is unusable.
bool readLevels(const std::string& path, std::vector<LevelMark>& out, std::string& error);
bool readFarm(const std::string& path, std::vector<FarmMinute>& out, std::string& error);

PaceReport measurePace(const std::vector<LevelMark>& levels, const std::vector<FarmMinute>& farm,
                       const PaceRules& rules = {});

// The report as the balance run prints it.
std::string describe(const PaceReport& report);

}  // namespace autoplay
