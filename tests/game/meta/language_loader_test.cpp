#include "game/meta/QVRLanguage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"

namespace game {
namespace {

// The text a language file gives a key, read straight from the file.
std::string fileText(const std::string& code, const std::string& key) {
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
  language.mLanguage["probe"] = "kept";
  int changes = 0;
  QVRLanguage::mmmEventAdd(&changes, [&] { ++changes; });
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
  QVRLanguage::mmmEventSub(&changes);
}

TEST(LanguageLoader, ProfileLanguageAndDefault) {
  GameHarness g("US");
  g.frames(1);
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
