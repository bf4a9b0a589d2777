// Steps the farm-world tests share: the game with the world installed, and quick ways to reach
// the manager and the profile once the farm scene runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/game.h"
#include "game/world/FarmScene.h"
#include "game/world/Manager.h"
#include "game/world/WorldInstall.h"
#include "support/game_harness.h"

namespace game::test {

// The game's own install plus the farm world, whichever of them sets the world up.
inline void installWithWorld(eng::Engine& engine) {
  install(engine);
  installWorld(engine);
  engine.scene().registerBuilder(kFarmScene, buildFarmScene);
}

class WorldGame : public GameHarness {
 public:
  WorldGame() : GameHarness(installWithWorld, "US") {}

  Manager& manager() { return *Manager::instance; }
  PlayerInfo& player() { return *GameData::mPlayer(); }
  int amount(Items kind) { return player().mmmItemGetAmount(kind); }
};

// Counts the calls of one operation reaching its object, with the last argument.
class OpProbe final : public eng::Behaviour {
 public:
  explicit OpProbe(std::string op) : op_(std::move(op)) {}
  int calls = 0;
  eng::Arg last;
  void awake() override {
    registerOperation(op_, [this](const eng::Arg& a) {
      ++calls;
      last = a;
    });
  }

 private:
  std::string op_;
};

// Puts a probe on the named object, made when the scene has none.
inline OpProbe* probe(GameHarness& g, const std::string& object, const std::string& op) {
  eng::Node* node = g.scene().find(object);
  if (!node) node = g.scene().createNode(object);
  return node->addComponent<OpProbe>(op);
}

// A farm whose first start is over: a returning player, tutorial off.
inline void untilReturningFarm(WorldGame& g) {
  untilFarm(g);
  g.restart(1);
  untilFarm(g);
  g.frames(1);
}

}  // namespace game::test
