// The one entry point for adverts: availability, the day's count of rewarded views and the calls
// the rest of the game makes. It forwards to QVRAdmob, the adapter over the advertising service.
// One per run, kept across scene changes.
//
//   AdCaller adCaller_;  // a member of the calling dialog
//   QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this] { finishNow(); });
//
// A callback of a caller that has been destroyed since the call is dropped: adverts end seconds
// after they were asked for, when the dialog that asked may be gone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace game {

// Held by an object that asks for adverts; when it goes, callbacks still to come are dropped.
class AdCaller {
 public:
  AdCaller() = default;
  AdCaller(const AdCaller&) {}
  AdCaller& operator=(const AdCaller&) { return *this; }
  std::weak_ptr<const int> token() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// Every callback is optional and takes nothing. Act on onReward only: it is the one proof that the
// advert was watched; the service decides whether it comes before or after onAdClose.
struct RewardAdCallbacks {
  std::function<void()> onAdShow;
  std::function<void()> onShowError;
  std::function<void()> onAdNotAvailable;
  std::function<void()> onReward;
  std::function<void()> onAdClose;
};

struct InterstitialAdCallbacks {
  std::function<void()> onShowAds;
  std::function<void()> onShowError;
  std::function<void()> onAdNotAvailable;
  std::function<void()> onAdClose;
};

class QVRAdsManager final : public eng::Behaviour {
 public:
  static inline QVRAdsManager* mIns = nullptr;

  bool onlyAdmob = true;
  int mDayAd_Reward_Max_InDay = 5;
  int mDayAd_Reward_Coin_InDay = 0;  // rewarded adverts completed today, by every caller; not saved
  int mDay = -1;                     // the date (yyyymmdd) on which the count was last reset

  void awake() override;
  void onDestroy() override;

  // onAdNotAvailable at once when no advert can be shown (also when there is no manager).
  static void showRewardAds(const AdCaller& caller, RewardAdCallbacks callbacks);
  static void showRewardAds(RewardAdCallbacks callbacks);
  // The speed-up buttons' form: the notice "tainrpta" when none can be shown or it fails to show.
  static void showRewardAdsOrNotice(const AdCaller& caller, std::function<void()> onReward);
  static void showIntersitialAds(InterstitialAdCallbacks callbacks = {});

  // 0 ready; -1 none loaded or adverts off; above 0 the seconds of pause left.
  static int isRewardReady();
  static int isInterstitialReady();
  static bool isAdRewardViewMax();
  // Resets the count on a new date, then "MAX" or "count/max".
  static std::string mmmAdCountAgain();
  // The count of today, reset first when the date has changed since it was last read.
  static int mmmRewardCountToday();

  // Called by the adapter when a reward is earned.
  void mmmRewardEarned();

 private:
  void resetOnNewDay();
};

}  // namespace game
