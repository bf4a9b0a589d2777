// Adds the settings controller, its dialogs and the camera's screen fit to every farm scene.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installSettings(eng::Engine& engine);

}  // namespace game
