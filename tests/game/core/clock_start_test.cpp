/*
 * Checks the game clock in QVRSystem: how it starts from a stored base, ticks with play, ignores
 * time in the background and resets with the engine. Its state is static and gets its start value
 * in the first frame, so a value read earlier is still the reset one, such as day -1. The last
 * case covers the helpers that remove child nodes and replace a running routine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/core/harness_steps.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts the frames its routines have seen.
class Counter final : public eng::Behaviour {
 public:
  // Shared by all routines of one owner, so two running at once would add 2 per frame.
  int steps = 0;
  eng::Routine count() {
    for (;;) {
      co_await eng::nextFrame();
      ++steps;
    }
  }
};

TEST(QVRSystemClock, FirstRunStoresTheStartInstantInMilliseconds) {
  GameHarness g;
  EXPECT_EQ(QVRSystem::mDayGet, -1);
  g.frames(1);
  double start = g.clock().utcNow();  // the clock start-up reads the time in its first frame
  EXPECT_DOUBLE_EQ(QVRSystem::mTimeSystem, start * 1000.0);
  EXPECT_DOUBLE_EQ(GameData::mPlayer()->mTimeSystem, QVRSystem::mTimeSystem);
  EXPECT_EQ(QVRSystem::mDayGet, g.clock().localNow().day);
}

TEST(QVRSystemClock, StoredBaseContinuesTheClock) {
  struct Case {
    const char* what;
    double baseAgo;     // seconds before now that the base denotes; < 0: the base is 100
    double unitFactor;  // 1000 for a base in milliseconds, 1 for seconds
  } cases[] = {
      {"13 digits: milliseconds", 1000, 1000},
      {"10 digits: seconds", 1000, 1},
      {"100 or less is absent", -1, 1},
  };
  for (const Case& c : cases) {
    GameHarness g;
    // Start-up reads the time during the first frame, one frame later than the clock shows here.
    double now = g.clock().utcNow() + kFrame;
    // A negative baseAgo picks 100, the largest base still treated as absent. Otherwise the base
    // is a whole second about 1000 s back, times 1000 for the milliseconds case.
    double base = c.baseAgo < 0 ? 100 : std::floor(now - c.baseAgo) * c.unitFactor;
    GameData::mPlayer()->mTimeSystem = base;
    g.frames(1);
    if (c.baseAgo < 0) {
      EXPECT_DOUBLE_EQ(QVRSystem::mTimeSystem, now * 1000) << c.what;
      EXPECT_DOUBLE_EQ(GameData::mPlayer()->mTimeSystem, now * 1000) << c.what;
    } else {
      // Elapsed time is added in seconds whatever the unit of the base, so a millisecond base from
      // 1000 s ago grows by about 1000 and not by 1000000.
      EXPECT_NEAR(QVRSystem::mTimeSystem, base + (now - base / c.unitFactor), 1e-3) << c.what;
      EXPECT_EQ(GameData::mPlayer()->mTimeSystem, base) << c.what << ": the base never changes";
    }
  }
}

TEST(QVRSystemClock, TicksOncePerSecondOfPlayAndCallsTheList) {
  GameHarness g;
  g.frames(1);
  double start = QVRSystem::mTimeSystem;
  int ticks = 0;
  // The address of `ticks` is the key under which the callback is removed below.
  QVRSystem::mmmUpdate1SAdd(&ticks, [&] { ++ticks; });
  g.wait(10);
  // The tenth tick may fall just past the end of the wait, so 9 is accepted too.
  EXPECT_GE(ticks, 9);
  EXPECT_LE(ticks, 10);
  EXPECT_DOUBLE_EQ(QVRSystem::mTimeSystem - start, ticks);
  QVRSystem::mmmUpdate1SRemove(&ticks);
  int counted = ticks;
  g.wait(2);
  EXPECT_EQ(ticks, counted);
}

TEST(QVRSystemClock, TimeInTheBackgroundDoesNotCount) {
  GameHarness g;
  g.wait(2);
  double before = QVRSystem::mTimeSystem;
  g.engine().setFocus(false);
  g.clock().advance(600);
  g.engine().setFocus(true);
  g.frames(1);
  EXPECT_LE(QVRSystem::mTimeSystem - before, 1);
}

TEST(QVRSystemClock, NothingCarriesOverToTheNextEngine) {
  GameHarness g;
  test::untilFarm(g);
  int calls = 0;
  // Registered after the farm has loaded, because loading it fires this event and would raise
  // `calls`.
  QVRSystem::mmmEventEnable(QVRSystem::EVENT_UITEXT, &calls, [&](const eng::Arg&) { ++calls; });
  g.restart(1);
  EXPECT_EQ(QVRSystem::mTimeSystem, 0);
  EXPECT_EQ(QVRSystem::mDayGet, -1);
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
  EXPECT_EQ(calls, 0);
}

TEST(QVRSystemHelpers, RemoveAllChildrenAndRestartRoutine) {
  GameHarness g;
  eng::Node* box = g.scene().createNode("Box");
  for (int i = 0; i < 3; ++i) box->createChild("c" + std::to_string(i));
  QVRSystem::mmmRemoveAllChildFromTranform(box);
  g.frames(1);
  EXPECT_EQ(box->childCount(), 0u);

  auto* owner = box->addComponent<Counter>();
  eng::RoutineHandle handle;
  QVRSystem::mmmCorotineStart(handle, owner->count(), owner);
  QVRSystem::mmmCorotineStart(handle, owner->count(), owner);
  g.frames(3);
  // Two live routines would have counted 6 in three frames.
  EXPECT_EQ(owner->steps, 3) << "the second start replaced the first";
  box->setActive(false);
  eng::RoutineHandle idle;
  QVRSystem::mmmCorotineStart(idle, owner->count(), owner);
  EXPECT_FALSE(idle) << "an inactive owner starts nothing";
}

}  // namespace
}  // namespace game
