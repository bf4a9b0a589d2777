#include "game/world/WorldInstall.h"

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "game/world/FarmInvariants.h"
#include "game/world/WorldData.h"
#include "game/world/WorldTemplates.h"

namespace game {

void installWorld(eng::Engine& engine) {
  if (auto problem = WorldData::load(engine.assets(), engine.anim()))
    return engine.refuseToStart(problem->message());
  registerWorldTemplates();
  // "check": the farm's invariants now, "ok" or "FAIL" with the reasons.
  engine.addQuery("check",
                  [&engine](const std::vector<std::string>&) { return invariants::checkLine(engine); });
}

}  // namespace game
