// The tests that draw the README's pictures: where they go, how one is taken, the three languages
// they are drawn in, and a farm reopened with a player's saved objects for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/core/harness_steps.h"
#include "support/game_harness.h"

namespace game::test {

// docs/ with ISOFARM_DOCS=1 (the pictures are written over the README's copies), else the run's folder.
inline std::filesystem::path picturesFolder(const GameHarness& g) {
  const char* toDocs = std::getenv("ISOFARM_DOCS");
  return toDocs && std::string(toDocs) == "1" ? std::filesystem::path(ISOFARM_DATA_DIR).parent_path() / "docs"
                                              : std::filesystem::path(g.dataDir());
}

// Writes the current frame to path and returns the file's bytes; a picture of a few kilobytes
// would be an empty frame.
inline std::string shootPicture(GameHarness& g, const std::filesystem::path& path) {
  EXPECT_TRUE(g.run("screenshot " + path.string())) << g.takeErrors();
  EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A language the pictures are drawn in: the device's region and the files' suffix.
struct PictureLanguage {
  const char* region;
  const char* suffix;
};

inline auto pictureLanguages() {
  return ::testing::Values(PictureLanguage{"US", ""}, PictureLanguage{"RU", "-ru"},
                           PictureLanguage{"JP", "-jp"});
}

inline std::string pictureLanguageName(const ::testing::TestParamInfo<PictureLanguage>& info) {
  return info.param.region;
}

// A farm past its first start in the language of the parameter; a test saves the objects it wants
// with savePlaced and reopens the farm on them.
class FarmPictures : public ::testing::TestWithParam<PictureLanguage> {
 protected:
  FarmPictures() : g(GetParam().region) {}

  void SetUp() override {
    untilFarm(g);
    reopen();
  }
  // Closes the game for a second and opens it again, the daily calendar closed.
  void reopen() {
    g.restart(1);
    ASSERT_GT(framesUntilFarm(g), 0);
    g.frames(1);
    g.run("send UIDaily mmmClose");
  }
  // The file of a picture: `name`, the language's suffix, .png.
  std::filesystem::path picture(const std::string& name) {
    return picturesFolder(g) / (name + GetParam().suffix + ".png");
  }
  std::string shoot(const std::string& name) { return shootPicture(g, picture(name)); }

  GameHarness g;
};

}  // namespace game::test
