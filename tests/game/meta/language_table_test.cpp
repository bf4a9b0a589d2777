/*
 * Checks the language table by itself, with no game running. Text is parsed into a local table and
 * looked up again, which shows how lines are split, trimmed and merged. A failed lookup returns
 * the key itself, with a warning if a table was asked and silently if there is no language object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/meta/QVRLanguage.h"

namespace game {
namespace {

// Seven lines leave four entries: the line with two equals signs and the one with none are
// dropped, and "Usd" and "usd" share one. Spaces and the carriage return around a value are
// trimmed, and an empty value is still an entry.
TEST(LanguageTable, LinesOfKeyAndValue) {
  QVRLanguage table;
  table.mmmParse(
      "  Hello  =   Xin chào  \r\n"
      "a=b=c\n"
      "no equals sign\n"
      "Usd=Đô la\n"
      "empty=\n"
      "usd = Dollars again\n"
      "last=without line feed");
  EXPECT_EQ(table.GetTranslation("HELLO "), "Xin chào");
  EXPECT_EQ(table.GetTranslation("usd"), "Dollars again") << "a later line replaces an earlier one";
  EXPECT_EQ(table.GetTranslation("empty"), "");
  EXPECT_EQ(table.GetTranslation("last"), "without line feed");
  EXPECT_EQ(table.mLanguage.count("a"), 0u);
  EXPECT_EQ(table.mLanguage.size(), 4u);
}

TEST(LanguageTable, MissingKeyIsShownUnchangedWithAWarning) {
  QVRLanguage table;
  table.mmmParse("known=yes");
  eng::log::captureBegin();
  EXPECT_EQ(table.GetTranslation(" Not There"), " Not There");
  // The two spaces after the colon are right: one is the message's, the other is the key's own.
  EXPECT_NE(eng::log::captureEnd().find("Translation not found for key:  Not There"), std::string::npos);
}

TEST(LanguageTable, AnotherFileMergesIntoTheTable) {
  QVRLanguage table;
  table.mmmParse("x=first\ny=first");
  table.mmmParse("y=second");
  EXPECT_EQ(table.GetTranslation("x"), "first") << "keys the new file lacks keep their text";
  EXPECT_EQ(table.GetTranslation("y"), "second");
}

TEST(LanguageTable, WithoutTheLanguageObjectTheKeyIsShownSilently) {
  // The static lookup goes through `mIns`, so this test needs a process in which no game is alive
  // at this point.
  ASSERT_EQ(QVRLanguage::mIns, nullptr);
  eng::log::captureBegin();
  EXPECT_EQ(QVRLanguage::mmmTranslation("Notenoughmoney"), "Notenoughmoney");
  EXPECT_EQ(eng::log::captureEnd().find("Translation not found"), std::string::npos);
}

TEST(LanguageTable, SupportedCodes) {
  for (const char* code : {"en", "id", "vn", "zh", "es", "it", "ru", "sv", "fr", "de", "jp", "pt"})
    EXPECT_TRUE(QVRLanguage::isSupported(code)) << code;
  // Codes match exactly, and they are the game's own: "vn" and "jp" are supported, "vi" and "ja"
  // are not.
  for (const char* code : {"", "us", "EN", "en ", "e", "../en", "lg/en", "vi", "ja"})
    EXPECT_FALSE(QVRLanguage::isSupported(code)) << code;
  EXPECT_EQ(QVRLanguage::supportedCodes().size(), 12u);
}

}  // namespace
}  // namespace game
