// A catalogue whose rows unlock at a player level (`capmo`): crops, buildings, orchards and
// livestock derive from it, so the level-10 boat cargo can draw from what is unlocked and the
// level-up dialog announces what a level really unlocks.
#pragma once

#include "game/core/Catalogues.h"

namespace game {

class LevelledCatalogue : public ShownCatalogue {
 public:
  virtual int capmo(int row) const = 0;
};

}  // namespace game
