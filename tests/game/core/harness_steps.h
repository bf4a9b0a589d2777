// Steps the game tests share on top of the GameHarness.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "game/core/GameData.h"
#include "game/core/PlayerInfo.h"
#include "game/world/Tutorial.h"
#include "support/game_harness.h"

namespace game::test {

constexpr int kFarmScene = 1;

// Runs frames until the farm scene is loaded; returns the frames it took (-1 when it never came).
inline int framesUntilFarm(GameHarness& g, int limit = 60 * 10) {
  for (int n = 1; n <= limit; ++n) {
    g.frames(1);
    if (g.scene().currentIndex() == kFarmScene) return n;
  }
  return -1;
}

inline void untilFarm(GameHarness& g) { ASSERT_GT(framesUntilFarm(g), 0) << "the farm scene never loaded"; }

// Ends the tutorial as its skip button does (hand, bubble and camera lock gone), or just clears the
// step where no tutorial runs.
inline void endTutorial() {
  if (Tutorial::mIns) Tutorial::mIns->mmmStop();
  else if (PlayerInfo* player = GameData::mPlayer()) player->mmmItemSet(Items::HuongDan, 0);
}

inline std::string deviceId(GameHarness& g) { return g.engine().device().uniqueId(); }

// The profile as stored in the settings store under the device id.
inline PlayerInfo storedProfile(GameHarness& g) { return PlayerInfo::fromJson(g.prefs().getString(deviceId(g))); }

}  // namespace game::test
