/*
 * Registers a builder under the mission dialog's node name, so a farm scene can be given that
 * dialog.
 */
#include "game/missions/MissionsInstall.h"

#include "game/missions/DialogMission.h"
#include "game/world/Templates.h"

namespace game {

void installMissions(eng::Engine&) {
  registerFarmPart(DialogMission::kNodeName, [](eng::Scene& scene) { DialogMission::mmmBuild(scene); });
}

}  // namespace game
