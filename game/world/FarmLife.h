// The farm's ambient scenery: a construction yard with its workers, parked and passing vehicles,
// walkers, flocks and blinking lights, built from the farm file's "life" list. Each is its own
// scene object at the top of the scene, so the renderer can treat slow ambient motion apart.
#pragma once

#include <vector>

#include "game/world/FarmData.h"

namespace eng {
class Scene;
class Node;
}  // namespace eng

namespace game {

class Manager;

// Pieces that lie on the ground draw over the ground and the forest behind, under everything standing.
inline constexpr int kFlatLifeOrder = -940000;

// Builds every object of the list; returns their root nodes in list order.
std::vector<eng::Node*> buildFarmLife(eng::Scene& scene, const Manager& manager,
                                      const std::vector<LifeObject>& life);

}  // namespace game
