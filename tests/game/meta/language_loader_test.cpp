/*
 * Runs whole games to check which language they start in and where its texts come from. The device
 * region picks the language on a first run; after that the code in the player's profile decides,
 * and English steps in when that code or its file is unusable. Expected texts are parsed straight
 * from the language files and compared with what the running game shows. A choice has two halves,
 * the stored code and the loaded table, and the tests check them separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/game.h"
#include "game/meta/QVRLanguage.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// The text a language file gives a key, read straight from the file.
std::string fileText(const std::string& code, const std::string& key) {
  // The file goes into a table of its own, so the expected text does not depend on the language
  // object under test.
  std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/lg/" + code);
  std::stringstream text;
  text << file.rdbuf();
  QVRLanguage table;
  table.mmmParse(text.str());
  return table.GetTranslation(key);
}

TEST(LanguageLoader, FirstRunFollowsTheDeviceRegion) {
  struct Case {
    const char* region;
    const char* code;
  } cases[] = {{"US", "en"}, {"VN", "vn"}, {"JP", "jp"}, {"DE", "de"}, {"GB", "en"}, {"BR", "en"}};
  // Each region gets a new game, since the region counts on a first run. GB and BR have no
  // language of their own here and expect English.
  for (const Case& c : cases) {
    GameHarness g(c.region);
    g.frames(1);
    EXPECT_EQ(QVRLanguage::mLanguagePath(), c.code) << c.region;
    EXPECT_EQ(QVRLanguage::mmmTranslation("Notenoughmoney"), fileText(c.code, "Notenoughmoney")) << c.region;
  }
}

TEST(LanguageLoader, ChosenLanguageSurvivesARestart) {
  GameHarness g("US");
  test::untilFarm(g);
  // The first call stores the code in the profile and the second loads the texts. The restart has
  // to find the stored code again, or the US region's English would show.
  QVRLanguage::setLanguagePath("fr");
  QVRLanguage::mIns->mmmLanguageChange("fr");
  g.frames(1);
  g.restart(2);
  g.frames(1);
  EXPECT_EQ(QVRLanguage::mLanguagePath(), "fr");
  EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), fileText("fr", "Usd"));
}

TEST(LanguageLoader, UnsupportedStoredCodeFallsBackToEnglish) {
  GameHarness g("VN");
  test::untilFarm(g);
  // Language codes become file names under lg/, and this one would lead out of that directory. The
  // region is VN so that English can be told from a return to the region's own language.
  GameData::mPlayer()->mLanguage = "../catalogues/x";
  g.frames(1);
  g.restart(1);
  g.frames(1);
  EXPECT_EQ(QVRLanguage::mLanguagePath(), "en");
  EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), fileText("en", "Usd"));
}

TEST(LanguageLoader, CodesThatAreNotSupportedReachNoFile) {
  GameHarness g("US");
  g.frames(1);
  QVRLanguage& language = *QVRLanguage::mIns;
  // No language file supplies this entry, so it shows whether a change replaced the table or
  // merged into it.
  language.mLanguage["probe"] = "kept";
  int changes = 0;
  // The address of `changes` identifies the listener, both here and when it is removed.
  QVRLanguage::mmmEventAdd(&changes, [&] { ++changes; });
  // Near misses of real codes: wrong case, a trailing space or slash, a path, a single letter.
  // Each must be logged and must neither notify listeners nor touch the table.
  for (const char* code : {"xx", "", "EN", "vn ", "../lg/vn", "lg/vn", "vn/", "v"}) {
    eng::log::captureBegin();
    language.mmmLanguageChange(code);
    std::string log = eng::log::captureEnd();
    EXPECT_NE(log.find(std::string("mmmLanguageChange file not found: ") + code), std::string::npos) << code;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(language.GetTranslation("probe"), "kept");
  EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), fileText("en", "Usd")) << "the English texts stay";
  language.mmmLanguageChange("vn");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), fileText("vn", "Usd"));
  EXPECT_EQ(language.GetTranslation("probe"), "kept") << "the table is merged, not cleared";
  // The listener holds a reference to the local `changes`, so it has to be removed before the test
  // returns.
  QVRLanguage::mmmEventSub(&changes);
}

TEST(LanguageLoader, ProfileLanguageAndDefault) {
  GameHarness g("US");
  g.frames(1);
  // Reading the path has a side effect: an empty profile value is replaced by the default and
  // written back, as the check of the profile below shows.
  QVRLanguage::mLanguageDefault = "de";
  GameData::mPlayer()->mLanguage = "";
  EXPECT_EQ(QVRLanguage::mLanguagePath(), "de") << "an empty profile value takes the default";
  EXPECT_EQ(GameData::mPlayer()->mLanguage, "de");
  eng::log::captureBegin();
  QVRLanguage::setLanguagePath("it");
  EXPECT_NE(eng::log::captureEnd().find("QVRLanguage mLanguagePath Set Value= it"), std::string::npos);
  EXPECT_EQ(GameData::mPlayer()->mLanguage, "it");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A copy of the authored data with one language file spoilt.
class SpoiltLanguage {
 public:
  // No value removes the file, while an empty string leaves a file of no bytes; the two cases are
  // distinct. The data is copied first, so the authored files stay as they are.
  SpoiltLanguage(const std::string& code, const std::optional<std::string>& text) {
    std::filesystem::copy(ISOFARM_DATA_DIR, dir_.path(), std::filesystem::copy_options::recursive);
    std::string file = dir_.path() + "/lg/" + code;
    if (text)
      std::ofstream(file, std::ios::trunc) << *text;
    else
      std::filesystem::remove(file);
  }
  const std::string& root() const { return dir_.path(); }

 private:
  TempDir dir_;
};

TEST(LanguageLoader, AMissingOrBrokenFileNamesItsPathAndShowsEnglish) {
  // In the second case the byte C3 opens a two-byte UTF-8 character, but 28 is no continuation
  // byte, so the text is invalid although its lines have keys.
  const std::pair<const char*, std::optional<std::string>> spoils[] = {
      {"missing", std::nullopt},
      {"bad UTF-8", std::string("Usd = D\xC3\x28lares\nCoin = Monedas\n")},
      {"no key lines", std::string("this is not a language file\n")},
      {"empty", std::string()},
  };
  for (const auto& [what, text] : spoils) {
    SCOPED_TRACE(what);
    // Declared before the game so that it is destroyed after it, and the copied directory lasts as
    // long as the game may read it.
    SpoiltLanguage data("ru", text);
    // Capturing starts before the game is built because the language file is read while it starts.
    eng::log::captureBegin();
    GameHarness g(install, "RU", data.root());
    test::untilFarm(g);
    std::string log = eng::log::captureEnd();
    EXPECT_EQ(QVRLanguage::mmmTranslation("Usd"), fileText("en", "Usd"));
    EXPECT_NE(log.find(data.root() + "/lg/ru is missing or broken"), std::string::npos) << log;
    EXPECT_EQ(GameData::mPlayer()->mLanguage, "ru") << "the choice stays for when the file is mended";
  }
}

}  // namespace
}  // namespace game
