/*
 * Drives the main house in a running farm and checks what the grid, the prefs and the scene hold
 * afterwards. Moves follow the player's own steps: pickUp, release of the picture, then a button
 * of DialogDiChuyen, and the later steps only make sense with the house in hand. Cells are read
 * back from where the house stands, so the tests do not depend on its starting place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Detail.h"
#include "game/storage/MainHouse.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/placeable_steps.h"

namespace game::test {
namespace {

class MainHouseTest : public PlaceableFarm {
 protected:
  // Looked up anew on each call, so a test can use it again after g.restart without keeping a
  // pointer from before. The house must exist in the scene.
  MainHouse& house() { return *find<MainHouse>("MainHouse"); }
  // The cell whose corner the house stands on.
  Cell houseCell() { return grid().FindNodeInMaps(house().node()->position() + eng::Vec3{0.01f, 0.05f, 0}); }
  bool detailShown() { return Detail::instance->isShown(); }
};

TEST_F(MainHouseTest, StandsOnItsFootprintFromTheFirstStart) {
  ASSERT_NE(find<MainHouse>("MainHouse"), nullptr);
  Cell at = houseCell();
  EXPECT_TRUE(occupied(at.x, at.z));
  // The far corner: with x and x + 2 both taken, the footprint reaches three cells each way.
  EXPECT_TRUE(occupied(at.x + 2, at.z + 2));
  EXPECT_FALSE(house().checkXayDung);
}

TEST_F(MainHouseTest, AMovedHouseComesBackAtItsNewCellAfterARestart) {
  Cell from = houseCell();
  pickUp(house());
  release(pictureOf(house()));
  // Six cells along clears the old footprint: it reached from.x + 2 and the new one begins at
  // from.x + 6, so the old corner has to be free at the end.
  dragOnto(house(), from.x + 6, from.z);
  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(prefs().getInt("quayMainHouse"), 1) << "set on the first confirmed move";

  g.restart(30);
  untilFarm(g);
  g.frames(1);
  EXPECT_EQ(house().node()->position(), cornerOf(from.x + 6, from.z));
  EXPECT_TRUE(occupied(from.x + 6, from.z));
  EXPECT_TRUE(occupied(from.x + 8, from.z + 2));
  EXPECT_FALSE(occupied(from.x, from.z));
}

TEST_F(MainHouseTest, ATapShowsItsNameAtLevelOneWithoutUpgrade) {
  ASSERT_TRUE(g.run("tap MainHouse"));
  ASSERT_TRUE(detailShown());
  EXPECT_EQ(g.query("text Detail/Card/txtName"), QVRLanguage::mmmTranslation("Main house"));
  EXPECT_EQ(g.query("text Detail/Card/Level/txtLevel"), QVRLanguage::mmmTranslation("level") + " 1");
  EXPECT_EQ(g.query("visible Detail/Card/btnUpgrade"), "0");
  // The card hides the HUD buttons by scaling them to zero, so the scale is what tells whether
  // they show.
  for (eng::Node* button : grid().hud.mangButtonOff) EXPECT_EQ(button->localScale().x, 0) << button->name();

  g.click("Detail/Card/btnClose");
  EXPECT_FALSE(detailShown());
  for (eng::Node* button : grid().hud.mangButtonOff) EXPECT_EQ(button->localScale().x, 1) << button->name();
}

TEST_F(MainHouseTest, TheTutorialDoesNotBlockTapsOrCancelling) {
  player().mmmItemSet(Items::HuongDan, 3);
  g.run("tap MainHouse");
  EXPECT_TRUE(detailShown());
  g.click("Detail/Card/btnClose");
  g.wait(1);

  eng::Vec3 before = house().node()->position();
  pickUp(house());
  release(pictureOf(house()));
  g.click("DialogDiChuyen/btnNo");
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_EQ(house().node()->position(), before);
}

TEST_F(MainHouseTest, CannotBeDemolished) {
  pickUp(house());
  release(pictureOf(house()));
  EXPECT_FALSE(toolbarButton("btnDelete").interactable());
  g.click("DialogDiChuyen/btnDelete");
  // Sent straight to the node, past the disabled button: the house itself has to refuse.
  house().node()->send("DestroyOb");
  g.frames(1);
  ASSERT_NE(scene().find("MainHouse"), nullptr);
  EXPECT_FALSE(DialogPhaHuy::instance->isShown());
  g.click("DialogDiChuyen/btnYes");
  EXPECT_TRUE(prefs().hasKey("xMainHouse"));
}

TEST_F(MainHouseTest, DetailShowsTheUpgradeButtonOnlyWhenAsked) {
  Detail::instance->Open("Simple House", true, 4);
  EXPECT_EQ(g.query("visible Detail/Card/btnUpgrade"), "1");
  EXPECT_EQ(g.query("text Detail/Card/Level/txtLevel"), QVRLanguage::mmmTranslation("level") + " 4");
  // A press anywhere off the card closes it.
  g.engine().input().pointerDown(0, {40, 40});
  g.frames(1);
  g.engine().input().pointerUp(0, {40, 40});
  g.frames(1);
  EXPECT_FALSE(detailShown());
}

}  // namespace
}  // namespace game::test
