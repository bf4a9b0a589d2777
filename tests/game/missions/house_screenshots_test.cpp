// Pictures of two small houses (one upgraded), the mission dialog and the upgrade dialog, in
// English, Russian and Japanese; ISOFARM_DOCS=1 writes them over the README's copies in docs/.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/core/GameData.h"
#include "game/core/picture_steps.h"
#include "game/world/Manager.h"

namespace game::test {
namespace {

using HousePictures = FarmPictures;

TEST_P(HousePictures, SmallHousesTheMissionsAndTheUpgradeDialog) {
  savePlaced(g.prefs(), "congtrinh10", 11, 12, 1, 1);
  savePlaced(g.prefs(), "congtrinh11", 14, 12, 2, 6);
  g.prefs().setInt("slcongtrinh1", 2);
  g.prefs().setInt("nhiemvu0", 1);
  g.prefs().setInt("nhiemvu2", 1);
  GameData::mPlayer()->mmmItemSet(Items::Level, 2);
  reopen();
  eng::Vec3 middle = g.scene().find("congtrinh11")->position();
  Manager::instance->MoveCam(middle.x - 1.2f, middle.y + 0.6f);
  g.wait(1.5);
  if (std::string(GetParam().suffix).empty())
    shoot("small-houses");  // the farm reads the same in every language

  ASSERT_TRUE(g.run("click btnMisssion")) << g.takeErrors();
  g.wait(0.8);
  ASSERT_EQ(g.query("visible DialogMission/dialog"), "1");
  shoot("missions");
  ASSERT_TRUE(g.run("click DialogMission/dialog/Panel/btnClose")) << g.takeErrors();
  g.wait(0.5);

  ASSERT_TRUE(g.run("tap congtrinh10")) << g.takeErrors();
  g.wait(0.6);
  ASSERT_TRUE(g.run("click Detail/Card/btnUpgrade")) << g.takeErrors();
  g.wait(0.6);
  ASSERT_EQ(g.query("visible DialogUpgrade/dialog"), "1");
  shoot("upgrade");
}

INSTANTIATE_TEST_SUITE_P(Languages, HousePictures, pictureLanguages(), pictureLanguageName);

}  // namespace
}  // namespace game::test
