/*
 * Judges how well the game is paced from two CSV logs, one of level marks and one of farm readings
 * by the minute. readLevels and readFarm turn the text into records and stop at the first bad row
 * with a reason. measurePace walks both lists in order, fills the report's figures and adds one
 * sentence to broken for each rule it finds broken; describe then prints the tables, the extremes
 * and those sentences. Both lists are taken to be in time order, with one farm row per minute,
 * since stretches are measured by counting rows.
 */
#include "tools/autoplay/Pace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace autoplay {

namespace {

// An empty field in the middle is kept, but one after a final comma is not: "a,,b" gives three
// fields and "a,b," gives two. Quotes have no special meaning.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  return out;
}

// The number must reach the end of the text, so "12x" and "3.5" are refused while "-5" passes;
// callers check the sign where it matters.
bool whole(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0';
}

std::string fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Reads a CSV with a header into rows of named whole numbers (the game-time column is text and
// is left out by the callers).
bool readTable(const std::string& path, const std::vector<std::string>& need, std::vector<std::string>& header,
               std::vector<std::vector<std::string>>& rows, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = path + ": no header";
    return false;
  }
  header = split(line);
  // Columns may stand in any order and extra ones are allowed, because the callers look up
  // positions by name.
  for (const std::string& n : need)
    if (std::find(header.begin(), header.end(), n) == header.end()) {
      error = path + ": no column " + n;
      return false;
    }
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::vector<std::string> f = split(line);
    // Equal lengths let the callers index a row with any position found in the header.
    if (f.size() != header.size()) {
      error = path + ": line " + std::to_string(number) + " has " + std::to_string(f.size()) + " fields, not " +
              std::to_string(header.size());
      return false;
    }
    rows.push_back(std::move(f));
  }
  return true;
}

// Gives -1 for a missing name. Columns that readTable was told to require are certain to be found,
// so only optional ones need the test.
int column(const std::vector<std::string>& header, const std::string& name) {
  auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : int(it - header.begin());
}

}  // namespace

bool readLevels(const std::string& path, std::vector<LevelMark>& out, std::string& error) {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  if (!readTable(path, {"level", "game_seconds", "play_seconds"}, header, rows, error)) return false;
  // All three were required above, so none is -1 and the casts to size_t below hold.
  int l = column(header, "level"), g = column(header, "game_seconds"), p = column(header, "play_seconds");
  for (size_t i = 0; i < rows.size(); ++i) {
    long long level = 0, game = 0, play = 0;
    if (!whole(rows[i][size_t(l)], level) || !whole(rows[i][size_t(g)], game) ||
        !whole(rows[i][size_t(p)], play) || level < 1 || game < 0 || play < 0) {
      error = path + ": line " + std::to_string(i + 2) + " is not a level and two times";
      return false;
    }
    out.push_back({int(level), game, double(play)});
  }
  return true;
}

bool readFarm(const std::string& path, std::vector<FarmMinute>& out, std::string& error) {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> need = {"minute", "open", "level", "usd", "coin", "actions"};
  if (!readTable(path, need, header, rows, error)) return false;
  std::vector<int> at;
  // Positions are stored in the order of need, so v[0] is the minute and v[5] the actions wherever
  // the columns stand in the file.
  for (const std::string& n : need) at.push_back(column(header, n));
  int working = column(header, "working");
  for (size_t i = 0; i < rows.size(); ++i) {
    long long v[6] = {};
    for (size_t k = 0; k < at.size(); ++k)
      if (!whole(rows[i][size_t(at[k])], v[k])) {
        error = path + ": line " + std::to_string(i + 2) + ": " + need[k] + " is not a whole number";
        return false;
      }
    FarmMinute m{v[0], v[1] != 0, int(v[2]), int(v[3]), int(v[4]), int(v[5])};
    // Without a working column the value stays -1, which never equals 0, so measurePace counts no
    // idle minutes for such a log.
    long long w = -1;
    if (working >= 0 && !whole(rows[i][size_t(working)], w)) {
      error = path + ": line " + std::to_string(i + 2) + ": working is not a whole number";
      return false;
    }
    m.working = int(w);
    out.push_back(m);
  }
  return true;
}

