// Pictures of two small houses (one upgraded), the mission dialog and the upgrade dialog, in
// English, Russian and Japanese; ISOFARM_DOCS=1 writes them over the README's copies in docs/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/world/Manager.h"
#include "support/game_harness.h"

namespace game::test {
namespace {

struct Shot {
  const char* region;
  const char* suffix;
};

class HousePictures : public ::testing::TestWithParam<Shot> {
 protected:
  HousePictures() : g(GetParam().region) {}

  void SetUp() override {
    untilFarm(g);
    reopen();
    const char* toDocs = std::getenv("ISOFARM_DOCS");
    docs = toDocs && std::string(toDocs) == "1"
               ? std::filesystem::path(ISOFARM_DATA_DIR).parent_path() / "docs"
               : std::filesystem::path(g.dataDir());
  }
  void reopen() {
    g.restart(1);
    ASSERT_GT(framesUntilFarm(g), 0);
    g.frames(1);
    g.run("send UIDaily mmmClose");
  }
  void save(const std::string& name, int i, int j, int level) {
    eng::Vec2 local = Manager::instance->NodeToLocalPos(i, j);
    eng::Vec3 corner = Manager::instance->node()->localToWorld({local.x, local.y, 0});
    g.prefs().setFloat("x" + name, corner.x);
    g.prefs().setFloat("y" + name, corner.y);
    g.prefs().setInt("quay" + name, 1);
    g.prefs().setInt("lv" + name, level);
    g.prefs().setInt("lvupgrade" + name, 1 + 5 * (level - 1));
  }
  void shoot(const std::string& file) {
    std::filesystem::path path = docs / file;
    EXPECT_TRUE(g.run("screenshot " + path.string())) << g.takeErrors();
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << file;
  }

  GameHarness g;
  std::filesystem::path docs;
};

TEST_P(HousePictures, SmallHousesTheMissionsAndTheUpgradeDialog) {
  const std::string suffix = GetParam().suffix;
  save("congtrinh10", 11, 12, 1);
  save("congtrinh11", 14, 12, 2);
  g.prefs().setInt("slcongtrinh1", 2);
  g.prefs().setInt("nhiemvu0", 1);
  g.prefs().setInt("nhiemvu2", 1);
  GameData::mPlayer()->mmmItemSet(Items::Level, 2);
  reopen();
  eng::Vec3 middle = g.scene().find("congtrinh11")->position();
  Manager::instance->MoveCam(middle.x - 1.2f, middle.y + 0.6f);
  g.wait(1.5);
  if (suffix.empty()) shoot("small-houses.png");  // the farm reads the same in every language

  ASSERT_TRUE(g.run("click btnMisssion")) << g.takeErrors();
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogMission/dialog"), "1");
  shoot("missions" + suffix + ".png");
  ASSERT_TRUE(g.run("click DialogMission/dialog/Panel/btnClose")) << g.takeErrors();
  g.wait(0.5);

  ASSERT_TRUE(g.run("tap congtrinh10")) << g.takeErrors();
  g.wait(0.6);
  ASSERT_TRUE(g.run("click Detail/Card/btnUpgrade")) << g.takeErrors();
  g.wait(0.6);
  ASSERT_EQ(g.query("visible DialogUpgrade/dialog"), "1");
  shoot("upgrade" + suffix + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, HousePictures,
                         ::testing::Values(Shot{"US", ""}, Shot{"RU", "-ru"}, Shot{"JP", "-jp"}),
                         [](const auto& info) { return std::string(info.param.region); });

}  // namespace
}  // namespace game::test
