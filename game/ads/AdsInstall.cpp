#include "game/ads/AdsInstall.h"

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/services/ad_service.h"
#include "game/ads/AdScreen.h"
#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

// "ads": the service's behaviour, what the manager would answer, and the day's count;
// "ads MODE" switches the behaviour first (auto, ready, noload, noshow, early); "ads show" asks for
// a rewarded advert with no reward attached.
std::string adsQuery(const std::vector<std::string>& args) {
  QVRAdmob* admob = QVRAdmob::instance;
  if (!admob) return "error: no advert adapter";
  if (!args.empty() && args[0] == "show") {
    QVRAdsManager::showRewardAds({});
  } else if (!args.empty()) {
    std::optional<eng::AdMode> mode = eng::adModeFromName(args[0]);
    if (!mode) return "error: no advert mode " + args[0];
    admob->mmmSetMode(*mode);
  }
  return std::string(eng::adModeName(admob->service().mode())) + " reward=" +
         std::to_string(QVRAdsManager::isRewardReady()) +
         " interstitial=" + std::to_string(QVRAdsManager::isInterstitialReady()) +
         " count=" + std::to_string(QVRAdsManager::mmmRewardCountToday());
}

}  // namespace

void installAds(eng::Engine& engine) {
  registerFarmPart("ads", [](eng::Scene& scene) { AdScreen::mmmBuild(scene); });
  engine.addQuery("ads", adsQuery);
}

}  // namespace game
