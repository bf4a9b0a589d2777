// Puts the authored land into a farm scene: the prohibited zones and the parcels (with their looks,
// neighbours and fence pieces) under one "Land" node, and the purchase dialog.
#pragma once

namespace eng {
class Scene;
}

namespace game {

struct LandData;

void buildLand(eng::Scene& scene, const LandData& land);

}  // namespace game
