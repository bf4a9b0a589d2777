// The build shop in a returning player's farm, and the steps its tests share: opening it, clicking
// through it, reading its texts and the notices the player was shown. ShopTable swaps the building
// rows for a made-up table whose rows are built by a made-up kind, so the checks do not hang on the
// authored catalogue or on which building classes exist.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/BuildInstall.h"
#include "game/build/DialogShop.h"
#include "game/build/ShopBuildRows.h"
#include "game/build/ShopInstall.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/crops/Odat.h"
#include "game/game.h"
#include "game/world/DialogMove.h"
#include "game/world/FarmScene.h"
#include "game/world/Manager.h"
#include "game/world/Placeable.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/Templates.h"
#include "game/world/WorldInstall.h"
#include "support/game_harness.h"

namespace game::test {

// The game with the farm world, the placeable dialogs, the crop plot and the shop.
inline void installShopGame(eng::Engine& engine) {
  install(engine);
  installWorld(engine);
  installBuild(engine);
  installShop(engine);
  registerTemplate(Odat::kKind, Odat::mmmMake);
  engine.scene().registerBuilder(kFarmScene, buildFarmScene);
}

inline PlayerInfo& player() {
  return *GameData::mPlayer();
}
inline int amount(Items kind) {
  return player().mmmItemGetAmount(kind);
}

class ShopFarm : public ::testing::Test {
 protected:
  explicit ShopFarm(eng::Driver::Install install = installShopGame, const char* region = "US")
      : g(std::move(install), region) {}

  void SetUp() override {
    untilFarm(g);
    g.restart(1);  // a returning player: the tutorial is over
    untilFarm(g);
    g.frames(1);
    ASSERT_NE(DialogShop::instance, nullptr);
    player().mmmItemSet(Items::Usd, 1000);
    player().mmmItemSet(Items::Coin, 50);
    player().mmmItemSet(Items::Congnhan, 10);
    player().mmmItemSet(Items::Level, 3);
    std::function<void(const std::string&)> shown = GameData::mIns->mNoticeCanvas;
    GameData::mIns->mNoticeCanvas = [this, shown](const std::string& text) {
      notices.push_back(text);
      if (shown) shown(text);
    };
  }

  void open() {
    g.click("btnShop");
    ASSERT_EQ(g.query("visible DialogShop/Panel"), "1");
  }
  bool shopOpen() { return g.query("visible DialogShop/Panel") == "1"; }
  eng::Node* find(const std::string& name) { return g.scene().find(name); }
  Placeable* placeable(const std::string& name) {
    eng::Node* node = find(name);
    return node ? node->getComponent<Placeable>() : nullptr;
  }
  std::string lastNotice() { return notices.empty() ? "" : notices.back(); }
  // Moves the camera over the free block of 3 x 3 cells nearest to it, so a purchase can be placed.
  void lookAtFreeGround() {
    Manager& grid = *Manager::instance;
    eng::Node* camera = g.engine().mainCamera()->node();
    eng::Vec3 from = camera->position(), best = from;
    float bestDistance = -1;
    for (int i = 0; i + 2 < grid.sizeX; ++i)
      for (int j = 0; j + 2 < grid.sizeZ; ++j) {
        if (!blockFree(grid, i, j)) continue;
        eng::Vec2 local = grid.NodeToCenterLocalPos(i + 1, j + 1);
        eng::Vec3 at = grid.node()->localToWorld({local.x, local.y, 0});
        float d = (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = at;
      }
    ASSERT_GE(bestDistance, 0) << "no free ground on the farm";
    camera->setPosition({best.x, best.y, from.z});
  }
  static bool blockFree(const Manager& grid, int i, int j) {
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        if (grid.isOccupied({i + a, j + b})) return false;
    return true;
  }

  GameHarness g;
  std::vector<std::string> notices;
};

// A building of a made-up table row, with that row's prices.
class ShopBox final : public Placeable {
 public:
  explicit ShopBox(int row);

  template <int Row>
  static eng::Node* make(eng::Scene& scene, eng::Node* parent, const std::string& name) {
    PlaceableLook look;
    look.art = "emoji:🏭";
    return makePlaceable<ShopBox>(scene, parent, name, look, Row)->node();
  }

 protected:
  CatalogueRow row() const override;
};

// The made-up building table: 0 a plot-like row, 1 a house that gives workers, 2 a row above the
// player's level 3, 3 a row whose kind has no class.
inline const std::array<ShopRow, 4>& testRows() {
  static const std::array<ShopRow, 4> rows{{
      {"Crop field", 1, 10, 50, 3, 1, "emoji:🟫", "ShopBox0", {"emoji:🌽", "emoji:🥕", "emoji:🍅"}, false},
      {"Simple house", 1, 30, 150, 8, 0, "emoji:🏠", "ShopBox1", {}, true},
      {"Silo", 5, 90, 600, 25, 2, "emoji:🛢", "ShopBox2", {"emoji:🌾"}, false},
      {"Cake oven", 1, 600, 2500, 60, 3, "emoji:🎂", "NoSuchKind", {"emoji:🎂"}, false},
  }};
  return rows;
}

inline ShopBox::ShopBox(int row) {
  idcongtrinh = row;
}

inline Placeable::CatalogueRow ShopBox::row() const {
  const ShopRow& r = testRows()[size_t(idcongtrinh)];
  return {r.timexay, r.giamuausd, r.giamuacoin, r.congnhan, r.iconshop};
}

inline void useTestRows() {
  ShopBuildRows::mmmRegister(
      ItemBuild::Loai::Congtrinh, [] { return int(testRows().size()); },
      [](int id) { return testRows()[size_t(id)]; });
  registerTemplate("ShopBox0", ShopBox::make<0>);
  registerTemplate("ShopBox1", ShopBox::make<1>);
  registerTemplate("ShopBox2", ShopBox::make<2>);
}

class ShopTable : public ShopFarm {
 protected:
  ShopTable()
      : ShopFarm([](eng::Engine& engine) {
          installShopGame(engine);
          useTestRows();
        }) {}

  // The real building rows for whoever runs next in this process.
  void TearDown() override { installShop(g.engine()); }
};

}  // namespace game::test
