// The farm's invariants as the driver's "check" reports them: a sound farm passes, new and after
// the whole tutorial, and a farm broken in one way is flagged with that reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/crops/DataNongSan.h"
#include "game/game.h"
#include "game/world/FarmInvariants.h"
#include "game/world/Manager.h"
#include "game/world/tutorial_steps.h"
#include "support/game_harness.h"

namespace game {
namespace {

// The two digits are the kind and the running number within it: congtrinh20 is number 0 of the
// kind counted by slcongtrinh2, so a counter of 1 covers it.
constexpr const char* kPlot = "congtrinh00";
constexpr const char* kDeco = "trangtri00";
constexpr const char* kMill = "congtrinh20";

// A farm past its tutorial with a plot growing crop 0, a decoration beside it and an idle feed
// mill, all rebuilt from their keys as at any start.
void farmWithPlotAndDecoration(GameHarness& g) {
  test::untilFarm(g);
  test::endTutorial();
  eng::Prefs& prefs = g.prefs();
  // The cells lie far enough apart that the farm starts without overlaps; a test that wants one
  // moves the decoration to (31,30), onto the plot.
  eng::Vec2 plot = Manager::instance->NodeToLocalPos(30, 30),
            deco = Manager::instance->NodeToLocalPos(34, 30),
            mill = Manager::instance->NodeToLocalPos(30, 36);
  for (auto [name, at] : {std::pair{kPlot, plot}, std::pair{kDeco, deco}, std::pair{kMill, mill}}) {
    prefs.setFloat(std::string("x") + name, at.x);
    prefs.setFloat(std::string("y") + name, at.y);
    prefs.setInt(std::string("quay") + name, 1);
    prefs.setInt(std::string("lv") + name, 1);
    prefs.setInt(std::string("lvupgrade") + name, 1);
  }
  // The counters must agree with the keys written above: an object numbered at or beyond its
  // counter is itself a fault.
  prefs.setInt("slcongtrinh0", 1);
  prefs.setInt("sltrangtri0", 1);
  prefs.setInt("slcongtrinh2", 1);
  prefs.setInt(std::string("slosanxuat") + kMill, 1);
  // Objects are built from their keys when the farm loads, so the keys take effect only after a
  // restart. Planting has to follow it, because the plot does not exist before.
  g.restart(2);
  test::untilFarm(g);
  g.frames(2);
  g.scene().send(kPlot, "trongCay", 0);
  g.wait(3);
}

// A missing object is recorded as a failure but null is still returned, so callers should name
// only objects the prepared farm has.
eng::Node* node(GameHarness& g, const char* name) {
  eng::Node* n = g.scene().find(name);
  EXPECT_NE(n, nullptr) << name;
  return n;
}

// Moves an object and its keys together, so only the new place can be at fault.
void moveWithKeys(GameHarness& g, const char* name, eng::Vec2 to) {
  node(g, name)->setPosition({to.x, to.y, 0});
  g.prefs().setFloat(std::string("x") + name, to.x);
  g.prefs().setFloat(std::string("y") + name, to.y);
}

// Full growing time of crop 0, the one farmWithPlotAndDecoration plants.
int cropTime() {
  return DataNongSan::mmmGet()->data[0].time;
}

// One way to spoil a sound farm. breakIt should violate a single rule and keep related values
// consistent, or the check may report a different reason from the one expected.
struct Broken {
  const char* what;
  std::function<void(GameHarness&)> breakIt;
  std::string reason;  // a part of the reason the check gives
};

class BrokenFarm : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFarm, IsFlaggedWithItsReason) {
  GameHarness g;
  farmWithPlotAndDecoration(g);
  // Without this a fault already present in the prepared farm could be mistaken for the one about
  // to be made.
  ASSERT_EQ(g.query("check"), "ok") << "the farm before it is broken";
  GetParam().breakIt(g);
  g.frames(1);  // the profile is saved at the end of the frame, as in play
  std::string line = g.query("check");
  // rfind with position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(line.rfind("FAIL ", 0), 0u) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

// The numbers in the reasons follow from the prepared farm. In the first entry succhua stays at 5
// while setting slnongsan1 to 4 lifts the sum of the counters from 5 to 9.
const Broken kBroken[] = {
    {"a stock counter off", [](GameHarness& g) { g.prefs().setInt("slnongsan1", 4); },
     "succhua 5 but the stock counters add up to 9"},
    {"a negative coin",
     [](GameHarness&) {
       // The change goes through the player in play and not the stored text, so the profile saved
       // at the end of the frame agrees with it and only the negative amount is wrong.
       PlayerInfo* player = GameData::mPlayer();
       player->mmmItemSet(Items::Coin, 0);
       player->mmmItemAdd(Items::Coin, -5);
     },
     "Coin is -5"},
    {"a negative stock counter",
     [](GameHarness& g) {
       g.prefs().setInt("slnongsan0", -2);
       // The total follows the counter down to -2, which keeps the sum rule satisfied and leaves
       // the negative value as the reason.
       g.prefs().setInt("succhua", -2);
     },
     "slnongsan0 is -2"},
    {"an object off the grid",
     [](GameHarness& g) { moveWithKeys(g, kDeco, Manager::instance->NodeToLocalPos(-3, 30)); },
     "trangtri00 is off the grid at (-3,30)"},
    {"two objects overlapping",
     [](GameHarness& g) { moveWithKeys(g, kDeco, Manager::instance->NodeToLocalPos(31, 30)); },
     "overlap at (31,30)"},
    {"an object away from its keys",
     [](GameHarness& g) {
       // Only the key moves, by 2, while the object stays where it is.
       g.prefs().setFloat(std::string("x") + kDeco, g.prefs().getFloat(std::string("x") + kDeco) + 2);
     },
     "trangtri00 stands away from its x and y keys"},
    {"a store key naming a missing object",
     [](GameHarness& g) {
       // The counter is raised to 2 so that number 1 lies within it; otherwise the key would be at
       // fault for exceeding the counter and not for lacking an object.
       g.prefs().setInt("slcongtrinh0", 2);
       g.prefs().setFloat("xcongtrinh01", 1);
       g.prefs().setFloat("ycongtrinh01", 1);
     },
     "key xcongtrinh01 names no object"},
    {"an object beyond its counter", [](GameHarness& g) { g.prefs().setInt("sltrangtri0", 0); },
     "trangtri00 has keys beyond its counter"},
    {"an object without its position keys",
     [](GameHarness& g) { g.prefs().deleteKey(std::string("x") + kDeco); },
     "trangtri00 stands without x and y keys"},
    {"an object turned against its keys",
     [](GameHarness& g) { g.prefs().setInt(std::string("quay") + kDeco, 2); },
     "trangtri00 is turned against its quay key"},
    {"a crop growing without its keys",
     [](GameHarness& g) { g.prefs().deleteKey(std::string("timeodat") + kPlot); },
     "congtrinh00: a crop planted without keys"},
    {"a stored timer above its full time",
     [](GameHarness& g) {
       // Makes sure the time stored next really exceeds the crop's full time, should the crop data
       // change.
       ASSERT_LT(cropTime(), 100000);
       g.prefs().setInt(std::string("timeodat") + kPlot, 100000);
     },
     "congtrinh00 timeodat 100000 s of "},
    {"a factory queue beyond its cells",
     [](GameHarness& g) { g.prefs().setInt(std::string("dangsanxuat") + kMill, 3); },
     "congtrinh20: 3 queued in 1 cells"},
    {"an order wait above its six minutes", [](GameHarness& g) { g.prefs().setInt("timedh0", 1000); },
     "timedh0 1000 s of 360"},
    {"the land counter off the parcels opened", [](GameHarness& g) { g.prefs().setInt("mothemdat", 5); },
     "mothemdat 5 with 6 parcels open or opening"},
    {"the stored profile another than the one in play",
     [](GameHarness& g) {
       // Works on a copy: the store receives a profile with 500 more dollars while the player in
       // play keeps the old amount.
       PlayerInfo stored = *GameData::mPlayer();
       stored.mmmItemAdd(Items::Usd, 500);
       g.prefs().setString(GameData::mIns->USER_ID(), stored.toJson().dump());
     },
     "differs from the one in play"},
    {"an unreadable stored profile",
     [](GameHarness& g) { g.prefs().setString(GameData::mIns->backupKey(), "{"); }, ".backup cannot be read"},
    {"the land keys behind the level", [](GameHarness& g) { g.prefs().setInt("mothemdatmax", 3); },
     "mothemdatmax 3 at level 1"},
};

INSTANTIATE_TEST_SUITE_P(Farms, BrokenFarm, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the spaces are dropped: "a negative coin" becomes
                           // anegativecoin. Descriptions must still differ after that, because the
                           // names have to be unique.
                           std::string name;
                           for (char c : std::string(info.param.what))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(FarmInvariants, ANewFarmIsSoundInTheLoadingSceneAndOnTheFarm) {
  GameHarness g;
  g.frames(1);
  EXPECT_EQ(g.query("check"), "ok") << "loading";
  test::untilFarm(g);
  g.frames(1);
  EXPECT_EQ(g.query("check"), "ok") << "farm";
}

// A decoration bought in play has no level key (it is never upgraded); a building without one is
// at fault.
TEST(FarmInvariants, OnlyADecorationMayLackALevel) {
  struct Case {
    const char* object;
    bool sound;
  } cases[] = {{kDeco, true}, {kPlot, false}, {kMill, false}};
  for (const Case& c : cases) {
    // Each case gets its own game, so a level key deleted for one object cannot affect the next.
    GameHarness g;
    farmWithPlotAndDecoration(g);
    g.prefs().deleteKey(std::string("lv") + c.object);
    g.frames(1);
    std::string line = g.query("check");
    if (c.sound)
      EXPECT_EQ(line, "ok") << c.object;
    else
      EXPECT_NE(line.find(std::string(c.object) + " has no level"), std::string::npos) << line;
  }
}

TEST(FarmInvariants, EachRuleReportsOnlyItsOwnFault) {
  GameHarness g;
  farmWithPlotAndDecoration(g);
  // The same fault as the first entry of kBroken, but here the rules are called one by one to show
  // that the others stay silent.
  g.prefs().setInt("slnongsan1", 4);
  g.frames(1);
  EXPECT_EQ(invariants::stockAddsUp(g.prefs()).size(), 1u);
  EXPECT_TRUE(invariants::nothingNegative(*GameData::mPlayer(), g.prefs()).empty());
  EXPECT_TRUE(invariants::objectsOnGrid(g.scene()).empty());
  EXPECT_TRUE(invariants::noOverlaps(g.scene()).empty());
  EXPECT_TRUE(invariants::keysMatchObjects(g.scene(), g.prefs()).empty());
  EXPECT_TRUE(invariants::timersWithinFull(g.scene()).empty());
  EXPECT_TRUE(invariants::profileMatchesStore(*GameData::mIns, g.prefs()).empty());
}

// The tutorial builds, plants, harvests, feeds, produces and ships: the farm is sound after every
// hand the player follows, at its end and after a restart.
class SoundTutorial : public test::TutorialGame {
 public:
  SoundTutorial() : TutorialGame(install) {}
};

TEST_F(SoundTutorial, TheFarmStaysSoundThroughTheWholeTutorialAndAfterARestart) {
  std::vector<std::string> faults;
  // Step 0 means the tutorial is over. The limit of 400 turns ends the loop if the tutorial gets
  // stuck, and the assertion after it then fails.
  for (int turn = 0; turn < 400 && test::tutorialStep() > 0; ++turn) {
    std::string hand = g.query("hand");
    // Between steps there may be no hand to follow, so time is allowed to pass until one appears.
    if (hand.empty()) {
      g.wait(1);
    } else {
      ASSERT_TRUE(test::followHand(g, hand)) << hand;
      g.wait(0.5);
    }
    // Faults are collected with their step and hand instead of stopping at the first, so one run
    // shows where the farm became unsound and whether it recovered.
    if (std::string line = g.query("check"); line != "ok")
      faults.push_back("step " + std::to_string(test::tutorialStep()) + " after " + hand + ": " + line);
  }
  ASSERT_EQ(test::tutorialStep(), 0) << "the tutorial did not end";
  for (const std::string& f : faults) ADD_FAILURE() << f;
  // The restart rebuilds the farm from what was stored, so this last check covers the saved state
  // as well as the one played.
  g.restart(30);
  test::untilFarm(g);
  g.frames(2);
  EXPECT_EQ(g.query("check"), "ok") << "after the restart";
}

}  // namespace
}  // namespace game
