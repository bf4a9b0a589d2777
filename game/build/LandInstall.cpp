#include "game/build/LandInstall.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "game/build/LandBuilder.h"
#include "game/build/LandData.h"
#include "game/build/MoThemODat.h"
#include "game/world/FarmInvariants.h"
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

// A parcel bought keeps "damoodat" once open, and "mothemdat" counts the parcels open or opening
// (those the farm starts with among them); an opening one counts down within its minute.
invariants::Reasons landCountdowns(eng::Engine& engine) {
  invariants::Reasons out;
  const eng::Prefs& prefs = engine.prefs();
  int opened = 0;
  for (const MoThemODat* parcel : MoThemODat::all()) {
    const std::string& name = parcel->node()->name();
    if (parcel->unLock >= MoThemODat::kOpening) ++opened;
    if (prefs.hasKey(parcel->key("damoodat")) && parcel->unLock != MoThemODat::kOpen)
      out.push_back(name + " is not open with its damoodat key");
    if (parcel->unLock != MoThemODat::kOpening) continue;
    if (!prefs.hasKey(parcel->key("time"))) out.push_back(name + " opens without its time key");
    for (int left : {parcel->time, prefs.getInt(parcel->key("time"))})
      if (left > MoThemODat::kOpeningSeconds)
        out.push_back(name + " opening " + std::to_string(left) + " s of " +
                      std::to_string(MoThemODat::kOpeningSeconds));
  }
  if (!MoThemODat::all().empty() && opened != prefs.getInt("mothemdat"))
    out.push_back("mothemdat " + std::to_string(prefs.getInt("mothemdat")) + " with " +
                  std::to_string(opened) + " parcels open or opening");
  return out;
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
  invariants::addRule("land countdowns", landCountdowns);
  registerFarmPart("Land", [installed](eng::Scene& scene) {
    if (std::shared_ptr<const LandData> data = installed.lock()) buildLand(scene, *data);
  });
  engine.addQuery("land", [land](const std::vector<std::string>& args) { return landQuery(*land, args); });
}

}  // namespace game
