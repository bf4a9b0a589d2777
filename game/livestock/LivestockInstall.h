// Plugs the livestock into the game: the pen templates by livestock row, the feeding and
// remaining-time dialogs, the pens' shop entries, their products in the barn, their info panel.
#pragma once

#include <optional>

#include "engine/anim/data_error.h"

namespace eng {
class AnimLibrary;
class Engine;
}  // namespace eng

namespace game {

void installLivestock(eng::Engine& engine);
// Every kind's rig must be there with the clips "doi", "an" and "thuhoach".
std::optional<eng::DataError> checkLivestockRigs(const eng::AnimLibrary& animations);

}  // namespace game
