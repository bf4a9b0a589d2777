// What the local advertising service shows full screen: its consent form, and its advert, a short
// animated house advert for the farm with a countdown and a close button. Built in the farm scene
// over everything else; the service reaches it as its presenter.
#pragma once

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/services/ad_service.h"
#include "game/core/Names.h"

namespace eng {
class Button;
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class AdScreen final : public eng::Behaviour, public eng::AdPresenter {
 public:
  static constexpr const char* kNodeName = names::kAdScreen;
  static constexpr int kCanvasOrder = 900;  // over the HUD, the dialogs and the notices
  // The simulated viewer who leaves early does so after this long.
  static constexpr float kEarlyCloseSeconds = 1;
  static inline AdScreen* mIns = nullptr;

  static AdScreen* mmmBuild(eng::Scene& scene);

  void presentConsentForm(std::function<void(eng::ConsentAnswer)> answered) override;
  void presentAdvert(eng::AdFormat format, float seconds, bool closeEarly, std::function<void()> earned,
                     std::function<void()> closed) override;

  // The buttons.
  void mmmConsent(eng::ConsentAnswer answer);
  void mmmClose();

  bool advertShowing() const { return showing_; }

  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  friend struct AdScreenParts;
  void finishAdvert();
  void animate();

  eng::Node* consent_ = nullptr;
  eng::Node* advert_ = nullptr;
  eng::Text* countdown_ = nullptr;
  eng::Button* close_ = nullptr;
  eng::Image* progress_ = nullptr;
  eng::Node* tractor_ = nullptr;
  eng::Node* crops_ = nullptr;
  eng::Node* sparkle_ = nullptr;
  std::function<void(eng::ConsentAnswer)> answered_;
  std::function<void()> earned_, closed_;
  eng::AdFormat format_ = eng::AdFormat::Rewarded;
  bool showing_ = false, closeEarly_ = false, watched_ = false;
  float length_ = 0, elapsed_ = 0;
};

}  // namespace game
