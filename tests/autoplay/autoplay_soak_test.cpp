// The short soak with the player bot: a few game hours of play, the game killed with SIGKILL at
// random frames and started again, the farm's invariants (the driver's check) asked after every
// restart and every action, and none of them failing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {

int summaryValue(const std::string& out, const std::string& key) {
  size_t at = out.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size() + 2);
}

TEST(AutoplaySoak, HoursOfPlayWithKillsKeepEveryInvariant) {
  TempDir dir;
  std::string command = std::string(AUTOPLAY_BIN) + " --game " + ISOFARM_BIN + " --data-dir " + dir.path() +
                        "/farm --out " + dir.path() + " --hours 4 --seed 5 --check --kills-per-day 24 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out << "(see " << dir.path() << "/decisions.log)";
  EXPECT_GE(summaryValue(out, "kills"), 2) << out;
  EXPECT_GE(summaryValue(out, "restarts"), summaryValue(out, "kills")) << out;
  EXPECT_GT(summaryValue(out, "checks"), summaryValue(out, "actions")) << "a check after every action and restart: "
                                                                       << out;
  EXPECT_EQ(summaryValue(out, "failures"), 0) << out;
  EXPECT_EQ(out.find("the game has no check query"), std::string::npos) << out;
}

}  // namespace
