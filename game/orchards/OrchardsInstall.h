// Plugs the orchards into the game: the orchard templates by orchard row, the orchard dialog, the
// orchards' shop entries, their fruit in the barn, their info panel.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installOrchards(eng::Engine& engine);

}  // namespace game
