// Registers the crops in a new engine: the crop plot's object template (kind "odat", building row 0),
// the planting dialog as a part of every farm scene, and how the farm finds a plot to show.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installCrops(eng::Engine& engine);

}  // namespace game
