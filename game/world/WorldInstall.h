// Sets the farm world up in a new engine: reads and checks its data (the farm scene, the level-up
// lists, the animations) and registers the world's object templates. On bad data it logs the file
// and the problem and quits the engine, so the game never runs on half its data.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installWorld(eng::Engine& engine);

}  // namespace game
