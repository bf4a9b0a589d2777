// The authored data the farm world runs on, read and checked once per engine at install: the farm
// scene, the level-up unlock lists, and the clips and effects it plays by name from the engine's
// animation library.
#pragma once

#include <memory>
#include <optional>

#include "engine/anim/data_error.h"
#include "game/world/FarmData.h"
#include "game/world/LevelUnlocks.h"

namespace eng {
class AnimLibrary;
class Assets;
}  // namespace eng

namespace game {

class WorldData {
 public:
  FarmData farm;
  LevelUnlocks levels;
  // The engine's animation library (engine().anim()), kept here for the world's helpers.
  const eng::AnimLibrary* animations = nullptr;

  // Reads every file and makes it the current data; on the first problem there is no current data.
  static std::optional<eng::DataError> load(const eng::Assets& assets, const eng::AnimLibrary& animations);
  // The data of the last successful load; null before it.
  static const WorldData* current();
};

}  // namespace game
