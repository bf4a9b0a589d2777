// autoplay: a player bot for Isofarm. It starts the game headless as a child process, plays a new
// farm through the automation driver for a span of game time and writes what happened:
//   autoplay --game PATH --data-dir DIR (--days D | --hours H) [--seed N] [--out DIR]
//            [--check] [--kills-per-day K] [--shots-at 1,10,20]
//   autoplay --pace OUT   (measures the pace of a finished run; exit 1 when a rule breaks)
// OUT/farm.csv has a row each game minute, OUT/decisions.log every decision, OUT/levels.csv the game
// and play time at which each level was reached. The last line printed sums the run up; the exit
// status is 0 only for a run without failure, dead end or crash.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/autoplay/Bot.h"
#include "tools/autoplay/Pace.h"

#ifndef AUTOPLAY_DEFAULT_DATA
#define AUTOPLAY_DEFAULT_DATA "data"
#endif

namespace {

int usage(const char* why) {
  std::fprintf(stderr,
               "autoplay: %s\nusage: autoplay --game PATH --data-dir DIR (--days D | --hours H) [--seed N] "
               "[--out DIR] [--catalogues DIR] [--check] [--kills-per-day K] [--shots-at L1,L2]\n"
               "       autoplay --pace OUT\n",
               why);
  return 2;
}

bool number(const char* text, double low, double high, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && out >= low && out <= high;
}

// The pace of a finished run in OUT: printed, and a failure when a rule of the pace breaks.
int pace(const std::string& out) {
  std::vector<autoplay::LevelMark> levels;
  std::vector<autoplay::FarmMinute> farm;
  std::string error;
  if (!autoplay::readLevels(out + "/levels.csv", levels, error) ||
      !autoplay::readFarm(out + "/farm.csv", farm, error)) {
    std::fprintf(stderr, "autoplay: %s\n", error.c_str());
    return 2;
  }
  autoplay::PaceReport report = autoplay::measurePace(levels, farm);
  std::fputs(autoplay::describe(report).c_str(), stdout);
  return report.broken.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--pace") return pace(argv[2]);
  autoplay::Options o;
  o.catalogueDir = AUTOPLAY_DEFAULT_DATA;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    double v = 0;
    if (a == "--check") {
      o.check = true;
    } else if (a == "--game" || a == "--data-dir" || a == "--out" || a == "--catalogues" ||
               a == "--shots-at") {
      const char* value = next();
      if (!value) return usage((a + " needs a value").c_str());
      (a == "--game"         ? o.game
       : a == "--data-dir"   ? o.dataDir
       : a == "--out"        ? o.out
       : a == "--catalogues" ? o.catalogueDir
                             : o.shotsAt) = value;
    } else if (a == "--days" || a == "--hours") {
      const char* value = next();
      if (!value || !number(value, 0.01, 24 * 400, v)) return usage((a + " needs a positive number").c_str());
      o.hours = a == "--days" ? v * 24 : v;
      if (o.hours > 24 * 400) return usage("at most 400 days");
    } else if (a == "--seed") {
      const char* value = next();
      if (!value || !number(value, 0, 4294967295.0, v) || v != double(unsigned(v)))
        return usage("--seed needs a whole number");
      o.seed = unsigned(v);
    } else if (a == "--kills-per-day") {
      const char* value = next();
      if (!value || !number(value, 0, 1000, v)) return usage("--kills-per-day needs a number from 0 to 1000");
      o.killsPerDay = v;
    } else {
      return usage(("unknown option " + a).c_str());
    }
  }
  if (o.game.empty() || o.dataDir.empty()) return usage("--game and --data-dir are needed");
  if (o.out.empty()) o.out = o.dataDir;
  autoplay::Catalogue catalogue;
  std::string error;
  if (!catalogue.load(o.catalogueDir, error)) return usage(error.c_str());
  autoplay::Bot bot(o, catalogue);
  autoplay::Summary s = bot.run();
  std::ofstream levels(o.out + "/levels.csv");
  levels << "level,game_seconds,play_seconds\n";
  for (const auto& l : bot.levelTimes())
    levels << l.level << ',' << l.gameSeconds << ',' << long(l.playSeconds) << '\n';
  for (const std::string& r : s.reasons) std::fprintf(stderr, "autoplay: %s\n", r.c_str());
  std::printf("autoplay: days=%.2f level=%d actions=%d restarts=%d kills=%d checks=%d failures=%d\n", s.days,
              s.level, s.actions, s.restarts, s.kills, s.checks, s.failures);
  return s.failures == 0 && !s.deadEnd && !s.crashed && s.tutorialDone ? 0 : 1;
}
