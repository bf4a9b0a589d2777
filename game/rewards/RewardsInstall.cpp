/*
 * Loads the daily calendar at start-up and builds the reward dialogs in the farm scene. The scene
 * part is registered only after the file has been read, parsed and made current. The builder
 * fetches the calendar through DailyCalendar::current when it runs.
 */
#include "game/rewards/RewardsInstall.h"

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/rewards/DailyCalendar.h"
#include "game/rewards/UIDaily.h"
#include "game/rewards/UIOnline.h"
#include "game/rewards/UIReward.h"
#include "game/world/Templates.h"

namespace game {

namespace {

constexpr const char* kGiftButton = "HUD/btnOnline";

void buildRewards(eng::Scene& scene) {
  const DailyCalendar* calendar = DailyCalendar::current();
  // Without a calendar none of the three dialogs is built, not even the online gift, which does
  // not use it.
  if (!calendar) return;
  UIReward::mmmBuild(scene);
  UIDaily::mmmBuild(scene, *calendar);
  UIOnline* online = UIOnline::mmmBuild(scene);
  // The button is looked up at this moment, so the HUD must already be in the scene; otherwise the
  // online dialog exists with no button attached here.
  if (eng::Node* button = scene.findPath(kGiftButton)) UIOnlineButton::mmmAttach(button, online);
}

}  // namespace

void installRewards(eng::Engine& engine) {
  std::string path = engine.assets().root() + "/" + DailyCalendar::kFile;
  std::optional<std::string> text = engine.assets().readText(DailyCalendar::kFile);
  if (!text) return engine.refuseToStart(path + ": missing or unreadable");
  auto calendar = std::make_shared<DailyCalendar>();
  if (auto problem = DailyCalendar::parse(path, *text, *calendar))
    return engine.refuseToStart(problem->message());
  DailyCalendar::setCurrent(calendar);
  registerFarmPart("rewards", buildRewards);
}

}  // namespace game
