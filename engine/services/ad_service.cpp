/*
 * Simulates an advertising service on its own clock: requests queue work with a due time,
 * advance() runs what has come due, and outcomes go out through the post function. A consent
 * update must complete before the form can be shown or canRequestAds() can hold, and a load fails
 * unless initialisation was complete when load() was called. The mode decides whether latencies
 * and failures are drawn at random or forced. Adverts and presenter callbacks hold a weak pointer
 * to alive_, which expires with the service, so those that come late do nothing.
 */
#include "engine/services/ad_service.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/prefs/prefs.h"

namespace eng {

namespace {

constexpr int kErrorInternal = 0;
constexpr int kErrorNoFill = 3;
constexpr int kErrorShow = 4;
constexpr float kAutoFailChance = 0.2f;
constexpr float kAutoLatencyMin = 0.8f, kAutoLatencyMax = 2.0f;
// Regions whose law asks for consent before personalised adverts (the EEA, the UK and Switzerland).
constexpr std::array<std::string_view, 32> kConsentRegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IS", "IE", "IT",
    "LV", "LI", "LT", "LU", "MT", "NL", "NO", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "CH"};

struct ModeName {
  AdMode mode;
  std::string_view name;
};
constexpr std::array<ModeName, 5> kModeNames = {{{AdMode::Auto, "auto"},
                                                 {AdMode::Ready, "ready"},
                                                 {AdMode::FailLoad, "noload"},
                                                 {AdMode::FailShow, "noshow"},
                                                 {AdMode::CloseEarly, "early"}}};

}  // namespace

std::optional<AdMode> adModeFromName(std::string_view name) {
  for (const ModeName& m : kModeNames)
    if (m.name == name) return m.mode;
  return std::nullopt;
}

std::string_view adModeName(AdMode mode) {
  for (const ModeName& m : kModeNames)
    if (m.mode == mode) return m.name;
  return "auto";
}

// ---- Advert ----

bool Advert::canShowAd() const {
  return !used_ && !alive_.expired();
}

void Advert::show(std::function<void()> onEarned) {
  // With the service gone nothing is reported, not even a failure. An advert already used still
  // goes on to showAdvert(), which reports the failed show if a handler is set.
  if (alive_.expired()) return;
  service_->showAdvert(shared_from_this(), std::move(onEarned));
}

void Advert::destroy() {
  used_ = true;
  onOpened = nullptr;
  onClosed = nullptr;
  onFailedToShow = nullptr;
  onPaid = nullptr;
}

// ---- Service ----

AdService::AdService(Prefs& prefs, Post post, uint32_t seed)
    : prefs_(prefs), post_(std::move(post)), random_(seed) {}

AdService::~AdService() {
  *alive_ = false;
}

void AdService::after(float seconds, std::function<void()> run) {
  pending_.push_back({now_ + seconds, std::move(run)});
}

void AdService::advance(float dt) {
  now_ += dt;
  // Due work may queue more; take what is due first.
  std::vector<Pending> due;
  // What is not yet due moves to the front. The due items keep the order they were queued in, so
  // two that fall due in one step run in that order even if the later one had the earlier time.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [this](const Pending& p) { return p.due > now_; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.run();
}

float AdService::drawLatency() {
  if (mode_ != AdMode::Auto) return latency_;
  return std::uniform_real_distribution<float>(kAutoLatencyMin, kAutoLatencyMax)(random_);
}

void AdService::requestConsentInfoUpdate(const ConsentRequest& request, Done done) {
  bool eea = request.debugGeographyEea || std::find(kConsentRegions.begin(), kConsentRegions.end(),
                                                    request.region) != kConsentRegions.end();
  // The region is judged at the call, but the stored answer is looked up when the update
  // completes, so an answer saved in between counts.
  after(drawLatency(), [this, eea, done = std::move(done)] {
    updated_ = true;
    formRequired_ = eea && !prefs_.hasKey(kConsentKey);
    // Outside the consent regions a value is stored without asking, since canRequestAds() needs
    // one; an earlier answer is left alone.
    if (!eea && !prefs_.hasKey(kConsentKey)) prefs_.setString(kConsentKey, "notrequired");
    post_([done] { done(std::nullopt); });
  });
}

