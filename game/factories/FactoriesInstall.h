// Plugs the factories into the game: their templates for the shop and the farm rebuilder, the
// manufactory's, and the factory dialog.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installFactories(eng::Engine& engine);

}  // namespace game
