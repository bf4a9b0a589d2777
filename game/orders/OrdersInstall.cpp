/*
 * Loads the delivery data at start-up and hooks the order board, the truck and the pier into the
 * farm scene. Each failed step refuses the start and returns before anything is registered. The
 * parsed data has one lasting owner, the closure of the "truck" query; the current pointer and the
 * scene builders only borrow it.
 */
#include "game/orders/OrdersInstall.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "game/core/Names.h"
#include "game/orders/BenTau.h"
#include "game/orders/ControlXe.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DeliveryData.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/DonHang.h"
#include "game/world/FarmInvariants.h"
#include "game/world/Templates.h"
#include "game/world/WorldData.h"

namespace game {

namespace {

// A discarded order's wait, kept in "timedh" + slot, never exceeds the six minutes it starts with.
invariants::Reasons orderWaits(eng::Engine& engine) {
  invariants::Reasons out;
  const eng::Prefs& prefs = engine.prefs();
  for (int slot = 0; slot < DataDonHang::kSlots; ++slot) {
    std::string key = "timedh" + std::to_string(slot);
    // A slot without the key is passed over. A wait of exactly 360 is accepted, while 361 in slot
    // 0 is reported as "timedh0 361 s of 360".
    if (int left = prefs.getInt(key); prefs.hasKey(key) && left > DonHang::kWaitSeconds)
      out.push_back(key + " " + std::to_string(left) + " s of " + std::to_string(DonHang::kWaitSeconds));
  }
  return out;
}

}  // namespace

// The farm parts are shared by every engine of the process; the delivery data is kept alive by the
// engine that installed it, as the land's is.
void installOrders(eng::Engine& engine) {
  const WorldData* world = WorldData::current();
  if (!world) return engine.refuseToStart("the deliveries need the farm world installed first");
  std::string path = engine.assets().root() + "/" + std::string(DeliveryData::kFile);
  std::optional<std::string> text = engine.assets().readText(DeliveryData::kFile);
  if (!text) return engine.refuseToStart(path + ": missing or unreadable");
  auto data = std::make_shared<DeliveryData>();
  // Parsing needs the ground margin of the farm, which is why the world must be installed before
  // the deliveries.
  if (auto problem = DeliveryData::parse(path, *text, world->farm.ground.margin, *data))
    return engine.refuseToStart(problem->message());
  DeliveryData::setCurrent(data.get());
  // The builders below hold the data weakly, since their registration can outlast this engine.
  // Once the owner is gone, lock gives null and the truck or the pier is simply not built.
  std::weak_ptr<const DeliveryData> installed = data;
  // The body never reads data, yet the capture must stay: it is what keeps the delivery data alive
  // after this function returns.
  engine.addQuery("truck", [data](const std::vector<std::string>&) -> std::string {
    ControlXe* truck = ControlXe::instance;
    if (!truck) return "error: the farm is not showing";
    // Tested before the road flag, so a truck with its reward on board reports "waiting" whatever
    // checkHoatDong holds.
    if (truck->waitingToBeCollected()) return "waiting";
    return truck->checkHoatDong ? "road" : "parked";
  });
  invariants::addRule("order waits", orderWaits);
  registerFarmPart(DialogDonHang::kNodeName, [](eng::Scene& scene) { DialogDonHang::mmmBuild(scene); });
  registerFarmPart(ControlXe::kNodeName, [installed](eng::Scene& scene) {
    if (std::shared_ptr<const DeliveryData> delivery = installed.lock())
      ControlXe::mmmBuild(scene, *delivery);
  });
  registerFarmPart(names::kBenTau, [installed](eng::Scene& scene) {
    if (std::shared_ptr<const DeliveryData> delivery = installed.lock()) BenTau::mmmBuild(scene, *delivery);
  });
}

}  // namespace game
