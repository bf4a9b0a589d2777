// Builds the farm scene (scene 1) from data/scenes/farm.json: camera, ground, grid, fixed objects,
// HUD, then the registered farm parts of every subsystem.
#pragma once

namespace eng {
class Scene;
}

namespace game {

void buildFarmScene(eng::Scene& scene);

}  // namespace game
