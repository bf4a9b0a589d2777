/*
 * Runs the mission dialog on a farm, from an event to the collected reward. Events come in either
 * through the report functions or from real buildings, plots and land; the dialog adds them to a
 * stored count per listed mission, and collecting pays the reward and stores a second key. Mission
 * ids are row numbers of the authored table, so reordering that table changes what the numbers
 * here mean. A mission has to be listed before a report can count towards it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/build/DialogShop.h"
#include "game/build/MoThemODat.h"
#include "game/core/FarmReports.h"
#include "game/crops/Odat.h"
#include "game/missions/DataMission.h"
#include "game/missions/DialogMission.h"
#include "game/missions/ItemNhiemVu.h"
#include "game/storage/DialogKho.h"
#include "game/storage/house_steps.h"

namespace game::test {
namespace {

class MissionTest : public HouseFarm {
 protected:
  // Fetched at each call, since the dialog after a restart need not be the object from before.
  DialogMission& missions() { return *DialogMission::instance; }
  const mangNhiemVu& row(int id) { return *DataMission::mmmMission(id); }
  int missionCount() { return DataMission::mmmGet()->rowCount(); }
  // Reads the stored count and not the dialog's text, so it also works for a mission that is no
  // longer listed.
  int progress(int id) { return pref("nhiemvu" + std::to_string(id)); }
  bool listed(int id) { return missions().entry(id) != nullptr; }
  // A level-up to `level`: the missions unlocked on the way are listed.
  void reachLevel(int level) {
    // The level is set directly, without experience, so the listing has to be asked for by hand on
    // the next line. Gaining experience through the Manager lists new missions by itself.
    player().mmmItemSet(Items::Level, level);
    missions().sinhNhiemvutrongGame();
    g.frames(1);
  }
  void openMissions() {
    g.click("btnMisssion");
    g.wait(0.5);  // the panel pops up
    ASSERT_TRUE(missions().isShown());
  }
  std::string entryPath(int id, const char* part) { return "Nhiem vu " + std::to_string(id) + "/" + part; }
  eng::Vec3 camera() { return g.engine().mainCamera()->node()->position(); }
  // Places a crop field by sending the placing messages in order and confirming with Yes. The plot
  // that comes back is still being built, so callers that want to plant must run finishBuilding
  // first; the build report has already been counted by then.
  Odat* placePlot() {
    eng::Node* made =
        instantiateAt(Odat::kKind, scene(), nullptr, "congtrinh00", cornerOf(14, 3) + eng::Vec3{0, 0, -4});
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", true);
    g.frames(1);
    g.click("DialogDiChuyen/btnYes");
    return made->getComponent<Odat>();
  }
};

TEST_F(MissionTest, AtStartTheMissionsOfThePlayersLevelAreListedWithTheirProgressKeys) {
  for (int id = 0; id < missionCount(); ++id) {
    SCOPED_TRACE("mission " + std::to_string(id));
    bool unlocked = row(id).capmo <= 1;
    EXPECT_EQ(listed(id), unlocked);
    // A locked mission has no key at all, which is different from a stored 0.
    EXPECT_EQ(prefs().hasKey("nhiemvu" + std::to_string(id)), unlocked);
  }
  EXPECT_TRUE(missions().iconnew->activeSelf());
  EXPECT_FALSE(missions().iconComplete->activeSelf());
}

// Against the authored table: the ids are the missions of that kind, target and category.
TEST_F(MissionTest, EachReportAdvancesTheListedMissionsItMatchesAndNoOther) {
  // The highest mission level in the table is 30, so every mission is listed and a wrong match
  // anywhere would show.
  reachLevel(30);
  struct Case {
    const char* what;
    std::function<void()> report;
    // A mission left out of the map must stay at 0; an empty map means the report matches nothing.
    std::map<int, int> advanced;  // mission id -> amount
  } cases[] = {
      {"a crop field built",
       [this] { report::built(g.scene(), 0, "congtrinh"); },
       {{0, 1}, {4, 1}, {20, 1}, {37, 1}}},
      {"a small house built",
       [this] { report::built(g.scene(), 1, "congtrinh"); },
       {{3, 1}, {14, 1}, {30, 1}, {45, 1}}},
      {"a chicken coop built", [this] { report::built(g.scene(), 1, "vatnuoi"); }, {{19, 1}}},
      {"a cowshed built", [this] { report::built(g.scene(), 0, "vatnuoi"); }, {}},
      {"an orchard of row 1 built", [this] { report::built(g.scene(), 1, "cayanqua"); }, {}},
      {"7 wheat harvested", [this] { report::harvested(g.scene(), 0, "nongsan", 7); }, {{2, 7}, {7, 7}}},
      {"good 0 collected from a factory", [this] { report::harvested(g.scene(), 0, "spnhamay", 3); }, {}},
      {"land opened", [this] { report::landOpened(g.scene()); }, {{1, 1}, {9, 1}, {21, 1}, {32, 1}, {41, 1}}},
      {"the barn upgraded", [this] { report::upgraded(g.scene(), 0, "kho"); }, {{6, 1}, {24, 1}, {38, 1}}},
      {"a crop field upgraded", [this] { report::upgraded(g.scene(), 0, "congtrinh"); }, {{13, 1}, {29, 1}}},
      {"5 cow feed produced", [this] { report::produced(g.scene(), 12, 5); }, {{12, 5}, {26, 5}, {42, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counts are cleared before each case, so the amounts are those of one report alone.
    for (int id = 0; id < missionCount(); ++id) prefs().setInt("nhiemvu" + std::to_string(id), 0);
    c.report();
    for (int id = 0; id < missionCount(); ++id) {
      // The category counts as well as the id: harvesting item 0 as "nongsan" advances missions 2
      // and 7, while item 0 as "spnhamay" advances none.
      auto it = c.advanced.find(id);
      EXPECT_EQ(progress(id), it == c.advanced.end() ? 0 : it->second) << "mission " << id;
    }
  }
}

TEST_F(MissionTest, TheFarmsObjectsReportBuildingHarvestingAndOpeningLand) {
  // No report function is called in this test; the counts must come from the objects' own code.
  placeHouse("congtrinh10", 8, 3);
  EXPECT_EQ(progress(3), 1) << "a small house";
  Odat* plot = placePlot();
  EXPECT_EQ(progress(0), 1) << "a crop field";
  // A plot under construction cannot be used yet, so building ends before planting.
  finishBuilding(*plot);
  plot->trongCay(0);
  plot->DungVangQuaNhanh();
  g.wait(1.5);
  plot->ThuHoach();
  // One harvest of this plot yields two, which is the whole target of mission 2.
  EXPECT_EQ(progress(2), 2) << "two wheat harvested";

  MoThemODat* land = nullptr;
  for (MoThemODat* parcel : MoThemODat::all())
    if (parcel->unLock == MoThemODat::kBuyable) land = parcel;
  ASSERT_NE(land, nullptr);
  land->MoXayDung();
  EXPECT_EQ(progress(1), 1) << "land opened";

  // Moving a house that stands is not building one.
  SmallHouse& house = *find<SmallHouse>("congtrinh10");
  // The house has to be standing, so that picking it up is a move. The same Yes button confirms a
  // move and a new building, and only the latter may be reported.
  finishBuilding(house);
  pickUp(house);
  release(pictureOf(house));
  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(progress(3), 1);
}

TEST_F(MissionTest, NothingDoneBeforeAMissionIsListedCountsTowardsIt) {
  // Makes sure the table still unlocks mission 7 at level 2; otherwise the checks below would lose
  // their meaning.
  ASSERT_EQ(row(7).capmo, 2);
  // One report, two outcomes: mission 2 is listed and takes the 7, mission 7 is not and later
  // starts from 0.
  report::harvested(g.scene(), 0, "nongsan", 7);
  EXPECT_FALSE(prefs().hasKey("nhiemvu7"));
  Manager::instance->TangKinhNghiem(30);  // level 2
  g.frames(2);
  ASSERT_EQ(amount(Items::Level), 2);
  EXPECT_TRUE(listed(7));
  EXPECT_EQ(progress(7), 0);
  EXPECT_EQ(progress(2), 7) << "listed since the start";
}

TEST_F(MissionTest, AFinishedMissionIsCollectedOnceForItsRewards) {
  report::built(g.scene(), 0, "congtrinh");
  // The count is not capped at the target, which is why the text below reads (2/1).
  report::built(g.scene(), 0, "congtrinh");  // past the target still collects
  openMissions();
  EXPECT_EQ(g.query("text " + entryPath(0, "txtdetail")),
            QVRLanguage::mmmTranslation(row(0).detail) + " (2/1)");
  EXPECT_EQ(g.query("visible " + entryPath(0, "btnCollect")), "1");
  EXPECT_EQ(g.query("visible " + entryPath(0, "btnShow")), "0");
  // Read before collecting, so the rewards are checked as differences whatever the farm started
  // with.
  int usd = amount(Items::Usd), coin = amount(Items::Coin), exp = amount(Items::KinhNghiem);
  g.click(entryPath(0, "btnCollect"));
  g.frames(2);
  EXPECT_EQ(amount(Items::Usd), usd + row(0).usd);
  EXPECT_EQ(amount(Items::Coin), coin + row(0).coin);
  EXPECT_EQ(amount(Items::KinhNghiem), exp + row(0).exp);
  EXPECT_EQ(pref("hoanthanhnhiemvu0"), 1);
  EXPECT_FALSE(listed(0));
  EXPECT_EQ(scene().find("Nhiem vu 0"), nullptr);
  EXPECT_EQ(missions().txtTotalUsd->text(), std::to_string(usd + row(0).usd));

  report::built(g.scene(), 0, "congtrinh");
  // The stored count stays at 2 instead of rising to 3, because the mission left the list when it
  // was collected.
  EXPECT_EQ(progress(0), 2) << "a collected mission counts no more";
  g.restart(2);
  untilFarm(g);
  g.frames(2);
  // The completion key must keep the mission off the list after a restart, and the money must not
  // be paid a second time.
  EXPECT_FALSE(DialogMission::instance->entry(0));
  EXPECT_EQ(amount(Items::Usd), usd + row(0).usd);
}

TEST_F(MissionTest, CollectingBeforeTheTargetOnlyTellsThePlayer) {
  openMissions();
  int usd = amount(Items::Usd);
  // Called on the entry itself and not through a click, so it is the entry's own check of the
  // target that is tested.
  missions().entry(2)->BtnCollect();
  g.frames(1);
  EXPECT_TRUE(noticed("younotcommission"));
  EXPECT_EQ(amount(Items::Usd), usd);
  EXPECT_TRUE(listed(2));
  EXPECT_FALSE(prefs().hasKey("hoanthanhnhiemvu2"));
}

TEST_F(MissionTest, AReopenedGameListsTheUncollectedMissionsWithTheirProgress) {
  report::harvested(g.scene(), 0, "nongsan", 1);
  // Mission 5 has to be listed before the next report, or its 4 would not count.
  reachLevel(2);
  report::harvested(g.scene(), 1, "nongsan", 4);
  g.restart(60);
  untilFarm(g);
  g.frames(2);
  ASSERT_NE(DialogMission::instance->entry(2), nullptr);
  ASSERT_NE(DialogMission::instance->entry(5), nullptr) << "unlocked by the level reached";
  // The entries are built again from the stored counts: 1 of 2 for the first mission, 4 of 10 for
  // the one unlocked later.
  EXPECT_EQ(g.query("text " + entryPath(2, "txtdetail")),
            QVRLanguage::mmmTranslation(row(2).detail) + " (1/2)");
  EXPECT_EQ(g.query("text " + entryPath(5, "txtdetail")),
            QVRLanguage::mmmTranslation(row(5).detail) + " (4/10)");
}

TEST_F(MissionTest, AReadyMissionMarksTheMissionButtonOnceTheNewMarkerIsSeen) {
  openMissions();
  // Opening the dialog counts as seeing the new missions, which clears the first marker and leaves
  // room for the other.
  EXPECT_FALSE(missions().iconnew->activeSelf());
  report::built(g.scene(), 1, "congtrinh");
  EXPECT_TRUE(missions().iconComplete->activeSelf());
  g.click(entryPath(3, "btnCollect"));
  g.frames(1);
  // Mission 3 was the only one ready, so collecting it takes the marker away.
  EXPECT_FALSE(missions().iconComplete->activeSelf());
}

TEST_F(MissionTest, TheGoButtonOpensTheShopForABuildMission) {
  openMissions();
  g.click(entryPath(0, "btnShow"));
  EXPECT_FALSE(missions().isShown());
  EXPECT_EQ(g.query("visible DialogShop/Panel"), "1");
  EXPECT_EQ(g.query("visible DialogShop/Panel/PageBuild"), "1");
}

TEST_F(MissionTest, TheGoButtonOfAHarvestMissionShowsTheFieldOrAsksForOne) {
  openMissions();
  g.click(entryPath(2, "btnShow"));
  // With no field on the farm there is nothing to show, so a notice appears, yet the dialog still
  // closes.
  EXPECT_TRUE(noticed("youneedbuildfield"));
  EXPECT_FALSE(missions().isShown());

  Odat* plot = placePlot();
  finishBuilding(*plot);
  openMissions();
  g.click(entryPath(2, "btnShow"));
  // Gives the camera time to arrive before its position is compared.
  g.wait(1);
  eng::Vec3 at = pictureOf(*plot);
  EXPECT_NEAR(camera().x, at.x, 0.05f);
  EXPECT_NEAR(camera().y, at.y + 1.2f, 0.05f)
      << "the camera frames what it moves to a little below the centre";
  EXPECT_NE(missions().Obj, nullptr) << "the guide hand";
  // The hand is already up to a second old here, so waiting its full lifetime is certain to
  // outlast it.
  g.wait(DialogMission::kHandSeconds);
  EXPECT_EQ(missions().Obj, nullptr) << "gone after two seconds";
}

TEST_F(MissionTest, TheGoButtonOfALandMissionShowsABuyableParcel) {
  openMissions();
  g.click(entryPath(1, "btnShow"));
  g.wait(1);
  ASSERT_NE(missions().Obj, nullptr);
  // For land the target is the name of a node, found with find(); for the barn below it is a path
  // and needs findPath().
  eng::Node* land = scene().find(missions().target);
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->getComponent<MoThemODat>()->unLock, MoThemODat::kBuyable);
}

TEST_F(MissionTest, TheGoButtonOfTheBarnMissionOpensTheWarehouseReadyToUpgrade) {
  reachLevel(2);
  openMissions();
  DialogUpgrade::instance->Chon("congtrinh10");  // an earlier choice is replaced
  missions().entry(6)->ButtonShow();             // further down the list
  // The guide appears only after its delay; the extra tenth of a second carries the test past that
  // moment.
  g.wait(DialogMission::kBarnGuideDelay + 0.1);
  EXPECT_TRUE(DialogKho::instance->isOpen());
  EXPECT_EQ(DialogUpgrade::instance->tenOb, "NhaKho");
  EXPECT_EQ(missions().target, "DialogKho/Window/Panel/Capacity/btnUpgrade");
  EXPECT_NE(scene().findPath(missions().target), nullptr);
}

TEST_F(MissionTest, TheGoButtonOfAProductionMissionNamesTheMissingFactory) {
  // Mission 12, cow feed, is listed by level 3. The farm has no factory to make it, so the notice
  // must name the one needed.
  reachLevel(3);
  openMissions();
  missions().entry(12)->ButtonShow();
  EXPECT_TRUE(noticed("ynbcropmill"));
}

TEST_F(MissionTest, ALevelUpClosesTheDialogAndListsTheNewMissions) {
  openMissions();
  EXPECT_FALSE(listed(4));
  // Experience goes through the Manager this time, so the level-up itself must close the dialog
  // and list the missions; nothing here asks for it.
  Manager::instance->TangKinhNghiem(30);
  g.frames(2);
  EXPECT_FALSE(missions().isShown());
  EXPECT_TRUE(listed(4));
  EXPECT_TRUE(missions().iconnew->activeSelf());
}

}  // namespace
}  // namespace game::test
