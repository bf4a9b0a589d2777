// Sets up the barn and its dialogs in a new engine: the "Barn" and "NhaCho" templates the farm scene
// places, the warehouse, info, remaining-time and coin-confirmation dialogs of every farm scene,
// and the goods rows of crops and factory goods for the warehouse.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installStorage(eng::Engine& engine);

}  // namespace game
