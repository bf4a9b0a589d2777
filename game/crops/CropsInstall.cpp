#include "game/crops/CropsInstall.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/crops/DialogTrongNongSan.h"
#include "game/crops/Odat.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

constexpr int kCropGoods = 0;  // the goods kind mmmFind looks for on plots

// Any plot grows every crop, so the first one will do.
eng::Node* firstPlot(eng::Scene& scene, int) {
  return Manager::firstObject(scene, [](eng::Node& node) { return node.getComponent<Odat>() != nullptr; });
}

}  // namespace

void installCrops(eng::Engine&) {
  registerTemplate(Odat::kKind, Odat::mmmMake);
  // The farm rebuilder asks for saved plots by their building row.
  registerTemplate(rowTemplate("congtrinh", DataCongTrinh::kOdat), Odat::mmmMake);
  registerFarmPart(DialogTrongNongSan::kNodeName,
                   [](eng::Scene& scene) { DialogTrongNongSan::mmmBuild(scene); });
  Manager::registerFinder(kCropGoods, firstPlot);
}

}  // namespace game
