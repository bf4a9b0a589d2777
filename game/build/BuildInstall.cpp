/*
 * Registers one object template and eight scene parts under their names. Nothing is built here:
 * each lambda waits for the scene it is given and then calls one mmmBuild, so this must run before
 * the farm scene is made.
 */
#include "game/build/BuildInstall.h"

#include "game/build/DialogUpgrade.h"
#include "game/build/DialogXemVideo.h"
#include "game/build/NangCapHangRao.h"
#include "game/build/UpgradeHangRao.h"
#include "game/storage/Detail.h"
#include "game/storage/MainHouse.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogPhaHuy.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Templates.h"

namespace game {

void installBuild(eng::Engine&) {
  registerTemplate(MainHouse::kKind, MainHouse::mmmMake);
  registerFarmPart("DialogTimeXay", [](eng::Scene& scene) { DialogTimeXay::mmmBuild(scene); });
  registerFarmPart("DialogMove", [](eng::Scene& scene) { DialogMove::mmmBuild(scene); });
  registerFarmPart("Detail", [](eng::Scene& scene) { Detail::mmmBuild(scene); });
  registerFarmPart("DialogXemVideo", [](eng::Scene& scene) { DialogXemVideo::mmmBuild(scene); });
  registerFarmPart("DialogPhaHuy", [](eng::Scene& scene) { DialogPhaHuy::mmmBuild(scene); });
  // From here on the key is the class's own kNodeName, so a renamed node keeps its registration in
  // step, unlike the literal names above.
  registerFarmPart(DialogUpgrade::kNodeName, [](eng::Scene& scene) { DialogUpgrade::mmmBuild(scene); });
  registerFarmPart(UpgradeHangRao::kNodeName, [](eng::Scene& scene) { UpgradeHangRao::mmmBuild(scene); });
  registerFarmPart(NangCapHangRao::kNodeName, [](eng::Scene& scene) { NangCapHangRao::mmmBuild(scene); });
}

}  // namespace game
