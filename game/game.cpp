#include "game/game.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ads/AdsInstall.h"
#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"
#include "game/build/BuildInstall.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/DataTrangTri.h"
#include "game/build/LandInstall.h"
#include "game/build/ShopInstall.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/LoadScenes.h"
#include "game/core/Names.h"
#include "game/core/QVRSystem.h"
#include "game/core/StoreNotice.h"
#include "game/core/Strings.h"
#include "game/crops/CropsInstall.h"
#include "game/crops/DataNongSan.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/FactoriesInstall.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/livestock/LivestockInstall.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/SettingsInstall.h"
#include "game/missions/DataMission.h"
#include "game/missions/MissionsInstall.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orchards/OrchardsInstall.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/OrdersInstall.h"
#include "game/rewards/RewardsInstall.h"
#include "game/services/NotificationsManager.h"
#include "game/services/QVRFireBase.h"
#include "game/storage/StorageInstall.h"
#include "game/world/FarmScene.h"
#include "game/world/TutorialInstall.h"
#include "game/world/WorldInstall.h"

namespace game {

namespace {

constexpr int kLoadingScene = 0;
constexpr int kFarmScene = 1;

template <class T, class... A>
void addObject(eng::Scene& scene, const char* name, A&&... args) {
  scene.createNode(name)->addComponent<T>(std::forward<A>(args)...);
}

void buildLoadingScene(eng::Scene& scene) {
  createProcessObjects(scene);
  LoadScenes::mmmBuildScene(scene);
}

// "item KIND": the profile's amount of that kind.
std::string itemQuery(const std::vector<std::string>& args) {
  std::optional<Items> kind = args.empty() ? std::nullopt : itemFromName(args[0]);
  if (!kind) return "error: no item kind " + (args.empty() ? std::string() : args[0]);
  PlayerInfo* player = GameData::mPlayer();
  return std::to_string(player ? player->mmmItemGetAmount(*kind) : 0);
}

// Crops, factory goods, livestock and orchards before buildings, whose recipes are checked against
// them, every goods table before the orders, whose requests are, and the missions last, whose
// targets are. A table already loaded by an earlier scene of this run is kept.
void loadCatalogues(eng::Scene& scene) {
  bool buildingsKept = DataCongTrinh::mmmGet() != nullptr;
  for (auto load : {&DataNongSan::load, &DataSanPhamNhaMay::load, &DataVatNuoi::load, &DataCayLauNam::load,
                    &DataCongTrinh::load, &DataTrangTri::load, &DataDonHang::load, &DataMission::load})
    if (std::optional<eng::DataError> error = load(scene.engine().assets(), *Catalogues::mIns)) {
      scene.engine().refuseToStart(error->message());
      return;
    }
  if (std::optional<eng::DataError> error = checkLivestockRigs(scene.engine().anim())) {
    scene.engine().refuseToStart(error->message());
    return;
  }
  // Recipes are checked once every catalogue of a new read is in, whatever order they came in.
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  if (!buildings || buildingsKept) return;
  if (std::optional<eng::DataError> error = buildings->checkIngredients(*Catalogues::mIns))
    scene.engine().refuseToStart(error->message());
}

}  // namespace

void createProcessObjects(eng::Scene& scene) {
  addObject<Catalogues>(scene, "Catalogues");
  loadCatalogues(scene);
  addObject<GameData>(scene, "GameData", std::make_shared<const ItemAssets>(ItemAssets::standard()));
  addObject<QVRSystem>(scene, names::kQVRSystem);
  addObject<QVRLanguage>(scene, names::kQVRLanguage);
  StoreNotice::create(scene);
  addObject<QVRAdsManager>(scene, names::kQVRAdsManager);
  addObject<QVRAdmob>(scene, names::kQVRAdmob);
  addObject<QVRFireBase>(scene, names::kQVRFireBase);
  addObject<NotificationsManager>(scene, "NotificationsManager");
}

std::string startMessage(eng::Engine& engine, const std::string& key) {
  return QVRLanguage::translateBeforeStart(engine.assets(), lowerCase(engine.device().region()), key);
}

void install(eng::Engine& engine) {
  engine.scene().registerBuilder(kLoadingScene, buildLoadingScene);
  engine.scene().registerBuilder(kFarmScene, buildFarmScene);
  // Before the settings commit, so profile and farm keys of a frame land in one transaction.
  engine.addEndOfFrame([] {
    if (GameData::mIns) GameData::mIns->mmmSaveWhenChanged();
  });
  engine.addQuery("item", itemQuery);
  // Escape, or the phone's back button, asks whether to quit.
  engine.setBackHandler([&engine] { engine.scene().send(names::kBtnSetting, "modialogThoat"); });
  installWorld(engine);
  installLand(engine);
  installSettings(engine);
  installBuild(engine);
  installShop(engine);
  installStorage(engine);
  installFactories(engine);
  installCrops(engine);
  installOrders(engine);
  installFactories(engine);
  installLivestock(engine);
  installMissions(engine);
  installOrchards(engine);
  installTutorial(engine);
  installAds(engine);
  installRewards(engine);
}

}  // namespace game
