/*
 * Registers what builds factories, the manufactory and their dialogs, each under a name. Placeable
 * kinds are registered as templates, which build a node under a given parent, and dialogs as farm
 * parts, which need only the scene. Nothing is built here: each call just hands over a callback.
 */
#include "game/factories/FactoriesInstall.h"

#include <string>

#include "game/build/DataCongTrinh.h"
#include "game/factories/DialogDungVang.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/DialogNhaMay.h"
#include "game/factories/DialogXemTime.h"
#include "game/factories/InfoPanels.h"
#include "game/factories/NhaMay.h"
#include "game/storage/ManuFactory.h"
#include "game/world/Templates.h"

namespace game {

void installFactories(eng::Engine&) {
  // Both ends are included, so kLastFactory gets its templates too.
  for (int row = DataCongTrinh::kFirstFactory; row <= DataCongTrinh::kLastFactory; ++row) {
    // The row is captured by value, so each template keeps its own building after the loop moves
    // on.
    Template make = [row](eng::Scene& scene, eng::Node* parent, const std::string& name) {
      return NhaMay::mmmMake(scene, parent, name, row);
    };
    // The same maker goes under two names, so either one yields an identical factory.
    registerTemplate("NhaMay" + std::to_string(row), make);
    registerTemplate(rowTemplate("congtrinh", row), make);
  }
  registerTemplate(ManuFactory::kKind, ManuFactory::mmmMake);
  registerTemplate(rowTemplate("congtrinh", DataCongTrinh::kManufactory), ManuFactory::mmmMake);
  registerFarmPart(DialogNhaMay::kNodeName, [](eng::Scene& scene) { DialogNhaMay::mmmBuild(scene); });
  registerInfoPanels();
  registerFarmPart(DialogXemTime::kNodeName, [](eng::Scene& scene) { DialogXemTime::mmmBuild(scene); });
  registerFarmPart(DialogInfo::kNodeName, [](eng::Scene& scene) { DialogInfo::mmmBuild(scene); });
  registerFarmPart(DialogDungVang::kNodeName, [](eng::Scene& scene) { DialogDungVang::mmmBuild(scene); });
}

}  // namespace game
