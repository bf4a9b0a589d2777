// Sets the tutorial up in a new engine: every farm scene gets the hands' overlay, the talk bubble
// and the tutorial's operations on the manager's node; the driver gets the "hand" query.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installTutorial(eng::Engine& engine);

}  // namespace game
