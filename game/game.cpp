#include "game/game.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/Catalogues.h"
#include "game/core/FarmSeeding.h"
#include "game/core/GameData.h"
#include "game/core/LoadScenes.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/services/NotificationsManager.h"
#include "game/services/QVRFireBase.h"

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

// The farm world arrives with its own subsystem; until then the farm is its camera and its keys.
void buildBareFarmScene(eng::Scene& scene) {
  createProcessObjects(scene);
  eng::Node* cameraNode = scene.createNode("Main Camera");
  scene.engine().setMainCamera(cameraNode->addComponent<eng::Camera>());
  addObject<FarmSeeding>(scene, "FarmSeeding");
}

// "item KIND": the profile's amount of that kind.
std::string itemQuery(const std::vector<std::string>& args) {
  std::optional<Items> kind = args.empty() ? std::nullopt : itemFromName(args[0]);
  if (!kind) return "error: no item kind " + (args.empty() ? std::string() : args[0]);
  PlayerInfo* player = GameData::mPlayer();
  return std::to_string(player ? player->mmmItemGetAmount(*kind) : 0);
}

}  // namespace

void createProcessObjects(eng::Scene& scene) {
  addObject<Catalogues>(scene, "Catalogues");
  addObject<GameData>(scene, "GameData", std::make_shared<const ItemAssets>(ItemAssets::standard()));
  addObject<QVRSystem>(scene, "QVRSystem");
  addObject<QVRLanguage>(scene, "QVRLanguage");
  addObject<QVRFireBase>(scene, "QVRFireBase");
  addObject<NotificationsManager>(scene, "NotificationsManager");
}

void install(eng::Engine& engine) {
  engine.scene().registerBuilder(kLoadingScene, buildLoadingScene);
  engine.scene().registerBuilder(kFarmScene, buildBareFarmScene);
  // Before the settings commit, so profile and farm keys of a frame land in one transaction.
  engine.addEndOfFrame([] {
    if (GameData::mIns) GameData::mIns->mmmSaveWhenChanged();
  });
  engine.addQuery("item", itemQuery);
}

}  // namespace game
