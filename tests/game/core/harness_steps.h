// Steps the game tests share on top of the GameHarness.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/PlayerInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"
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

inline void untilFarm(GameHarness& g) {
  ASSERT_GT(framesUntilFarm(g), 0) << "the farm scene never loaded";
}

// Ends the tutorial as its skip button does (hand, bubble and camera lock gone), or just clears the
// step where no tutorial runs.
inline void endTutorial() {
  if (Tutorial::mIns)
    Tutorial::mIns->mmmStop();
  else if (PlayerInfo* player = GameData::mPlayer())
    player->mmmItemSet(Items::HuongDan, 0);
}

// A returning player's farm: the game closed once and opened again, the tutorial over, a second on.
inline void untilSettledFarm(GameHarness& g) {
  untilFarm(g);
  g.restart(1);
  untilFarm(g);
  endTutorial();
  g.wait(1);
}

// Moves the camera over the free block of cells x cells nearest to it, so a purchase made at the
// camera can be placed there.
inline void lookAtFreeGround(GameHarness& g, int cells) {
  Manager& grid = *Manager::instance;
  eng::Node* camera = g.engine().mainCamera()->node();
  eng::Vec3 from = camera->position(), best = from;
  float bestDistance = -1;
  for (int i = 0; i + cells <= grid.sizeX; ++i)
    for (int j = 0; j + cells <= grid.sizeZ; ++j) {
      bool free = true;
      for (int a = 0; a < cells && free; ++a)
        for (int b = 0; b < cells && free; ++b) free = !grid.isOccupied({i + a, j + b});
      if (!free) continue;
      eng::Vec2 local = grid.NodeToLocalPos(i, j) +
                        (grid.NodeToLocalPos(i + cells, j + cells) - grid.NodeToLocalPos(i, j)) * 0.5f;
      eng::Vec3 at = grid.node()->localToWorld({local.x, local.y, 0});
      float d = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = at;
    }
  ASSERT_GE(bestDistance, 0) << "no free ground on the farm";
  camera->setPosition({best.x, best.y, from.z});
}

// The world point of the bottom corner of cell (i, j).
inline eng::Vec3 cellCorner(int i, int j) {
  const Manager& grid = *Manager::instance;
  eng::Vec2 local = grid.NodeToLocalPos(i, j);
  return grid.node()->localToWorld({local.x, local.y, 0});
}

// The keys a confirmed, built object leaves behind, standing on cell (i, j), at a level and its
// upgrade count.
inline void savePlaced(eng::Prefs& prefs, const std::string& name, int i, int j, int level = 1,
                       int upgrades = 1) {
  eng::Vec3 corner = cellCorner(i, j);
  prefs.setFloat("x" + name, corner.x);
  prefs.setFloat("y" + name, corner.y);
  prefs.setInt("quay" + name, 1);
  prefs.setInt("lv" + name, level);
  prefs.setInt("lvupgrade" + name, upgrades);
}

// The texts of the notices on show now.
inline std::vector<std::string> noticesShown(GameHarness& g) {
  std::vector<std::string> texts;
  g.scene().visit(
      [&texts](eng::Node& n) {
        if (n.name() != "thongBao" || n.destroyPending()) return;
        if (auto* text = n.getComponentInChildren<eng::Text>(true)) texts.push_back(text->text());
      },
      true);
  return texts;
}

// How many notices on show now read the key's translation.
inline int noticeCount(GameHarness& g, const std::string& key) {
  int n = 0;
  for (const std::string& text : noticesShown(g)) n += text == QVRLanguage::mmmTranslation(key);
  return n;
}

inline std::string deviceId(GameHarness& g) {
  return g.engine().device().uniqueId();
}

// The profile as stored in the settings store under the device id.
inline PlayerInfo storedProfile(GameHarness& g) {
  return PlayerInfo::fromJson(g.prefs().getString(deviceId(g)));
}

}  // namespace game::test
