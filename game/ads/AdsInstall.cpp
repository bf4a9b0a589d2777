#include "game/ads/AdsInstall.h"

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/ad_service.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/AdScreen.h"
#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"
#include "game/ads/UIShopAd.h"
#include "game/ui/DialogParts.h"
#include "game/world/Templates.h"

namespace game {

namespace {

// "ads": the service's behaviour, what the manager would answer, and the day's count;
// "ads MODE" switches the behaviour first (auto, ready, noload, noshow, early); "ads show" asks for
// a rewarded advert with no reward attached; "ads consent" asks the consent question again.
std::string adsQuery(const std::vector<std::string>& args) {
  QVRAdmob* admob = QVRAdmob::instance;
  if (!admob) return "error: no advert adapter";
  if (!args.empty() && args[0] == "show") {
    QVRAdsManager::showRewardAds({});
  } else if (!args.empty() && args[0] == "consent") {
    admob->mmmAskConsentAgain();
  } else if (!args.empty()) {
    std::optional<eng::AdMode> mode = eng::adModeFromName(args[0]);
    if (!mode) return "error: no advert mode " + args[0];
    admob->mmmSetMode(*mode);
  }
  return std::string(eng::adModeName(admob->service().mode())) +
         " reward=" + std::to_string(QVRAdsManager::isRewardReady()) +
         " interstitial=" + std::to_string(QVRAdsManager::isInterstitialReady()) +
         " count=" + std::to_string(QVRAdsManager::mmmRewardCountToday());
}

// A small "+" at the right end of a HUD counter that opens its free-gift panel.
template <class Panel>
void addGiftButton(eng::Scene& scene, const char* counter, Panel* panel) {
  eng::Node* pill = scene.findPath(counter);
  if (!pill) return;
  // The number makes room for it.
  if (eng::Node* number = pill->find("Text")) eng::UiRect::on(*number).set(eng::RectSpec::fill(64, 4, 46, 4));
  eng::Button* plus =
      eng::makeIconButton(pill, "btnAdd", eng::RectSpec::at(eng::anchor::kRight, {42, 42}, {-6, 0}),
                          eng::sprites::kButton, [panel] { panel->mmmOpen(); });
  dialog::makeValue(plus->node(), "Text", eng::RectSpec::fill(4, 0, 4, 4), "+", 36, eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
}

void buildAdsPart(eng::Scene& scene) {
  AdScreen::mmmBuild(scene);
  addGiftButton(scene, "HUD/Coin", UIShopCoin::mmmBuild(scene));
  addGiftButton(scene, "HUD/Usd", UIShopMoney::mmmBuild(scene));
}

}  // namespace

void installAds(eng::Engine& engine) {
  registerFarmPart("ads", buildAdsPart);
  engine.addQuery("ads", adsQuery);
}

}  // namespace game
