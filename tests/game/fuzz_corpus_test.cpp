// Every input kept in tests/fuzz (the seeds and each input a fuzzer found) read again through the
// game's own readers: "ok-" inputs are accepted, every other is refused with a reason, and none
// crashes (the readers abort on a fault, which fails this test).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/fuzz_inputs.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpora = fs::path(ISOFARM_SOURCE_DIR) / "tests" / "fuzz";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool isTarget(const std::string& name) {
  auto all = targets();
  return std::find(all.begin(), all.end(), name) != all.end();
}

// Data files whose refusal names the file, as the game's start-up message does.
bool namesItsFile(const std::string& target) {
  return target != "profile" && target != "language" && target != "script";
}

TEST(FuzzCorpusTest, EveryTargetHasACorpusAndEveryCorpusATarget) {
  for (std::string_view target : targets())
    EXPECT_TRUE(fs::is_directory(kCorpora / target)) << "no corpus for " << target;
  for (const auto& entry : fs::directory_iterator(kCorpora))
    if (entry.is_directory()) {
      EXPECT_TRUE(isTarget(entry.path().filename().string())) << entry.path();
    }
}

// A catalogue, scene or animation file added later gets its fuzz target too.
TEST(FuzzCorpusTest, EveryAuthoredCatalogueAndSceneHasATarget) {
  for (const char* folder : {"catalogues", "scenes", "anim"})
    for (const auto& entry : fs::directory_iterator(fs::path(ISOFARM_DATA_DIR) / folder)) {
      EXPECT_TRUE(isTarget(entry.path().stem().string())) << entry.path();
    }
}

TEST(FuzzCorpusTest, EveryKeptInputGetsItsAnswer) {
  for (std::string_view target : targets()) {
    int accepted = 0, refused = 0;
    for (const auto& entry : fs::directory_iterator(kCorpora / target)) {
      std::string name = entry.path().filename().string();
      Outcome outcome = readInput(target, readFile(entry.path()));
      if (name.rfind("ok-", 0) == 0) {
        EXPECT_TRUE(outcome.accepted) << entry.path() << ": " << outcome.refusal;
        ++accepted;
        continue;
      }
      ++refused;
      EXPECT_FALSE(outcome.accepted) << entry.path() << " was accepted";
      EXPECT_FALSE(outcome.refusal.empty()) << entry.path();
      if (namesItsFile(std::string(target))) {
        EXPECT_NE(outcome.refusal.find(".json"), std::string::npos)
            << entry.path() << ": " << outcome.refusal;
      }
    }
    EXPECT_GT(accepted, 0) << target << " has no input it accepts";
    EXPECT_GT(refused, 0) << target << " has no input it refuses";
  }
}

}  // namespace
}  // namespace fuzz
