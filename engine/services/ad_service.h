// Stand-in for a mobile advertising SDK with its consent form, shaped like the real ones: a consent
// information update and a form, initialisation, interstitial and rewarded adverts loaded by unit id
// that take a moment to arrive and can fail, and full-screen shows with opened, closed, failed and
// reward-earned events. The full-screen pictures (the consent form, the advert) are drawn by a
// Presenter the app supplies. Every callback is handed to the Post function rather than called in
// place, as a real SDK answers from its own thread; the user of the service decides where they run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs;

// How the stand-in behaves. Auto is the everyday one: loads take a second or two and one in five
// fails. The others force a path for tests and the automation driver.
enum class AdMode { Auto, Ready, FailLoad, FailShow, CloseEarly };

// "auto", "ready", "noload", "noshow", "early"; none for another word.
std::optional<AdMode> adModeFromName(std::string_view name);
std::string_view adModeName(AdMode mode);

enum class AdFormat { Interstitial, Rewarded };

struct AdError {
  int code = 0;
  std::string message;
};

enum class ConsentAnswer { Consent, DoNotConsent };

// What the service shows full screen; the app draws it.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void presentConsentForm(std::function<void(ConsentAnswer)> answered) = 0;
  // Runs an advert of seconds. earned when a rewarded one has run to its end; closed when the viewer
  // closes it (watched or not). closeEarly: the simulated viewer leaves before the end.
  virtual void presentAdvert(AdFormat format, float seconds, bool closeEarly, std::function<void()> earned,
                             std::function<void()> closed) = 0;
};

class AdService;

// One loaded advert. Events are set before show(); each runs at most once per show.
class Advert : public std::enable_shared_from_this<Advert> {
 public:
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;
  std::function<void()> onPaid;

  AdFormat format() const { return format_; }
  const std::string& responseInfo() const { return response_; }
  // False once shown, or destroyed, or when the service is gone.
  bool canShowAd() const;
  // onEarned: the reward-earned callback of rewarded adverts.
  void show(std::function<void()> onEarned = {});
  void destroy();

 private:
  friend class AdService;
  Advert(AdService* service, std::weak_ptr<bool> alive, AdFormat format, std::string response)
      : service_(service), alive_(std::move(alive)), format_(format), response_(std::move(response)) {}
  AdService* service_;
  std::weak_ptr<bool> alive_;
  AdFormat format_;
  std::string response_;
  bool used_ = false;
};

class AdService {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using Done = std::function<void(std::optional<AdError>)>;
  using Loaded = std::function<void(std::shared_ptr<Advert>, std::optional<AdError>)>;

  // prefs keeps the consent answer across runs (the real SDKs keep it on the device).
  AdService(Prefs& prefs, Post post, uint32_t seed = 1);
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void setMode(AdMode mode) { mode_ = mode; }
  AdMode mode() const { return mode_; }
  void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  // Seconds a load or a consent update takes in the forced modes (Auto draws its own).
  void setLatency(float seconds) { latency_ = seconds; }
  static constexpr float kRewardedSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;
  static constexpr const char* kConsentKey = "adconsent";

  // Moves the service's own time on: pending loads and updates complete when due.
  void advance(float dt);

  // Consent. A form is required for the EEA (the region, or the test geography) until answered.
  struct ConsentRequest {
    std::string region;
    bool debugGeographyEea = false;
  };
  void requestConsentInfoUpdate(const ConsentRequest& request, Done done);
  bool isConsentFormRequired() const { return formRequired_; }
  void loadAndShowConsentFormIfRequired(Done dismissed);
  bool canRequestAds() const;
  // Forgets the answer, so the next update asks again (the settings' privacy choice).
  void resetConsent();

  void initialize(std::function<void()> done);
  bool initialized() const { return initialized_; }
  void load(AdFormat format, const std::string& unitId, Loaded done);

 private:
  friend class Advert;
  struct Pending {
    float due;
    std::function<void()> run;
  };
  void after(float seconds, std::function<void()> run);
  float drawLatency();
  void showAdvert(const std::shared_ptr<Advert>& advert, std::function<void()> onEarned);

  Prefs& prefs_;
  Post post_;
  std::mt19937 random_;
  AdMode mode_ = AdMode::Auto;
  AdPresenter* presenter_ = nullptr;
  float latency_ = 0.5f;
  float now_ = 0;
  std::vector<Pending> pending_;
  bool updated_ = false;
  bool formRequired_ = false;
  bool initialized_ = false;
  int responses_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