void AdService::loadAndShowConsentFormIfRequired(Done dismissed) {
  if (!updated_) {
    post_([dismissed] { dismissed(AdError{kErrorInternal, "Consent information was not updated."}); });
    return;
  }
  // No form needed is a success, so a caller can call this after every update without checking
  // first.
  if (!formRequired_) {
    post_([dismissed] { dismissed(std::nullopt); });
    return;
  }
  if (!presenter_) {
    post_([dismissed] { dismissed(AdError{kErrorInternal, "No surface to show the consent form on."}); });
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  presenter_->presentConsentForm([this, alive, dismissed](ConsentAnswer answer) {
    // An answer that arrives after the service is gone is not stored, and dismissed does not run.
    if (alive.expired()) return;
    // Stored before dismissed is posted, so canRequestAds() already reflects the answer when it
    // runs.
    prefs_.setString(kConsentKey, answer == ConsentAnswer::Consent ? "consent" : "noconsent");
    formRequired_ = false;
    post_([dismissed] { dismissed(std::nullopt); });
  });
}

bool AdService::canRequestAds() const {
  // Any stored answer will do, a refusal included.
  return updated_ && prefs_.hasKey(kConsentKey);
}

void AdService::resetConsent() {
  prefs_.deleteKey(kConsentKey);
  updated_ = false;
}

void AdService::initialize(std::function<void()> done) {
  after(drawLatency(), [this, done = std::move(done)] {
    initialized_ = true;
    post_(done);
  });
}

void AdService::load(AdFormat format, const std::string& unitId, Loaded done) {
  float latency = drawLatency();
  // Settled at the call, not on arrival: a change of mode or an initialisation that completes
  // meanwhile does not alter the outcome. The random draw comes last, so it is made only in Auto
  // mode and only for a load that would otherwise succeed.
  bool fails =
      mode_ == AdMode::FailLoad || !initialized_ || unitId.empty() ||
      (mode_ == AdMode::Auto && std::uniform_real_distribution<float>(0, 1)(random_) < kAutoFailChance);
  after(latency, [this, format, unitId, fails, done = std::move(done)] {
    if (fails) {
      AdError error{kErrorNoFill, initialized_ ? "No fill." : "The advertising service is not initialised."};
      post_([done, error] { done(nullptr, error); });
      return;
    }
    // Only successful loads are numbered: the first, for unit "home", gives "local:home#1".
    std::string response = "local:" + unitId + "#" + std::to_string(++responses_);
    // The constructor is private, out of reach of make_shared. A shared_ptr must own the advert
    // because show() calls shared_from_this().
    std::shared_ptr<Advert> advert(new Advert(this, alive_, format, std::move(response)));
    post_([done, advert] { done(advert, std::nullopt); });
  });
}

void AdService::showAdvert(const std::shared_ptr<Advert>& advert, std::function<void()> onEarned) {
  // The events of this show are fixed now, so a later destroy of the advert does not cut them off.
  auto opened = advert->onOpened, closed = advert->onClosed;
  auto failed = advert->onFailedToShow;
  // Read before the advert is marked used. A show that fails below uses it up as well, so another
  // try needs a new load.
  bool usable = advert->canShowAd();
  advert->used_ = true;
  auto fail = [this, failed](AdError error) {
    if (failed) post_([failed, error] { failed(error); });
  };
  if (!usable) return fail({kErrorShow, "The advert was already shown."});
  if (mode_ == AdMode::FailShow) return fail({kErrorShow, "The advert failed to show."});
  if (!presenter_) return fail({kErrorInternal, "No surface to show the advert on."});
  // Posted before the presenter starts, so it is handed over ahead of the earned and closed
  // events.
  if (opened) post_(opened);
  float seconds = advert->format() == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  std::weak_ptr<bool> alive = alive_;
  presenter_->presentAdvert(
      advert->format(), seconds, mode_ == AdMode::CloseEarly,
      [this, alive, onEarned] {
        if (!alive.expired() && onEarned) post_(onEarned);
      },
      [this, alive, closed] {
        if (!alive.expired() && closed) post_(closed);
      });
}

}  // namespace eng
