/*
 * Polls the rewarded advert's readiness through QVRAdsManager and switches between two regions of
 * a button, with the once-a-second subscription held only from onEnable to onDisable.
 */
#include "game/ads/QVRAdBtn.h"

#include <chrono>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"

namespace game {

void QVRAdBtn::onEnable() {
  QVRSystem::mmmUpdate1SAdd(this, [this] { mmmRefresh(); });
  mmmRefresh();
}

void QVRAdBtn::onDisable() {
  QVRSystem::mmmUpdate1SRemove(this);
}

void QVRAdBtn::mmmRefresh() {
  // Both -1 (none available) and 0 (ready) show the view count; only a positive result, such as 42
  // seconds, shows the countdown.
  int r = QVRAdsManager::isRewardReady();
  if (mRegionAdView) mRegionAdView->setActive(r <= 0);
  if (mRegionTime) mRegionTime->setActive(r > 0);
  if (r <= 0 && mTextAdViewCount) {
    std::string count = QVRAdsManager::mmmAdCountAgain();
    mTextAdViewCount->setText(count == "MAX" ? QVRLanguage::mmmTranslation("admax") : count);
  }
  if (r > 0 && mTextTime) mTextTime->setText(QVRSystem::mmmTimeDisplay(QVRSystem::Span(r)));
}

}  // namespace game
