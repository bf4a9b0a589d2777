// How the info dialog fills the level tables of crop plots, small houses and factories from their
// catalogues.
#pragma once

namespace game {

void registerInfoPanels();

}  // namespace game
