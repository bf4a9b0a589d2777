// Registers the placeable objects' shared dialogs (timer bubble, reward dialog, demolition
// confirmation, move toolbar, info popup) as parts of every farm scene, and the main house template.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installBuild(eng::Engine& engine);

}  // namespace game
