// Every shipped language file has every key of the English one, translated.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

#include "game/meta/QVRLanguage.h"

namespace game {
namespace {

// Keys this short are names that may read the same in another language ("Usd", "DAY").
constexpr size_t kShortKey = 5;

using Table = std::unordered_map<std::string, std::string>;

// A file that cannot be opened gives an empty string instead of an error. The key comparison then
// reports each English key as lacking for that language.
std::string fileText(std::string_view code) {
  std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/lg/" + std::string(code));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Parsing merges into the table it is called on, so each file gets a new one; a shared table would
// hide keys that a later file lacks. The keys come back in lower case.
Table tableOf(std::string_view code) {
  QVRLanguage table;
  table.mmmParse(fileText(code));
  return table.mLanguage;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters. The loop variable
// is unsigned because `std::isalpha` is undefined for negative values.
bool hasLetter(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

TEST(LanguageFiles, EnglishHasTheKeysTheGameUses) {
  Table english = tableOf("en");
  for (const char* key : {"notenoughmoney", "notenoughcoin", "notenoughworker", "notenoughlevel", "loading",
                          "tip0", "tip7", "usd", "coin", "nespaceindepot", "tutorial0"})
    EXPECT_EQ(english.count(key), 1u) << key;
}

TEST(LanguageFiles, EveryFileHasEveryKeyTranslated) {
  Table english = tableOf("en");
  ASSERT_FALSE(english.empty());
  for (std::string_view code : QVRLanguage::supportedCodes()) {
    if (code == "en") continue;
    Table other = tableOf(code);
    for (const auto& [key, text] : english) {
      auto found = other.find(key);
      // ADD_FAILURE does not leave the test, so `continue` is needed to keep `found` from being
      // dereferenced at the end of the table. One run thus lists all the lacking keys.
      if (found == other.end()) {
        ADD_FAILURE() << "lg/" << code << " lacks " << key;
        continue;
      }
      // A text may be blank, but then it has to be blank in both languages.
      EXPECT_EQ(found->second.empty(), text.empty()) << "lg/" << code << " " << key;
      // An equal text counts as untranslated just for longer keys with words in them: "usd" may
      // match the English, "loading" may not, and a text made of digits and signs may match under
      // any key.
      if (key.size() > kShortKey && hasLetter(text)) {
        EXPECT_NE(found->second, text) << "lg/" << code << " copies the English text of " << key;
      }
    }
  }
}

// Branches add keys side by side; a key written twice makes the later text win unseen.
TEST(LanguageFiles, NoFileDefinesAKeyTwice) {
  // The raw lines are read here because a parsed table has already dropped the earlier text of a
  // repeated key.
  for (std::string_view code : QVRLanguage::supportedCodes()) {
    std::istringstream lines(fileText(code));
    std::unordered_map<std::string, int> seen;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      size_t equals = line.find('=');
      if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
      // Cuts the key at its last character before the spaces in front of the sign. In "Usd =
      // Dollars" the sign is at 4, the search back from 3 stops at 2, and the first 3 characters
      // remain.
      std::string key = line.substr(0, line.find_last_not_of(' ', equals - 1) + 1);
      // The game looks keys up without regard to case, so "Usd" and "usd" on two lines are one key
      // defined twice.
      for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
      // `emplace` leaves an existing entry alone, so a third definition is also reported against
      // the line of the first.
      auto [first, fresh] = seen.emplace(key, number);
      EXPECT_TRUE(fresh) << "lg/" << code << " defines " << key << " on lines " << first->second << " and "
                         << number;
    }
  }
}

}  // namespace
}  // namespace game
