/*
 * Steps the game frame by frame until the advert adapter reaches the state a scenario asked for,
 * and plays an open advert to its end. Time is counted in frames, so the one-minute limits are
 * game time and a slow machine does not shorten them.
 */
#include "support/ad_helpers.h"

#include "engine/services/ad_service.h"
#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"

namespace game::test {

bool adsMode(GameHarness& g, const std::string& mode) {
  constexpr int kFramesPerSecond = 60, kPatienceSeconds = 60;
  for (int i = 0; i < kPatienceSeconds * kFramesPerSecond && !QVRAdmob::instance; ++i) g.frames(1);
  if (!QVRAdmob::instance) return false;
  // The behaviour first, so that the start-up's own loads already follow it.
  if (!g.run("ads " + mode)) return false;
  auto settled = [&] {
    QVRAdmob* admob = QVRAdmob::instance;
    if (!admob || !admob->service().initialized()) return false;
    if (mode == "noload") return admob->failedReward > 0 && !admob->rewardedAd;
    return admob->rewardedAd && admob->rewardedAd->canShowAd();
  };
  for (int i = 0; i < kPatienceSeconds * kFramesPerSecond && !settled(); ++i) g.frames(1);
  return settled();
}

void watchAdvert(GameHarness& g) {
  // The extra 0.2 s is 12 frames at 60 a second, so the close tap comes after the advert's full
  // length.
  g.wait(eng::AdService::kRewardedSeconds + 0.2);
  g.run(std::string("click ") + kAdClose);
  g.frames(2);
}

bool advertShown(GameHarness& g) {
  return g.query("visible AdScreen/Advert") == "1";
}

}  // namespace game::test
