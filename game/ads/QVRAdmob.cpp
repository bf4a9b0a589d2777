/*
 * Drives the advertising service from consent to the closing of an advert. startUp asks for
 * consent, its answers lead to canInitAdmob, and update turns that flag into one initialize call
 * that loads both kinds. Service calls are queued by post and run by drainEvents inside update, so
 * the fields here are changed from the frame loop. A shown advert is replaced when it closes or
 * fails to show, and a failed load is retried after a wait until its failure count passes the
 * limit.
 */
#include "game/ads/QVRAdmob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/ads/AdScreen.h"
#include "game/core/ProcessWide.h"

namespace game {

namespace {

constexpr float kPollSeconds = 0.1f;
constexpr double kHourSeconds = 3600;

// How a device is named in the test-device list: FNV-1a of its id, in hex.
std::string hashedDeviceId(const std::string& id) {
  // Unsigned arithmetic wraps on overflow, which the hash relies on; each byte is xored in before
  // the multiplication.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
  // Sixteen hex digits for 64 bits, plus the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string errorText(const eng::AdError& error) {
  return std::to_string(error.code) + "-" + error.message;
}

}  // namespace

// A second instance leaves at the first line with service_ still null, so start, update and
// onDestroy each check that this object holds the slot before doing anything.
void QVRAdmob::awake() {
  if (!claimProcessWide(instance, *this)) return;
  idBannerAdmob = idAndroidBanner;
  idFullAdmob = idAndroidFull;
  idRewardAdmob = idAndroidReward;
  idOpenAdmob = idAndroidOpen;
  // An hour back is more than the default pauses of 180 s, so the first advert of a kind need not
  // wait: 180 - 3600 is negative and pauseLeft gives 0.
  lastTimeShowInterstitial = lastTimeShowReward = now() - kHourSeconds;
  std::weak_ptr<bool> alive = alive_;
  // alive_ is the last member and so the first destroyed. Its weak pointer has therefore expired
  // by the time service_ is torn down, and a call made then is dropped instead of reaching a queue
  // that is gone.
  service_ = std::make_unique<eng::AdService>(
      engine().prefs(),
      [this, alive](std::function<void()> fn) {
        if (!alive.expired()) post(std::move(fn));
      },
      uint32_t(engine().clock().utcNow()));
  if (auto mode = eng::adModeFromName(engine().prefs().getString(kModeKey))) service_->setMode(*mode);
}

void QVRAdmob::start() {
  if (instance == this) startRoutine(startUp());
}

void QVRAdmob::onDestroy() {
  if (!releaseProcessWide(instance, *this)) return;
  *alive_ = false;
  if (interstitialAd) interstitialAd->destroy();
  if (rewardedAd) rewardedAd->destroy();
}

double QVRAdmob::now() const {
  return engine().clock().utcNow();
}

void QVRAdmob::post(std::function<void()> fn) {
  std::lock_guard lock(queueLock_);
  queue_.push_back(std::move(fn));
}

void QVRAdmob::drainEvents() {
  // The events are swapped out under the lock and run after it is released. An event that posts
  // another would otherwise lock queueLock_ twice, and the new one waits for the next drain
  // instead of growing the vector being walked.
  std::vector<std::function<void()>> events;
  {
    std::lock_guard lock(queueLock_);
    events.swap(queue_);
  }
  for (auto& event : events) event();
}

void QVRAdmob::update(float) {
  if (instance != this) return;
  // Set again each frame because this object outlives the scene, and AdScreen::mIns may be another
  // screen, or none, after a change.
  service_->setPresenter(AdScreen::mIns);
  service_->advance(time().unscaledDeltaTime);
  // Drained before canInitAdmob is tested, so a consent answer that arrives this frame starts the
  // service in the same frame.
  drainEvents();
  if (canInitAdmob) {
    // Cleared before the call, so one consent answer leads to one initialize.
    canInitAdmob = false;
    if (QVRAdsManager::mIns && QVRAdsManager::mIns->onlyAdmob)
      service_->initialize([this] {
        eng::log::info("QVRAdmob initialised");
        loadRewardedAd();
        loadInterstitialAd();
      });
  }
}

// ---- Consent and start-up ----

eng::Routine QVRAdmob::startUp() {
  // The form is drawn over the farm, so the screen that draws it must be up first.
  while (!QVRAdsManager::mIns || !AdScreen::mIns) co_await eng::waitRealtime(kPollSeconds);
  // With onlyAdmob off the routine ends here: no consent is asked for, so nothing sets
  // canInitAdmob.
  if (!QVRAdsManager::mIns->onlyAdmob) co_return;
  eng::AdService::ConsentRequest request;
  request.region = engine().device().region();
  std::string me = hashedDeviceId(engine().device().uniqueId());
  // A listed device asks as if it were in the EEA, whatever region it reports.
  request.debugGeographyEea =
      std::find(TEST_DEVICES_LIST.begin(), TEST_DEVICES_LIST.end(), me) != TEST_DEVICES_LIST.end();
  service_->requestConsentInfoUpdate(request, [this](std::optional<eng::AdError> e) { onConsentUpdated(e); });
}

void QVRAdmob::onConsentUpdated(const std::optional<eng::AdError>& error) {
  // An error ends the chain: no form is requested and canInitAdmob stays as it was.
  if (error) {
    eng::log::error("Update consent error first " + errorText(*error));
    return;
  }
  service_->loadAndShowConsentFormIfRequired(
      [this](std::optional<eng::AdError> e) { onConsentDismissed(e); });
}

void QVRAdmob::onConsentDismissed(const std::optional<eng::AdError>& error) {
  if (error) {
    eng::log::error("Show consent error second " + errorText(*error));
    return;
  }
  // Only a flag is set here; update makes the call. When consent is asked again after
  // initialisation, the second test keeps the service from being initialised twice.
  if (service_->canRequestAds() && !service_->initialized()) canInitAdmob = true;
}

void QVRAdmob::mmmSetMode(eng::AdMode mode) {
  service_->setMode(mode);
  engine().prefs().setString(kModeKey, eng::adModeName(mode));
  // The load methods refuse to run once a count exceeds maxFailedRetryAds, so without this reset a
  // kind that had given up would stay empty in the new mode.
  failedInterstitial = failedReward = 0;
  // Reloading would destroy the advert now on screen. Its own onClosed loads the next one, which
  // then falls under the new mode.
  if (!service_->initialized() || isAdFullScreenShowing) return;
  // What was loaded under the old behaviour goes, so the new one applies from the next advert.
  loadRewardedAd();
  loadInterstitialAd();
}

void QVRAdmob::mmmAskConsentAgain() {
  service_->resetConsent();
  eng::AdService::ConsentRequest request;
  request.region = engine().device().region();
  request.debugGeographyEea = true;
  service_->requestConsentInfoUpdate(request, [this](std::optional<eng::AdError> e) { onConsentUpdated(e); });
}

// ---- Loading ----

void QVRAdmob::loadRewardedAd() {
  // With a limit of 2, failures one and two each lead to another attempt after kRetrySeconds. The
  // third makes the count 3, so the retry it starts returns here: three attempts in all.
  if (idRewardAdmob.empty() || failedReward > maxFailedRetryAds) return;
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd = nullptr;
  // Raising the ticket makes any load still under way stale, so its answer cannot overwrite the
  // newer one.
  int ticket = ++rewardTicket_;
  service_->load(eng::AdFormat::Rewarded, idRewardAdmob,
                 [this, ticket](std::shared_ptr<eng::Advert> ad, std::optional<eng::AdError> error) {
                   // A stale answer neither counts as a failure nor starts a retry; its advert is
                   // destroyed here because no field will hold it.
                   if (ticket != rewardTicket_) {
                     if (ad) ad->destroy();
                     return;
                   }
                   if (error) {
                     ++failedReward;
                     eng::log::error("Rewarded ad failed to load an ad with error : " + error->message);
                     startRoutine(retryLoad(eng::AdFormat::Rewarded));
                     return;
                   }
                   failedReward = 0;
                   rewardedAd = std::move(ad);
                   eng::log::info("Rewarded ad loaded with response : " + rewardedAd->responseInfo());
                 });
}

void QVRAdmob::loadInterstitialAd() {
  if (idFullAdmob.empty() || failedInterstitial > maxFailedRetryAds) return;
  if (interstitialAd) interstitialAd->destroy();
  interstitialAd = nullptr;
  // Interstitials have their own ticket and failure count, so reloading one kind leaves a pending
  // load of the other valid.
  int ticket = ++interstitialTicket_;
  service_->load(eng::AdFormat::Interstitial, idFullAdmob,
                 [this, ticket](std::shared_ptr<eng::Advert> ad, std::optional<eng::AdError> error) {
                   if (ticket != interstitialTicket_) {
                     if (ad) ad->destroy();
                     return;
                   }
                   if (error) {
                     ++failedInterstitial;
                     eng::log::warn("Interstitial ad failed to load an ad with error : " + error->message);
                     startRoutine(retryLoad(eng::AdFormat::Interstitial));
                     return;
                   }
                   failedInterstitial = 0;
                   interstitialAd = std::move(ad);
                   eng::log::info("Interstitial ad loaded with response : " + interstitialAd->responseInfo());
                 });
}

eng::Routine QVRAdmob::retryLoad(eng::AdFormat format) {
  co_await eng::waitRealtime(kRetrySeconds);
  if (format == eng::AdFormat::Rewarded)
    loadRewardedAd();
  else
    loadInterstitialAd();
}

// ---- Showing ----

int QVRAdmob::pauseLeft(eng::AdFormat format) const {
  bool rewarded = format == eng::AdFormat::Rewarded;
  double since = now() - (rewarded ? lastTimeShowReward : lastTimeShowInterstitial);
  int delay = rewarded ? delayShowRewardAdmob : delayShowIntersitialAdmob;
  // Rounding the elapsed time down keeps the pause from ending early: with a delay of 180 and 10.7
  // s since the close, 170 is left, and 0 comes only after the full 180 s.
  return std::max(0, delay - int(std::floor(since)));
}

void QVRAdmob::showRewardAds(RewardAdCallbacks callbacks) {
  // A reference of its own keeps the advert alive through this call, even if a callback run inside
  // show replaces rewardedAd.
  std::shared_ptr<eng::Advert> ad = rewardedAd;
  if (!ad) return;
  // The handlers below outlive this call and share one set of callbacks, so it is kept on the heap
  // and captured by pointer.
  auto cb = std::make_shared<RewardAdCallbacks>(std::move(callbacks));
  ad->onClosed = [this, cb] {
    isAdFullScreenShowing = false;
    if (cb->onAdClose) cb->onAdClose();
    loadRewardedAd();
    // The pause runs from the close, not the opening, so the advert's own length does not use it
    // up.
    lastTimeShowReward = now();
  };
  // lastTimeShowReward is left alone, so an advert that failed to show costs the player no pause.
  ad->onFailedToShow = [this, cb](const eng::AdError& error) {
    eng::log::error("Reward show failed with error " + errorText(error));
    if (cb->onShowError) cb->onShowError();
    loadRewardedAd();
  };
  ad->onOpened = [this, cb] {
    isAdFullScreenShowing = true;
    if (cb->onAdShow) cb->onAdShow();
  };
  ad->onPaid = [] {};
  ad->show([cb] {
    // Counted before the caller is told, so an onReward that reads the day's count sees this view
    // included. It counts even when the caller has gone, since only the caller's callbacks are
    // guarded.
    if (QVRAdsManager::mIns) QVRAdsManager::mIns->mmmRewardEarned();
    if (cb->onReward) cb->onReward();
  });
}

void QVRAdmob::showIntersitialAds(InterstitialAdCallbacks callbacks) {
  std::shared_ptr<eng::Advert> ad = interstitialAd;
  if (!ad) return;
  auto cb = std::make_shared<InterstitialAdCallbacks>(std::move(callbacks));
  ad->onOpened = [this, cb] {
    isAdFullScreenShowing = true;
    if (cb->onShowAds) cb->onShowAds();
  };
  ad->onClosed = [this, cb] {
    isAdFullScreenShowing = false;
    loadInterstitialAd();
    if (cb->onAdClose) cb->onAdClose();
    lastTimeShowInterstitial = now();
  };
  ad->onFailedToShow = [this, cb](const eng::AdError& error) {
    eng::log::warn("Interstitial show failed with error " + errorText(error));
    loadInterstitialAd();
    if (cb->onShowError) cb->onShowError();
  };
  // No reward handler is passed, so interstitials leave the day's count untouched.
  ad->show();
}

}  // namespace game
