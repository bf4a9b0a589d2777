// Plugs the adverts into the game: the advert screen in the farm scene and the driver's "ads" command.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installAds(eng::Engine& engine);

}  // namespace game
