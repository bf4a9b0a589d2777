/*
 * Turns parsed land data into scene nodes placed on the farm grid. Zones and parcels become
 * children of one "Land" node, and neighbours are linked by name once all parcels exist. The
 * farm's Manager has to be there first, because positions and cell measures come from it.
 */
#include "game/build/LandBuilder.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DialogMoROng.h"
#include "game/build/LandData.h"
#include "game/build/LandParcelLook.h"
#include "game/build/MoThemODat.h"
#include "game/build/ProhibitedZone.h"
#include "game/world/Manager.h"

namespace game {

namespace {

// World position of the rectangle's low cell (i, j), converted through the grid's own node.
eng::Vec3 cornerOf(const Manager& grid, const LandRect& cells) {
  eng::Vec2 local = grid.NodeToLocalPos(cells.i, cells.j);
  return grid.node()->localToWorld({local.x, local.y, 0});
}

void addZone(eng::Scene& scene, eng::Node& land, const Manager& grid, const LandZone& authored) {
  eng::Node* node = scene.createNode(authored.name, &land);
  node->setPosition(cornerOf(grid, authored.cells));
  auto* zone = node->addComponent<ProhibitedZone>();
  zone->sizeX = authored.cells.sizeX;
  zone->sizeZ = authored.cells.sizeZ;
  // Cell measures are copied from the grid so that the zone's size in cells covers the same
  // ground.
  zone->cellSize = grid.cellSize;
  zone->W_H_RATE = grid.W_H_RATE;
}

// Built switched off: the parcel and its parts wake together once its fields are set, so it shows
// the look of its starting state.
MoThemODat* addParcel(eng::Scene& scene, eng::Node& land, const Manager& grid, const LandData& data,
                      const LandParcel& authored) {
  eng::Node* node = scene.createNode(authored.name, &land);
  node->setActive(false);
  node->setPosition(cornerOf(grid, authored.cells));
  LandFootprint footprint{authored.cells.sizeX, authored.cells.sizeZ, grid.cellSize, grid.W_H_RATE};
  std::vector<eng::Node*> sides = buildParcelLook(*node, authored, data.look, footprint);
  auto* parcel = node->addComponent<MoThemODat>();
  parcel->sizeX = footprint.sizeX;
  parcel->sizeZ = footprint.sizeZ;
  parcel->cellSize = footprint.cellSize;
  parcel->W_H_RATE = footprint.W_H_RATE;
  // Moves the list out, so sides is empty from here on.
  parcel->Hangrao = std::move(sides);
  parcel->unLock = authored.unLock;
  // Index 0 holds the sprite of the front sides, index 1 that of the back sides.
  parcel->hangRaoNangCap1 = data.look.fenceUpgraded[0];
  parcel->haangRaoNangCap2 = data.look.fenceUpgraded[1];
  node->setActive(true);
  return parcel;
}

// A second pass, since a parcel may name a neighbour that is listed after it. parcels[k] has to
// belong to data.parcels[k], and find needs unique names under the land node.
void linkNeighbours(eng::Node& land, const LandData& data, const std::vector<MoThemODat*>& parcels) {
  for (size_t k = 0; k < parcels.size(); ++k)
    for (const LandNeighbour& n : data.parcels[k].tg) parcels[k]->tg.push_back({n.vitri, land.find(n.ob)});
}

}  // namespace

void buildLand(eng::Scene& scene, const LandData& data) {
  const Manager* grid = Manager::instance;
  // Without a grid nothing is built, the purchase dialog included.
  if (!grid) {
    eng::log::error("the land was built without a farm grid");
    return;
  }
  eng::Node* land = scene.createNode("Land");
  for (const LandZone& zone : data.zones) addZone(scene, *land, *grid, zone);
  std::vector<MoThemODat*> parcels;
  for (const LandParcel& authored : data.parcels)
    parcels.push_back(addParcel(scene, *land, *grid, data, authored));
  linkNeighbours(*land, data, parcels);
  DialogMoROng::mmmBuild(scene);
}

}  // namespace game
