// Plugs the daily reward, the online gift and the reward popup into the farm scene; refuses to start
// on a bad calendar file.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void installRewards(eng::Engine& engine);

}  // namespace game
