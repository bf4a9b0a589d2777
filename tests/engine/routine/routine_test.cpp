/*
 * Drives coroutine routines frame by frame at a fixed sixtieth of a second and counts how far they
 * got. A small behaviour supplies the routines and bumps counters between waits; the fixture owns
 * the scene and clock that resume them. The tests cover timing, pausing, and the ways a routine
 * ends early.
 */
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene_frames.h"

namespace eng {
namespace {

class Ticker : public Behaviour {
 public:
  int ticks = 0;
  int steps = 0;
  // Counts after the wait, so a tick means a full second has passed. The loop has no end of its
  // own and runs until it is stopped.
  Routine everySecond() {
    for (;;) {
      co_await wait(1.0f);
      ++ticks;
    }
  }
  Routine realtimeOnce(float seconds) {
    co_await waitRealtime(seconds);
    ++ticks;
  }
  Routine frames() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
  Routine stopsItself() {
    ++steps;
    co_await nextFrame();
    stopAllRoutines();
    ++steps;  // the frame ends its step, then is gone
    co_await nextFrame();
    ++steps;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // A time scale of 0 freezes game time while real time still advances.
  void runFrames(int n, float timeScale = 1) {
    for (int i = 0; i < n; ++i) test::stepFrame(scene, t, 1.f / 60, timeScale);
  }
  Scene scene;
  Time t;
  // Must stay below the scene, which its initialiser uses.
  Ticker* ticker = scene.createNode("ticker")->addComponent<Ticker>();
};

TEST_F(RoutineTest, OneSecondWaitsDoNotSlipAFrameOverAMinute) {
  ticker->startRoutine(ticker->everySecond());
  runFrames(59);
  EXPECT_EQ(ticker->ticks, 0);
  runFrames(1);
  EXPECT_EQ(ticker->ticks, 1);
  // 60 * 59 more frames make 3600 in all. If each wait ended a frame late, the count would fall
  // short of 60.
  runFrames(60 * 59);
  EXPECT_EQ(ticker->ticks, 60);
}

TEST_F(RoutineTest, GameWaitsStopWithTimeScaleZeroAndRealtimeWaitsDoNot) {
  ticker->startRoutine(ticker->everySecond());
  ticker->startRoutine(ticker->realtimeOnce(0.5f));
  // Two real seconds, well past the half-second realtime wait.
  runFrames(120, 0);
  EXPECT_EQ(ticker->ticks, 1);  // only the realtime one
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndStartRunsToTheFirstWait) {
  ticker->startRoutine(ticker->frames());
  EXPECT_EQ(ticker->steps, 1);
  runFrames(3);
  EXPECT_EQ(ticker->steps, 4);
}

TEST_F(RoutineTest, StoppedByHandleIsNeverResumed) {
  RoutineHandle h = ticker->startRoutine(ticker->everySecond());
  runFrames(60);
  EXPECT_TRUE(ticker->routineRunning(h));
  ticker->stopRoutine(h);
  // Stopping also clears the caller's handle.
  EXPECT_FALSE(h);
  runFrames(180);
  EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  ticker->startRoutine(ticker->everySecond());
  ticker->node()->setActive(false);
  runFrames(120);
  // Reactivating must not revive the stopped routine: two more seconds still leave no tick.
  ticker->node()->setActive(true);
  runFrames(120);
  EXPECT_EQ(ticker->ticks, 0);

  ticker->startRoutine(ticker->everySecond());
  ticker->node()->destroy();
  runFrames(1);
  EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesItsStepAndEnds) {
  ticker->startRoutine(ticker->stopsItself());
  runFrames(5);
  // One step at the start and one after the first resume; the third is never reached.
  EXPECT_EQ(ticker->steps, 2);
  EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, AnInactiveBehaviourCannotStartRoutines) {
  ticker->node()->setActive(false);
  // The routine object is made, but its body must not run even to the first wait.
  EXPECT_FALSE(ticker->startRoutine(ticker->frames()));
  EXPECT_EQ(ticker->steps, 0);
}

}  // namespace
}  // namespace eng
