#include "game/world/WorldInstall.h"

#include "engine/runtime/engine.h"
#include "game/world/WorldData.h"
#include "game/world/WorldTemplates.h"

namespace game {

void installWorld(eng::Engine& engine) {
  if (auto problem = WorldData::load(engine.assets(), engine.anim()))
    return engine.refuseToStart(problem->message());
  registerWorldTemplates();
}

}  // namespace game
