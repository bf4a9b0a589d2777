// Prepares the farm keys when the farm scene starts: a new player (level 0 or less) on a store
// without a farm gets the starting currencies, tutorial and every counter of the loaded
// catalogues; a returning player leaves any unfinished tutorial behind. A store that holds a farm
// is never seeded again, whatever the profile says.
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

  // The store holds a farm that was seeded once.
  static bool hasFarm(const eng::Prefs& prefs);
  // The level the farm keys tell (each level-up raises the land keys by one); at least 1.
  static int levelOfFarm(const eng::Prefs& prefs);
  // A profile that lost its level on a farm that exists: the level the farm tells, its experience
  // bar, and the starting currencies and workers where they are missing. Never touches a farm key.
  static void mmmRepairProfile(const eng::Prefs& prefs, PlayerInfo& player);

 private:
  static void mmmSeedNewFarm(eng::Prefs& prefs, PlayerInfo& player);
  static void mmmSeedCounters(eng::Prefs& prefs);
};

}  // namespace game
