/*
 * Checks which relative paths count as safe, first with the path test alone and then through an
 * Assets object over a temporary folder. That folder has a real file just outside the asset root,
 * so refusing to read it cannot be confused with not finding it.
 */
#include "engine/core/assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

TEST(CoreAssets, SafeRelativePathTable) {
  // Two dots are refused only as a whole segment, so "..x/y.." passes and "a/.." does not. The
  // last case gives its length, as a plain literal would end at the zero byte.
  const std::pair<std::string_view, bool> cases[] = {
      {"lg/en", true},
      {"catalogues/crops.json", true},
      {"a", true},
      {"..x/y..", true},
      {"../x", false},
      {"/etc/passwd", false},
      {"a//b", false},
      {"a/../b", false},
      {"a/..", false},
      {"./a", false},
      {"a/", false},
      {"", false},
      {"lg\\en", false},
      {"..", false},
      {std::string_view("a\0b", 3), false},
  };
  for (const auto& [path, safe] : cases) EXPECT_EQ(isSafeRelativePath(path), safe) << "'" << path << "'";
}

class CoreAssetsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.path() + "/data/lg");
    std::ofstream(root.path() + "/data/lg/en") << "Hello=Hello\nBye=Bye\n";
    std::ofstream(root.path() + "/secret") << "outside the data folder";
  }
  TempDir root;
  // Must stay below root, whose path its initialiser reads.
  Assets assets{root.path() + "/data"};
};

TEST_F(CoreAssetsFolder, ReadsFilesUnderTheRoot) {
  EXPECT_EQ(assets.readText("lg/en"), "Hello=Hello\nBye=Bye\n");
  EXPECT_TRUE(assets.exists("lg/en"));
  EXPECT_FALSE(assets.exists("lg"));  // a folder is not an asset
  EXPECT_EQ(assets.readText("lg/zz"), std::nullopt);
  EXPECT_EQ(assets.readText("lg"), std::nullopt);
}

TEST_F(CoreAssetsFolder, RefusesUnsafePathsWithAWarning) {
  for (std::string_view path : {"../secret", "/etc/passwd", "lg//en"}) {
    log::captureBegin();
    EXPECT_EQ(assets.readText(path), std::nullopt) << path;
    std::string logged = log::captureEnd();
    EXPECT_NE(logged.find("WARN refusing unsafe asset path \"" + std::string(path) + "\""), std::string::npos)
        << logged;
  }
}

}  // namespace
}  // namespace eng
