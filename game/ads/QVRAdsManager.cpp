/*
 * Decides whether an advert can be shown now and, if so, passes the request to QVRAdmob. A request
 * made with an AdCaller first has its callbacks wrapped, then takes the same path as one without.
 * The day's count sits beside this: it is raised through mmmRewardEarned, and is reset lazily when
 * read or raised rather than by a timer.
 */
#include "game/ads/QVRAdsManager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ads/QVRAdmob.h"
#include "game/core/ProcessWide.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"

namespace game {

namespace {

// A callback that runs only while its caller lives.
std::function<void()> guarded(std::weak_ptr<const int> token, std::function<void()> fn) {
  // An empty callback must stay empty: wrapped, it would pass the later tests for a set callback
  // and throw when called.
  if (!fn) return fn;
  return [token = std::move(token), fn = std::move(fn)] {
    if (!token.expired()) fn();
  };
}

}  // namespace

void QVRAdsManager::awake() {
  if (!claimProcessWide(mIns, *this)) return;
}

void QVRAdsManager::onDestroy() {
  releaseProcessWide(mIns, *this);
}

void QVRAdsManager::showRewardAds(const AdCaller& caller, RewardAdCallbacks c) {
  auto token = caller.token();
  showRewardAds({guarded(token, std::move(c.onAdShow)), guarded(token, std::move(c.onShowError)),
                 guarded(token, std::move(c.onAdNotAvailable)), guarded(token, std::move(c.onReward)),
                 guarded(token, std::move(c.onAdClose))});
}

void QVRAdsManager::showRewardAds(RewardAdCallbacks callbacks) {
  // Refuses both -1 and a running pause. A result of 0 also proves that QVRAdmob::instance is set,
  // which the call below relies on.
  if (isRewardReady() != 0) {
    if (callbacks.onAdNotAvailable) callbacks.onAdNotAvailable();
    return;
  }
  QVRAdmob::instance->showRewardAds(std::move(callbacks));
}

void QVRAdsManager::showRewardAdsOrNotice(const AdCaller& caller, std::function<void()> onReward) {
  auto notice = [] {
    if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("tainrpta"));
  };
  // One notice serves both failures. It is guarded like onReward, so it stays silent once the
  // caller is destroyed.
  showRewardAds(caller, {.onShowError = notice, .onAdNotAvailable = notice, .onReward = std::move(onReward)});
}

void QVRAdsManager::showIntersitialAds(InterstitialAdCallbacks callbacks) {
  if (isInterstitialReady() != 0) {
    if (callbacks.onAdNotAvailable) callbacks.onAdNotAvailable();
    return;
  }
  QVRAdmob::instance->showIntersitialAds(std::move(callbacks));
}

int QVRAdsManager::isRewardReady() {
  QVRAdmob* admob = QVRAdmob::instance;
  // While a full-screen advert is showing, neither kind is ready, so two cannot overlap.
  if (!mIns || !mIns->onlyAdmob || !admob || admob->isAdFullScreenShowing) return -1;
  if (!admob->rewardedAd || !admob->rewardedAd->canShowAd()) return -1;
  return admob->pauseLeft(eng::AdFormat::Rewarded);
}

int QVRAdsManager::isInterstitialReady() {
  QVRAdmob* admob = QVRAdmob::instance;
  if (!mIns || !mIns->onlyAdmob || !admob || admob->isAdFullScreenShowing) return -1;
  if (!admob->interstitialAd || !admob->interstitialAd->canShowAd()) return -1;
  return admob->pauseLeft(eng::AdFormat::Interstitial);
}

bool QVRAdsManager::isAdRewardViewMax() {
  return mIns && mIns->mDayAd_Reward_Coin_InDay >= mIns->mDayAd_Reward_Max_InDay;
}

void QVRAdsManager::resetOnNewDay() {
  int today = QVRSystem::mmmToday();
  // A negative date leaves the count and mDay untouched; otherwise any change of date, forwards or
  // backwards, starts a new count.
  if (today < 0 || mDay == today) return;
  mDayAd_Reward_Coin_InDay = 0;
  mDay = today;
}

std::string QVRAdsManager::mmmAdCountAgain() {
  if (!mIns) return "";
  // The reset comes before the limit test, or yesterday's full count would still read "MAX" today.
  mIns->resetOnNewDay();
  if (isAdRewardViewMax()) return "MAX";
  return std::to_string(mIns->mDayAd_Reward_Coin_InDay) + "/" + std::to_string(mIns->mDayAd_Reward_Max_InDay);
}

int QVRAdsManager::mmmRewardCountToday() {
  if (!mIns) return 0;
  mIns->resetOnNewDay();
  return mIns->mDayAd_Reward_Coin_InDay;
}

void QVRAdsManager::mmmRewardEarned() {
  // Reset first, so an advert that ends after midnight counts for the new day: four views
  // yesterday become 1, not 5.
  resetOnNewDay();
  ++mDayAd_Reward_Coin_InDay;
}

}  // namespace game
