// Land expansion in the farm scene: reads data/scenes/land.json (a bad file refuses the start) and
// registers the parcels, the prohibited zones and the purchase dialog as a farm part of this engine,
// and the driver query "land NAME" (a parcel's state). Needs the farm world installed first, for the
// grid it checks the land against.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installLand(eng::Engine& engine);

}  // namespace game
