// Prepares the farm keys when the farm scene starts: a new player (level 0 or less) gets the
// starting currencies, tutorial and every counter of the loaded catalogues; a returning player
// leaves any unfinished tutorial behind.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {
class Prefs;
}

namespace game {

class PlayerInfo;

class FarmSeeding final : public eng::Behaviour {
 public:
  // Runs mmmFarmStart on the current profile when the farm scene is created.
  void awake() override;

  // Returns whether the tutorial is to start.
  static bool mmmFarmStart(eng::Prefs& prefs, PlayerInfo& player);

 private:
  static void mmmSeedNewFarm(eng::Prefs& prefs, PlayerInfo& player);
  static void mmmSeedCounters(eng::Prefs& prefs);
};

}  // namespace game
