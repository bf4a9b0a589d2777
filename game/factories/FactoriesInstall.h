// Plugs the factories into the game: their templates for the shop and the farm rebuilder, the
// manufactory's, the factory dialog, and the producing objects' shared dialogs (info,
// remaining-time and coin confirmation) with the info panels of each kind.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installFactories(eng::Engine& engine);

}  // namespace game
