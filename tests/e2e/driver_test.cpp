// Runs the real isofarm binary through its automation driver.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/game_harness.h"
#include "support/run_queries.h"

namespace {

struct RunResult {
  std::string out;
  int exitCode = -1;
};

// Feeds the script on standard input; stderr goes to a file so the two streams stay apart.
RunResult runScript(const TempDir& dir, const std::string& script) {
  std::string scriptFile = dir.path() + "/script.txt";
  std::ofstream(scriptFile) << script;
  std::string cmd = std::string(ISOFARM_BIN) + " --headless --data-dir " + dir.path() +
                    "/data --script - < " + scriptFile + " 2>" + dir.path() + "/stderr.txt";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DriverE2E, AMissingPrefPrintsAnEmptyValueAndExitsZero) {
  TempDir dir;
  RunResult r = runScript(dir, "frames 3\npref nothing\nquit\n");
  EXPECT_EQ(r.out, "nothing=\n");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(DriverE2E, UnknownCommandsAndObjectsAreReportedAndTheScriptGoesOn) {
  TempDir dir;
  RunResult r = runScript(dir, "dance\ntap nobody\npref after\n");
  EXPECT_EQ(r.out, "after=\n");
  EXPECT_EQ(r.exitCode, 2);
  std::string err = readFile(dir.path() + "/stderr.txt");
  EXPECT_NE(err.find("error: unknown command: dance"), std::string::npos) << err;
  EXPECT_NE(err.find("error: no object or path: nobody"), std::string::npos) << err;
}

}  // namespace

namespace {

// A finger swipes an interface list: the shop's last card is out of reach until the list is swiped.
TEST(DriverE2E, DragOnAnInterfaceListSwipesIt) {
  TempDir dir;
  auto a = runQueries(dir,
                      "wait 5\nrestart 1\nwait 5\n"  // past the first run's tutorial
                      "click btnShop\nwait 1\nclick itemcaylaunam6\nwait 0.5\ntext btnBuyUsd\n"
                      "drag PageBuild/List -3000 0\nwait 3\nclick itemcaylaunam6\nwait 0.5\ntext btnBuyUsd\n"
                      "drag PageBuild/List 3000 0\nwait 3\nclick odat\nwait 0.5\ntext btnBuyUsd\n");
  EXPECT_EQ(a["exit"], "0") << "see " << dir.path() << "/err.txt";
  EXPECT_NE(a["0:btnBuyUsd"], "3200") << "the mango grove's card is off the list's end at first";
  EXPECT_EQ(a["1:btnBuyUsd"], "3200") << "swiped to the end, the mango grove is chosen";
  EXPECT_EQ(a["2:btnBuyUsd"], "50") << "swiped back, the crop field is chosen";
}

}  // namespace
