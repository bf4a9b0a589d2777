/*
 * Checks the desktop device: an identifier kept in a file in the data folder, a region derived
 * from the locale, and the keep-screen-on flag. Tests that make a second device on the same folder
 * check what the first one left on disk. The region tests change the environment of the whole
 * process, so their fixture clears the variables before each test and puts them back after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "engine/core/desktop_device.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// Gives the first line without its newline, so a comparison holds whether or not the file ends in
// one. A missing file reads as empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

bool looksLikeId(const std::string& id) {
  return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

TEST(CoreDevice, IdIsCreatedInANewFolderAndStaysTheSame) {
  TempDir dir;
  std::string dataDir = dir.path() + "/nested/data";
  std::string first = makeDesktopDevice(dataDir)->uniqueId();
  std::string second = makeDesktopDevice(dataDir)->uniqueId();
  EXPECT_TRUE(looksLikeId(first)) << first;
  EXPECT_EQ(first, second);
  EXPECT_EQ(readFile(dataDir + "/device-id"), first);
}

TEST(CoreDevice, TwoDataFoldersGetDifferentIds) {
  TempDir a, b;
  EXPECT_NE(makeDesktopDevice(a.path())->uniqueId(), makeDesktopDevice(b.path())->uniqueId());
}

TEST(CoreDevice, DamagedIdFileGetsANewId) {
  // The third case has 32 characters but ends in g, and the fourth has only 31 hex digits, so the
  // alphabet and the length are tried separately.
  for (const std::string garbage :
       {"", "not an id at all", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcde"}) {
    TempDir dir;
    std::ofstream(dir.path() + "/device-id") << garbage;
    std::string id = makeDesktopDevice(dir.path())->uniqueId();
    EXPECT_TRUE(looksLikeId(id)) << "from '" << garbage << "': " << id;
    EXPECT_EQ(readFile(dir.path() + "/device-id"), id);
    EXPECT_EQ(makeDesktopDevice(dir.path())->uniqueId(), id);
  }
}

TEST(CoreDevice, RegionFromLocaleTable) {
  // The region is the two letters after the underscore, in upper case, without any encoding or
  // variant. Where there are no two such letters, as in es_419 or en_U, it is US.
  const std::pair<const char*, const char*> cases[] = {
      {"vi_VN.UTF-8", "VN"}, {"ja_JP", "JP"}, {"de_DE@euro", "DE"}, {"sr_RS.UTF-8@latin", "RS"},
      {"pt_br.utf8", "BR"},  {"en", "US"},    {"C", "US"},          {"C.UTF-8", "US"},
      {"POSIX", "US"},       {"", "US"},      {"es_419", "US"},     {"en_U", "US"},
  };
  for (const auto& [locale, region] : cases) EXPECT_EQ(regionFromLocale(locale), region) << locale;
}

// Restores the locale variables a test changes.
class CoreDeviceLocale : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = getenv(kNames[i]);
      // Copied at once, because later setenv and unsetenv calls may invalidate the pointer. An
      // unset variable stays distinct from an empty one, so TearDown can restore either.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) saved_[i] ? setenv(kNames[i], saved_[i]->c_str(), 1) : unsetenv(kNames[i]);
  }
  std::optional<std::string> saved_[3];
};

TEST_F(CoreDeviceLocale, RegionFollowsLcAllThenLcMessagesThenLang) {
  TempDir dir;
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "US");
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "FR");
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "KR");
  setenv("LC_ALL", "", 1);  // an empty variable does not count
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "KR");
  setenv("LC_ALL", "vi_VN.UTF-8", 1);
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "VN");
  // Not empty, so it still outranks LC_MESSAGES and LANG, although it names no region.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(makeDesktopDevice(dir.path())->region(), "US");
}

TEST(CoreDevice, KeepScreenOnIsRecorded) {
  TempDir dir;
  DesktopDevice device(dir.path());
  EXPECT_FALSE(device.screenKeptOn());
  device.keepScreenOn(true);
  EXPECT_TRUE(device.screenKeptOn());
  device.keepScreenOn(false);
  EXPECT_FALSE(device.screenKeptOn());
}

}  // namespace
}  // namespace eng
