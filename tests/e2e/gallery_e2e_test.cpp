// The README's pictures of every dialog come from one driver script, docs/shots/dialogs.script. Run
// on a new farm through the real binary it must open each dialog the way a player does: nothing it
// clicks is missing, hidden or covered, each dialog is on screen when it is drawn, and every
// picture is written and differs from the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_queries.h"
#include "support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(GalleryE2E, TheScriptOpensEveryDialogAndDrawsEach) {
  TempDir dir;
  std::string out = dir.path() + "/shots";
  std::filesystem::create_directories(out);
  std::string script = readFile(std::string(ISOFARM_SOURCE_DIR) + "/docs/shots/dialogs.script");
  ASSERT_FALSE(script.empty());
  script = replaced(replaced(script, "@OUT@", out), "@LANG@", "0");

  std::vector<std::string> pictures, shown;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("screenshot ", 0) == 0) pictures.push_back(line.substr(11));
    if (line.rfind("visible ", 0) == 0) shown.push_back(line.substr(8));
  }
  ASSERT_GE(pictures.size(), 20u);
  ASSERT_EQ(shown.size(), pictures.size()) << "each picture is followed by the check of its dialog";

  auto answers = runQueries(dir, script);
  EXPECT_EQ(answers["exit"], "0");
  std::string err = readFile(dir.path() + "/err.txt");
  std::smatch problem;
  EXPECT_FALSE(std::regex_search(err, problem, std::regex("(warning|error): [^\n]*")))
      << problem.str(0) << " (see " << dir.path() << "/err.txt)";

  for (size_t k = 0; k < shown.size(); ++k)
    EXPECT_EQ(answers[std::to_string(k) + ":" + shown[k]], "1") << shown[k] << " was not on screen";
  std::map<std::string, std::string> byContent;
  for (const std::string& path : pictures) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 50000u) << path;
    auto [same, fresh] = byContent.emplace(readFile(path), path);
    EXPECT_TRUE(fresh) << path << " shows the same as " << same->second;
  }
}

// The answer to a query wherever it stands in the script.
std::string answerTo(const std::map<std::string, std::string>& answers, const std::string& key) {
  for (const auto& [at, value] : answers)
    if (at.size() > key.size() && at.compare(at.size() - key.size(), key.size(), key) == 0 &&
        at[at.size() - key.size() - 1] == ':')
      return value;
  return "(no answer)";
}

// The README's first picture, docs/shots/farm.script: a farm built up, sown and harvested through
// the normal clicks, with nothing left held or open and every invariant kept.
TEST(GalleryE2E, TheFarmScriptBuildsALivelyFarm) {
  TempDir dir;
  std::string script = readFile(std::string(ISOFARM_SOURCE_DIR) + "/docs/shots/farm.script");
  ASSERT_FALSE(script.empty());
  script = replaced(script, "@OUT@", dir.path());

  auto answers = runQueries(dir, script);
  EXPECT_EQ(answers["exit"], "0");
  std::string err = readFile(dir.path() + "/err.txt");
  std::smatch problem;
  EXPECT_FALSE(std::regex_search(err, problem, std::regex("(warning|error): [^\n]*")))
      << problem.str(0) << " (see " << dir.path() << "/err.txt)";
  EXPECT_EQ(answerTo(answers, "DialogDiChuyen/btnYes"), "0") << "a building is still held";
  EXPECT_EQ(answerTo(answers, "Detail/Card"), "0") << "an object's card is still open";
  EXPECT_EQ(answerTo(answers, "check"), "ok");
  EXPECT_EQ(answerTo(answers, "Level"), "5");
  std::string picture = dir.path() + "/screenshot.png";
  ASSERT_TRUE(std::filesystem::exists(picture));
  EXPECT_GT(std::filesystem::file_size(picture), 50000u);
}

}  // namespace
