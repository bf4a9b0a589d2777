// The player bot against the real game binary: a few game hours past the tutorial with no dead end,
// the same seed giving the same farm minute by minute, and its options checked before it plays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The status stays -1 when the pipe could not be opened or the bot did not exit normally;
// otherwise it is the bot's exit code.
struct BotRun {
  int status = -1;
  std::string out;  // what the bot printed
};

// Blocks until the bot ends. Its error stream is merged into out, so usage messages and failures
// can be searched there too.
BotRun autoplay(const std::string& args) {
  BotRun r;
  std::string command = std::string(AUTOPLAY_BIN) + " --game " + ISOFARM_BIN + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) r.out += buf;
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A file that cannot be opened gives an empty list, so callers check the size before they index.
std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// A CSV line without its last column (the child's resident memory, which no seed fixes).
std::string withoutMemory(const std::string& line) {
  // With no comma rfind gives npos, and the line comes back whole.
  return line.substr(0, line.rfind(','));
}

// The leading space keeps a key from matching the tail of a longer one. In " level=7" the offset
// of key size plus 2 skips the space, the key and the equals sign, landing on the 7. A missing key
// gives -1, which fails a check for 0 failures.
int summaryValue(const std::string& out, const std::string& key) {
  size_t at = out.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size() + 2);
}

TEST(Autoplay, PlaysANewFarmPastTheTutorialForHoursWithoutDeadEnd) {
  TempDir dir;
  BotRun r = autoplay("--data-dir " + dir.path() + "/farm --out " + dir.path() + " --hours 4 --seed 7");
  ASSERT_EQ(r.status, 0) << r.out << "(see " << dir.path() << "/decisions.log)";
  ASSERT_NE(r.out.find("autoplay: days="), std::string::npos) << r.out;
  EXPECT_GE(summaryValue(r.out, "level"), 5) << r.out;
  EXPECT_GT(summaryValue(r.out, "actions"), 100) << r.out;
  EXPECT_GE(summaryValue(r.out, "restarts"), 1) << "the player closes the game between sessions: " << r.out;
  EXPECT_EQ(summaryValue(r.out, "failures"), 0) << r.out;

  std::string log;
  for (const std::string& l : lines(dir.path() + "/decisions.log")) log += l + "\n";
  EXPECT_NE(log.find("the tutorial ended"), std::string::npos);
  for (const char* what : {"harvest ", "plant ", "feed ", "produce ", "ship order", "buy ", "close the game"})
    EXPECT_NE(log.find(what), std::string::npos) << "no decision to " << what;

  std::vector<std::string> csv = lines(dir.path() + "/farm.csv");
  // Four hours are 240 minutes; with both ends counted that is 241 rows, and the header makes 242.
  ASSERT_EQ(csv.size(), 1u + 4 * 60 + 1) << "a header and a row each game minute, from minute 0 to the end";
  EXPECT_EQ(csv[0].rfind("minute,game_time,open,level,", 0), 0u) << csv[0];
  int closed = 0, working = 0;
  for (size_t i = 1; i < csv.size(); ++i) {
    std::vector<std::string> field;
    std::stringstream row(csv[i]);
    for (std::string f; std::getline(row, f, ',');) field.push_back(f);
    // Must hold before the fixed indexes below, which reach 18. The split drops an empty last
    // column, so such a row counts 19 and fails.
    ASSERT_EQ(field.size(), 20u) << csv[i];
    // Row 1 is minute 0, so a skipped or repeated minute shows at once.
    EXPECT_EQ(std::atoi(field[0].c_str()), int(i) - 1) << csv[i];
    closed += field[2] == "0";
    working = std::max(working, std::atoi(field[18].c_str()));
    EXPECT_GE(std::atoi(field[3].c_str()), 1) << "level: " << csv[i];
    EXPECT_GE(std::atoi(field[5].c_str()), 0) << "dollars: " << csv[i];
    // The barn may run over its limit by up to 100: with a limit of 200, 300 passes and 301 fails.
    EXPECT_LE(std::atoi(field[8].c_str()), std::atoi(field[9].c_str()) + 100) << "barn: " << csv[i];
  }
  EXPECT_GT(closed, 0) << "some minutes pass with the game closed";
  EXPECT_GT(working, 0) << "rows count the producers at work";

  // The pace of those hours holds every rule the balance run checks.
  std::string command = std::string(AUTOPLAY_BIN) + " --pace " + dir.path() + " 2>&1";
  // Reads what the run above left in the same folder, so it has to come after it and before dir
  // goes out of scope.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string pace;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) pace += buf;
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << pace;
  EXPECT_NE(pace.find("pace: every rule holds"), std::string::npos) << pace;
  EXPECT_NE(pace.find("longest idle: "), std::string::npos) << pace;
}

TEST(Autoplay, TheSameSeedPlaysTheSameFarmMinuteByMinute) {
  TempDir dir;
  std::vector<std::vector<std::string>> runs;
  for (const char* name : {"a", "b"}) {
    // Each run has its own folder, so the second starts a new farm instead of carrying on the
    // first one's.
    std::string out = dir.path() + "/" + name;
    BotRun r = autoplay("--data-dir " + out + "/farm --out " + out + " --hours 1.5 --seed 11");
    ASSERT_EQ(r.status, 0) << r.out;
    runs.push_back(lines(out + "/farm.csv"));
  }
  // Equal sizes keep the loop below inside both lists, and the minimum after it stops two empty or
  // cut-off files from passing as the same farm.
  ASSERT_EQ(runs[0].size(), runs[1].size());
  ASSERT_GT(runs[0].size(), 60u);
  for (size_t i = 0; i < runs[0].size(); ++i)
    ASSERT_EQ(withoutMemory(runs[0][i]), withoutMemory(runs[1][i])) << "row " << i;
}

TEST(Autoplay, RefusesBadOptionsBeforePlaying) {
  TempDir dir;
  // Given to every case but the last, so that the option after it is the one thing refused.
  const std::string data = " --data-dir " + dir.path() + "/farm";
  const std::vector<std::string> bad = {
      data + " --days abc", data + " --days -1",          data + " --hours 0",
      data + " --seed 1.5", data + " --kills-per-day -2", data + " --unknown",
      " --hours 1",  // no data folder
  };
  for (const std::string& args : bad) {
    BotRun r = autoplay(args);
    // Exactly 2, so a bot that never started or crashed, which gives -1, does not pass as a
    // refusal.
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_NE(r.out.find("usage:"), std::string::npos) << args;
  }
}

}  // namespace