PaceReport measurePace(const std::vector<LevelMark>& levels, const std::vector<FarmMinute>& farm,
                       const PaceRules& rules) {
  PaceReport r;
  // Copied into the report so that describe can name the threshold without being given the rules.
  r.dryUsd = rules.dryUsd;
  // ---- time per level ----
  for (size_t i = 1; i < levels.size(); ++i) {
    LevelStep s;
    // The first mark serves only as a starting point. Marks for levels 4, 5 and 6 at 0, 1200 and
    // 3000 play seconds give steps of 20 and 30 minutes, and level 6 gets the ratio 1.5.
    s.level = levels[i].level;
    s.playMinutes = (levels[i].playSeconds - levels[i - 1].playSeconds) / 60;
    s.gameHours = double(levels[i].gameSeconds - levels[i - 1].gameSeconds) / 3600;
    s.single = levels[i].level == levels[i - 1].level + 1;
    // A level skipped between two readings leaves nothing to compare with on either side.
    if (s.single && !r.steps.empty() && r.steps.back().single && s.level >= rules.ratioFrom &&
        r.steps.back().playMinutes > 0) {
      s.ratio = s.playMinutes / r.steps.back().playMinutes;
      if (s.ratio < rules.minRatio || s.ratio > rules.maxRatio)
        r.broken.push_back("level " + std::to_string(s.level) + " took " + fixed(s.ratio, 2) +
                           " times the play of level " + std::to_string(s.level - 1) + " (" +
                           fixed(s.playMinutes, 0) + " against " + fixed(r.steps.back().playMinutes, 0) +
                           " min)");
    }
    r.steps.push_back(s);
  }

  const int64_t lastMinute = farm.empty() ? 0 : farm.back().minute;
  // Takes the first mark at or above the level, so a level jumped over counts as reached when the
  // next one is. Without such a mark the rule breaks only if the farm log runs to the deadline:
  // for 3 days it must reach minute 4320, and a shorter run is not blamed.
  auto deadline = [&](int level, double days) {
    const LevelMark* mark = nullptr;
    for (const LevelMark& m : levels)
      if (m.level >= level) {
        mark = &m;
        break;
      }
    if (mark && double(mark->gameSeconds) > days * 86400)
      r.broken.push_back("level " + std::to_string(level) + " came on day " +
                         fixed(double(mark->gameSeconds) / 86400, 1) + ", after " + fixed(days, 0) + " days");
    else if (!mark && double(lastMinute) * 60 >= days * 86400)
      r.broken.push_back("level " + std::to_string(level) + " not reached in " + fixed(days, 0) + " days");
  };
  deadline(10, rules.level10Days);
  deadline(20, rules.level20Days);

  // ---- idle producers, dry and idle money ----
  double idle = 0, dry = 0;
  std::map<int, DayMoney> days;
  for (size_t i = 0; i < farm.size(); ++i) {
    const FarmMinute& m = farm[i];
    // Quiet means open, no producer working and an action count unchanged since the row before;
    // the first row has nothing to compare with and is never quiet.
    bool quiet = m.open && m.working == 0 && i > 0 && farm[i - 1].actions == m.actions;
    // Any other row ends the stretch, a closed one included.
    idle = quiet ? idle + 1 : 0;
    // Strictly greater, so of two equal stretches the earlier is kept.
    if (idle > r.longestIdleMinutes) {
      r.longestIdleMinutes = idle;
      // Counts back to the first quiet row: five quiet minutes ending at 104 began at 104 - 5 + 1
      // = 100.
      r.longestIdleFrom = m.minute - int64_t(idle) + 1;
    }
    // Closed minutes are skipped and do not reset dry, unlike idle: 30 dry minutes before closing
    // and 40 after reopening make 70.
    if (m.open) {
      dry = m.usd < rules.dryUsd ? dry + 1 : 0;
      r.longestDryMinutes = std::max(r.longestDryMinutes, dry);
    }
    int day = int(m.minute / 1440);
    auto [at, first] = days.try_emplace(day);
    DayMoney& d = at->second;
    // The lowest values start from the day's first reading, so the minimum below never compares
    // with a default.
    if (first) {
      d.day = day;
      d.usdLowest = m.usd;
      d.coinLowest = m.coin;
    }
    d.usdLowest = std::min(d.usdLowest, m.usd);
    d.coinLowest = std::min(d.coinLowest, m.coin);
    // Overwritten by each row, which leaves the day's last reading.
    d.usdHeld = m.usd;
    d.coinHeld = m.coin;
    // Only a fall between two rows is spending: 500 to 420 adds 80, 420 to 600 adds nothing.
    // Income in the same minute hides part of what was spent, and a fall across midnight goes to
    // the new day.
    if (i > 0) {
      d.usdSpent += std::max(0, farm[i - 1].usd - m.usd);
      d.coinSpent += std::max(0, farm[i - 1].coin - m.coin);
    }
  }
  if (r.longestIdleMinutes > rules.maxIdleMinutes)
    r.broken.push_back(fixed(r.longestIdleMinutes, 0) + " open minutes from minute " +
                       std::to_string(r.longestIdleFrom) + " with every producer idle and nothing done");
  if (r.longestDryMinutes > rules.maxDryMinutes)
    r.broken.push_back("dollars under " + std::to_string(rules.dryUsd) + " for " + fixed(r.longestDryMinutes, 0) +
                       " open minutes");
  // A day counts once it is whole: its last minute was written. Its lowest dollars are set against
  // the mean spending of the day and the two before, so that one quiet day is not a pile.
  const DayMoney* worst = nullptr;
  for (auto& [day, d] : days) {
    // Day 2 ends at minute 4319, so a log that stops at 4318 leaves it out of the table and the
    // judgement.
    if (int64_t(day + 1) * 1440 - 1 > lastMinute) continue;
    int64_t spent = 0;
    int counted = 0;
    // Days before 0 or absent from the log are not counted in the mean. Spending 300, 0 and 600
    // gives 300 a day, and a lowest holding of 450 then makes unspent 1.5.
    for (int k = std::max(0, day - 2); k <= day; ++k)
      if (auto at = days.find(k); at != days.end()) spent += at->second.usdSpent, ++counted;
    double perDay = counted > 0 ? double(spent) / counted : 0;
    // With no spending there is nothing to divide by: 1e9 marks money held with none spent, and a
    // farm at or below the dry limit gets 0 because it had little to spend.
    d.unspent = perDay > 0 ? double(d.usdLowest) / perDay : (d.usdLowest > rules.dryUsd ? 1e9 : 0);
    r.days.push_back(d);
    // Earlier days are still listed, just not judged. The pointer kept in worst stays good because
    // the map no longer changes.
    if (day >= rules.judgedFromDay && d.unspent > r.mostUnspent) {
      r.mostUnspent = d.unspent;
      r.mostUnspentDay = day;
      worst = &d;
    }
  }
  // The 1e9 mark is tested first, since printing it as a ratio would mean nothing. Only the worst
  // day is reported, however many pass the limit.
  if (worst && r.mostUnspent >= 1e9)
    r.broken.push_back("on day " + std::to_string(worst->day) + " the farm kept " + std::to_string(worst->usdLowest) +
                       " dollars and spent none in three days");
  else if (worst && r.mostUnspent > rules.maxUnspent)
    r.broken.push_back("on day " + std::to_string(worst->day) + " " + std::to_string(worst->usdLowest) +
                       " dollars lay unspent all day, " + fixed(r.mostUnspent, 2) + " of a day's spending");
  return r;
}

