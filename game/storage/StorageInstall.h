// Sets up the barn in a new engine: the "Barn" and "NhaCho" templates the farm scene places, the
// warehouse dialog of every farm scene, and the goods rows of crops and factory goods.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installStorage(eng::Engine& engine);

}  // namespace game
