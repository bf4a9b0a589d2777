// Steps the barn and warehouse tests share: the game with the world, the build dialogs and the
// storage installed, the barn standing in the farm, and quick ways to stock goods and read the
// warehouse dialog.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/BuildInstall.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/core/harness_steps.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/game.h"
#include "game/storage/Barn.h"
#include "game/storage/DialogKho.h"
#include "game/storage/DialogKhoItem.h"
#include "game/storage/Inventory.h"
#include "game/storage/StorageInstall.h"
#include "game/world/FarmScene.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"
#include "game/world/WorldInstall.h"
#include "support/game_harness.h"

namespace game::test {

// Where the tests stand the barn when the farm scene does not.
inline constexpr int kBarnCellI = 9, kBarnCellJ = 4;

inline void standBarn(eng::Scene& scene) {
  if (scene.find(Barn::kName) || !Manager::instance) return;
  Manager& grid = *Manager::instance;
  eng::Vec2 corner = grid.NodeToLocalPos(kBarnCellI, kBarnCellJ);
  instantiateAt(Barn::kKind, scene, nullptr, Barn::kName, grid.node()->localToWorld({corner.x, corner.y, 0}));
}

// The game's own install plus the farm world, the build dialogs and the storage.
inline void installStorageGame(eng::Engine& engine) {
  install(engine);
  installWorld(engine);
  installBuild(engine);
  installStorage(engine);
  registerFarmPart("test barn", standBarn);
  engine.scene().registerBuilder(kFarmScene, buildFarmScene);
}

class StorageGame : public GameHarness {
 public:
  explicit StorageGame(eng::Driver::Install install = installStorageGame)
      : GameHarness(std::move(install), "US") {}

  PlayerInfo& player() { return *GameData::mPlayer(); }
  int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  int pref(const std::string& key) { return prefs().getInt(key); }
  void store(Loai kind, int id, int n) { Inventory::storeGoods(prefs(), kind, id, n); }
  int count(Loai kind, int id) { return Inventory::goodsCount(prefs(), kind, id); }
  Barn& barn() { return *scene().find(Barn::kName)->getComponent<Barn>(); }
  DialogKho& kho() { return *DialogKho::instance; }
  bool khoOpen() { return query("visible DialogKho/0") == "1"; }
  std::string text(const std::string& path) { return query("text " + path); }
  // The sum of every counter of the goods the catalogues know.
  int stockSum() {
    int sum = 0;
    for (int id = 0; id < Catalogues::mmmRowCount(CatalogueKind::NongSan); ++id)
      sum += count(Loai::nongsan, id);
    for (int id = 0; id < Catalogues::mmmRowCount(CatalogueKind::SanPhamNhaMay); ++id)
      sum += count(Loai::spnhamay, id);
    return sum;
  }
};

}  // namespace game::test
