// The adapter over the advertising service: consent first, then start-up, one advert of each kind
// loaded ahead, failed loads retried, a pause between two adverts of a kind. The service answers
// through a queue that this object empties at the start of its frame, so every advert event reaches
// the game on the main thread. One per run, kept across scene changes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/services/ad_service.h"
#include "game/ads/QVRAdsManager.h"

namespace game {

class QVRAdmob final : public eng::Behaviour {
 public:
  static inline QVRAdmob* instance = nullptr;
  // The settings key that chooses how the local service behaves ("auto", "ready", "noload",
  // "noshow", "early"); read at start-up and written by the driver's "ads" command.
  static constexpr const char* kModeKey = "adsmode";
  static constexpr float kRetrySeconds = 30;

  std::string idAndroidBanner, idAndroidFull = "isofarm-interstitial", idAndroidReward = "isofarm-rewarded",
                               idAndroidOpen, idAndroid = "isofarm";
  std::string idBannerAdmob, idFullAdmob, idRewardAdmob, idOpenAdmob;
  int delayShowIntersitialAdmob = 180;
  int delayShowRewardAdmob = 180;
  int maxFailedRetryAds = 2;
  std::vector<std::string> TEST_DEVICES_LIST;

  std::shared_ptr<eng::Advert> interstitialAd, rewardedAd;
  bool isAdFullScreenShowing = false;
  bool canInitAdmob = false;
  int failedInterstitial = 0, failedReward = 0;
  double lastTimeShowInterstitial = 0, lastTimeShowReward = 0;  // UTC seconds of the last close

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

  eng::AdService& service() { return *service_; }
  // Switches the service's behaviour and gives failed kinds a fresh start (driver and tests).
  void mmmSetMode(eng::AdMode mode);
  // Forgets the consent answer and asks again, as for a player in the EEA.
  void mmmAskConsentAgain();

  // Seconds of pause left for a kind, 0 when over.
  int pauseLeft(eng::AdFormat format) const;
  void showRewardAds(RewardAdCallbacks callbacks);
  void showIntersitialAds(InterstitialAdCallbacks callbacks);

  void loadRewardedAd();
  void loadInterstitialAd();

 private:
  eng::Routine startUp();
  eng::Routine retryLoad(eng::AdFormat format);
  void onConsentUpdated(const std::optional<eng::AdError>& error);
  void onConsentDismissed(const std::optional<eng::AdError>& error);
  void post(std::function<void()> fn);
  void drainEvents();
  double now() const;

  std::unique_ptr<eng::AdService> service_;
  // The newest load of each kind; an answer to an older one is dropped.
  int rewardTicket_ = 0, interstitialTicket_ = 0;
  std::mutex queueLock_;
  std::vector<std::function<void()>> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
