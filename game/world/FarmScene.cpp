/*
 * Assembles the farm scene in an order where later steps lean on earlier ones. The level dialog
 * comes before the manager, which keeps a pointer to it, and the manager comes before the fixed
 * objects and the ambient life, which ask it where their cells lie. Trees, fixed objects and
 * scenery all stand at depth 0, so draw orders decide what covers what.
 */
#include "game/world/FarmScene.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/touch_camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/Names.h"
#include "game/game.h"
#include "game/world/AmbientLife.h"
#include "game/world/DialogLenLV.h"
#include "game/world/DrawOrder.h"
#include "game/world/FarmLife.h"
#include "game/world/GridOverlay.h"
#include "game/world/GroundLayer.h"
#include "game/world/GroundMap.h"
#include "game/world/Hud.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"
#include "game/world/WorldData.h"
#include "game/world/WorldTemplates.h"

namespace game {

namespace {

// The camera stands off the plane at depth 0 where the farm's objects are placed.
constexpr float kCameraDepth = -10.f;

void buildCamera(eng::Scene& scene, const FarmCamera& spec) {
  eng::Node* node = scene.createNode("Main Camera");
  node->setPosition({spec.position.x, spec.position.y, kCameraDepth});
  auto* camera = node->addComponent<eng::Camera>();
  camera->setOrthographicSize(spec.size);
  camera->setBackground(spec.background);
  auto* touch = node->addComponent<eng::TouchCamera>();
  touch->setSizeRange(spec.minSize, spec.maxSize);
  touch->setBounds(spec.bounds);
  scene.engine().setMainCamera(camera);
}

// Every tree is a sprite standing at its base, so it sorts among the farm's objects, the roads'
// vehicles and the walkers like any of them. It is ordered at once, before the forest's own pass.
void buildForest(eng::Scene& scene, const GroundMap& map) {
  eng::Node* forest = scene.createNode(kForestName);
  for (const Picture& p : map.trees()) {
    eng::Node* tree = forest->createChild("tree");
    tree->setPosition({p.base.x, p.base.y, 0});
    auto* sprite = tree->addComponent<eng::SpriteRenderer>(p.sprite);
    sprite->setSize(p.size);
    sprite->setPivot({0.5f, 0});
    sprite->setFlipX(p.flipX);
    sprite->setColor(p.tint);
    sprite->setSortingOrder(drawOrder(p.base.y));
  }
  forest->addComponent<SetOderRung>();
}

void buildGround(eng::Scene& scene, const FarmData& farm) {
  // The ground layer shares ownership of the map and keeps it alive after this function returns;
  // the forest reads it just while the trees are built.
  auto map = std::make_shared<const GroundMap>(farm.grid, farm.ground);
  scene.createNode("Ground")->addComponent<GroundLayer>(map);
  buildForest(scene, *map);
}

// The manager wakes once its grid, HUD, dialog and overlay are in place.
Manager* buildManager(eng::Scene& scene, const FarmGrid& grid, DialogLenLV* levelDialog) {
  eng::Node* node = scene.createNode(names::kManager);
  // Switched off before the component is added, so the manager does not wake with its fields still
  // unset.
  node->setActive(false);
  auto* manager = node->addComponent<Manager>();
  manager->sizeX = grid.sizeX;
  manager->sizeZ = grid.sizeZ;
  manager->cellSize = grid.cellSize;
  manager->W_H_RATE = grid.W_H_RATE;
  manager->dialogLenLV = levelDialog;
  manager->mangNhanVat = {kVillagerTemplate};
  eng::Node* overlay = node->createChild("Luoi");
  manager->Luoi = overlay->addComponent<GridOverlay>(*manager);
  // The overlay has its own switch, so waking the manager's node below leaves the grid hidden
  // until something turns it on.
  overlay->setActive(false);
  buildHud(scene, *manager);
  node->setActive(true);
  return manager;
}

// A fixed object the player moved comes back where it was saved.
void placeFixedObjects(eng::Scene& scene, const Manager& manager, const std::vector<FixedObject>& objects) {
  eng::Prefs& prefs = scene.engine().prefs();
  for (const FixedObject& o : objects) {
    // A kind without a template is skipped silently, and the rest are still placed.
    if (!hasTemplate(o.kind)) continue;
    eng::Vec2 corner = manager.NodeToLocalPos(o.i, o.j);
    eng::Vec3 at = manager.node()->localToWorld({corner.x, corner.y, 0});
    if (o.position) at = {o.position->x, o.position->y, 0};
    // The x key alone decides whether a saved place exists, so both keys must be written together.
    if (prefs.hasKey("x" + o.name)) at = {prefs.getFloat("x" + o.name), prefs.getFloat("y" + o.name), 0};
    instantiateAt(o.kind, scene, nullptr, o.name, at);
  }
}

}  // namespace

void buildFarmScene(eng::Scene& scene) {
  // Runs before the data is looked up, so these objects exist even when the farm cannot be built.
  createProcessObjects(scene);
  const WorldData* data = WorldData::current();
  if (!data) {
    eng::log::error("the farm scene has no data; installWorld was not run or refused the data");
    // Leaves the scene without camera, ground or manager.
    return;
  }
  buildCamera(scene, data->farm.camera);
  buildGround(scene, data->farm);
  DialogLenLV* levelDialog = DialogLenLV::mmmBuild(scene);
  Manager* manager = buildManager(scene, data->farm.grid, levelDialog);
  placeFixedObjects(scene, *manager, data->farm.objects);
  buildFarmLife(scene, *manager, data->farm.life);
  // Last, so that the parts find the manager, the HUD and the placed objects already there.
  buildFarmParts(scene);
}

}  // namespace game
