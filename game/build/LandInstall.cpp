#include "game/build/LandInstall.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "game/build/LandBuilder.h"
#include "game/build/LandData.h"
#include "game/build/MoThemODat.h"
#include "game/world/Templates.h"
#include "game/world/WorldData.h"

namespace game {

namespace {

// "land NAME": the state (unLock) of a parcel of the farm.
std::string landQuery(const LandData& land, const std::vector<std::string>& args) {
  std::string name = args.empty() ? std::string() : args[0];
  if (!land.parcel(name)) return "error: no parcel " + name;
  for (const MoThemODat* parcel : MoThemODat::all())
    if (parcel->node()->name() == name) return std::to_string(parcel->unLock);
  return "error: the farm is not showing";
}

}  // namespace

// The farm parts are shared by every engine of the process; the land is built only for an engine
// that installed it, which keeps it through its query.
void installLand(eng::Engine& engine) {
  const WorldData* world = WorldData::current();
  if (!world) return engine.refuseToStart("the land needs the farm world installed first");
  std::string path = engine.assets().root() + "/" + std::string(LandData::kFile);
  std::optional<std::string> text = engine.assets().readText(LandData::kFile);
  if (!text) return engine.refuseToStart(path + ": missing or unreadable");
  auto land = std::make_shared<LandData>();
  if (auto problem = LandData::parse(path, *text, world->farm.grid, *land))
    return engine.refuseToStart(problem->message());
  std::weak_ptr<const LandData> installed = land;
  registerFarmPart("Land", [installed](eng::Scene& scene) {
    if (std::shared_ptr<const LandData> data = installed.lock()) buildLand(scene, *data);
  });
  engine.addQuery("land", [land](const std::vector<std::string>& args) { return landQuery(*land, args); });
}

}  // namespace game