std::string describe(const PaceReport& r) {
  std::string out = "level  play min  game h  against the level before\n";
  for (const LevelStep& s : r.steps) {
    char buf[128];
    // The string made by fixed lives until the end of the whole call, so its c_str is still good
    // while snprintf reads it.
    std::snprintf(buf, sizeof buf, "%5d  %8.1f  %6.1f  %s\n", s.level, s.playMinutes, s.gameHours,
                  s.ratio > 0 ? fixed(s.ratio, 2).c_str() : "");
    out += buf;
  }
  out += "day  dollars lowest  at the end    spent  unspent  coins lowest  at the end  spent\n";
  for (const DayMoney& d : r.days) {
    char buf[160];
    // The casts match %lld on platforms where int64_t is a plain long.
    std::snprintf(buf, sizeof buf, "%3d  %14d  %10d  %7lld  %7s  %12d  %10d  %5lld\n", d.day, d.usdLowest, d.usdHeld,
                  static_cast<long long>(d.usdSpent), d.unspent >= 1e9 ? "all" : fixed(d.unspent, 2).c_str(),
                  d.coinLowest, d.coinHeld, static_cast<long long>(d.coinSpent));
    out += buf;
  }
  out += "longest idle: " + fixed(r.longestIdleMinutes, 0) + " open minutes with every producer idle and nothing done\n";
  out += "longest dry: " + fixed(r.longestDryMinutes, 0) + " open minutes under " + std::to_string(r.dryUsd) + " dollars\n";
  out += "most unspent: " + (r.mostUnspent >= 1e9 ? std::string("all") : fixed(r.mostUnspent, 2)) +
         " of a day's spending lay unspent all day (day " + std::to_string(r.mostUnspentDay) + ")\n";
  for (const std::string& b : r.broken) out += "BROKEN: " + b + "\n";
  if (r.broken.empty()) out += "pace: every rule holds\n";
  return out;
}

}  // namespace autoplay
