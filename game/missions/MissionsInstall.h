// Sets up the missions in a new engine: the mission dialog of every farm scene.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installMissions(eng::Engine& engine);

}  // namespace game
