// Adds the build shop to every farm scene and tells its building page where the building rows are.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installShop(eng::Engine& engine);

}  // namespace game
