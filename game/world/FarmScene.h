// Builds the farm scene (scene 1) from data/scenes/farm.json: camera, ground, grid, fixed objects,
// HUD, then the registered farm parts of every subsystem.
#pragma once

namespace eng {
class Scene;
}

namespace game {

// The scene object holding the forest's trees, one child each.
inline constexpr const char* kForestName = "Rung";

void buildFarmScene(eng::Scene& scene);

}  // namespace game
