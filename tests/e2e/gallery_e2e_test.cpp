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

// A script of docs/shots with its folder and language filled in.
std::string shotsScript(const std::string& name, const std::string& out) {
  std::string script = readFile(std::string(ISOFARM_SOURCE_DIR) + "/docs/shots/" + name);
  EXPECT_FALSE(script.empty()) << name;
  return replaced(replaced(script, "@OUT@", out), "@LANG@", "0");
}

// Runs a script through the real binary; it must end well, with no warning or error on the way.
std::map<std::string, std::string> runCleanly(const TempDir& dir, const std::string& script) {
  auto answers = runQueries(dir, script);
  EXPECT_EQ(answers["exit"], "0");
  std::string err = readFile(dir.path() + "/err.txt");
  std::smatch problem;
  EXPECT_FALSE(std::regex_search(err, problem, std::regex("(warning|error): [^\n]*")))
      << problem.str(0) << " (see " << dir.path() << "/err.txt)";
  return answers;
}

// The lines of a script that begin with a command, less the command.
std::vector<std::string> argumentsOf(const std::string& script, const std::string& command) {
  std::vector<std::string> found;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(command + " ", 0) == 0) found.push_back(line.substr(command.size() + 1));
  return found;
}

// Every picture is written, holds a whole frame and differs from the others.
void expectDistinctPictures(const std::vector<std::string>& pictures) {
  std::map<std::string, std::string> byContent;
  for (const std::string& path : pictures) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 50000u) << path;
    auto [same, fresh] = byContent.emplace(readFile(path), path);
    EXPECT_TRUE(fresh) << path << " shows the same as " << same->second;
  }
}

TEST(GalleryE2E, TheScriptOpensEveryDialogAndDrawsEach) {
  TempDir dir;
  std::string out = dir.path() + "/shots";
  std::filesystem::create_directories(out);
  std::string script = shotsScript("dialogs.script", out);
  std::vector<std::string> pictures = argumentsOf(script, "screenshot"),
                           shown = argumentsOf(script, "visible");
  ASSERT_GE(pictures.size(), 20u);
  ASSERT_EQ(shown.size(), pictures.size()) << "each picture is followed by the check of its dialog";

  auto answers = runCleanly(dir, script);
  for (size_t k = 0; k < shown.size(); ++k)
    EXPECT_EQ(answers[std::to_string(k) + ":" + shown[k]], "1") << shown[k] << " was not on screen";
  expectDistinctPictures(pictures);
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
  auto answers = runCleanly(dir, shotsScript("farm.script", dir.path()));
  EXPECT_EQ(answerTo(answers, "DialogDiChuyen/btnYes"), "0") << "a building is still held";
  EXPECT_EQ(answerTo(answers, "Detail/Card"), "0") << "an object's card is still open";
  EXPECT_EQ(answerTo(answers, "check"), "ok");
  EXPECT_EQ(answerTo(answers, "Level"), "5");
  expectDistinctPictures({dir.path() + "/screenshot.png"});
}

// The README's pictures of the farm at work, docs/shots/scenes.script: the advertising screens on
// view when drawn, a level-10 farm for the pier, every invariant kept.
TEST(GalleryE2E, TheScenesScriptDrawsTheFarmAtWork) {
  TempDir dir;
  std::string script = shotsScript("scenes.script", dir.path());
  std::vector<std::string> pictures = argumentsOf(script, "screenshot");
  ASSERT_GE(pictures.size(), 7u);
  auto answers = runCleanly(dir, script);
  EXPECT_EQ(answerTo(answers, "AdScreen/Consent"), "1") << "the consent form was not on screen";
  EXPECT_EQ(answerTo(answers, "AdScreen/Advert"), "1") << "the advert was not on screen";
  EXPECT_EQ(answerTo(answers, "Level"), "10");
  EXPECT_EQ(answerTo(answers, "check"), "ok");
  expectDistinctPictures(pictures);
}

}  // namespace
