// A returning player past the tutorial, at level 3, where the daily and online buttons show.
#pragma once

#include <gtest/gtest.h>

#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "support/game_harness.h"

namespace game::test {

class RewardsFarm : public ::testing::Test {
 protected:
  // A player who finished the tutorial at level 3 comes back the same day.
  void SetUp() override {
    untilFarm(g);
    endTutorial();
    player().mmmItemSet(Items::Level, 3);
    g.restart(1);
    ready();
  }
  // The farm up again after a start.
  void ready() {
    untilFarm(g);
    g.wait(2);  // the clock starts and the calendar may open itself
  }
  void nextDay() {
    g.restart(86400);
    ready();
  }
  PlayerInfo& player() { return *GameData::mPlayer(); }
  int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  void click(const std::string& path) {
    ASSERT_TRUE(g.run("click " + path)) << g.takeErrors();
    g.frames(2);
  }

  GameHarness g;
};

}  // namespace game::test
