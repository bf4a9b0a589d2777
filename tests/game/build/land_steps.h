// The farm with its land, and the steps the land tests share: a returning player's farm, parcels
// by name, taps on them, the notices shown, and the dialog's texts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/BuildInstall.h"
#include "game/build/DialogMoROng.h"
#include "game/build/LandInstall.h"
#include "game/build/MoThemODat.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/game.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/FarmScene.h"
#include "game/world/Manager.h"
#include "game/world/WorldInstall.h"
#include "support/game_harness.h"

namespace game::test {

// The game with the farm world, the construction dialogs (the timer bubble) and the land.
inline void installLandGame(eng::Engine& engine) {
  install(engine);
  installWorld(engine);
  installBuild(engine);
  installLand(engine);
  engine.scene().registerBuilder(kFarmScene, buildFarmScene);
}

// Parcels of the authored land the tests lean on.
inline constexpr const char* kFirstParcel = "modat2_1";  // next to the start land, the tutorial's
inline constexpr const char* kStartParcel = "modat1_1";  // open from the start
inline constexpr const char* kFarParcel = "modat5_5";    // no open land near it

class LandFarm : public ::testing::Test {
 protected:
  LandFarm() : g(installLandGame, "US") {}

  void SetUp() override {
    untilFarm(g);
    g.restart(1);  // a returning player: the tutorial is over
    untilFarm(g);
    g.frames(1);
    catchNotices();
  }

  void catchNotices() {
    std::function<void(const std::string&)> shown = GameData::mIns->mNoticeCanvas;
    GameData::mIns->mNoticeCanvas = [this, shown](const std::string& text) {
      notices.push_back(text);
      if (shown) shown(text);
    };
  }

  PlayerInfo& player() { return *GameData::mPlayer(); }
  int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  eng::Prefs& prefs() { return g.prefs(); }
  Manager& grid() { return *Manager::instance; }
  MoThemODat* parcel(const std::string& name) {
    eng::Node* node = g.scene().find(name);
    return node ? node->getComponent<MoThemODat>() : nullptr;
  }
  bool shown(const std::string& path) { return g.query("visible " + path) == "1"; }
  std::string lastNotice() { return notices.empty() ? "" : notices.back(); }

  // Looks at a parcel, as a player would before touching it.
  void lookAt(const std::string& name) {
    eng::Vec3 at = g.scene().find(name)->child(1)->position();
    eng::Node* camera = g.engine().mainCamera()->node();
    camera->setPosition({at.x, at.y, camera->position().z});
    g.frames(1);
  }
  void tap(const std::string& name) {
    lookAt(name);
    ASSERT_TRUE(g.run("tap " + name)) << g.takeErrors();
  }
  // Opens the dialog for a parcel and pays in dollars.
  void buyWithDollars(const std::string& name) {
    tap(name);
    ASSERT_TRUE(shown("DialogMoROng/dialog")) << name << " did not open the dialog";
    g.click("DialogMoROng/dialog/btnUSD");
  }
  // Whether every cell of a parcel's footprint is taken.
  bool cellsTaken(const MoThemODat& p, bool taken) {
    Cell corner = grid().FindNodeInMaps(p.node()->position());
    for (int i = 0; i < p.sizeX; ++i)
      for (int j = 0; j < p.sizeZ; ++j)
        if (grid().isOccupied({corner.x + i, corner.z + j}) != taken) return false;
    return true;
  }

  GameHarness g;
  std::vector<std::string> notices;
};

inline std::string tr(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

}  // namespace game::test
