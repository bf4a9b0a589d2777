// The tutorial's hands as the farm manager offers them to every object by name: the pointing hand
// on an interface element or at a world point, the dragging hand, the highlight, removing them, and
// starting, finishing and skipping the tutorial. It lives on the manager's node. The tutorial's
// state is the profile's HuongDan: every pointing hand raises it by one.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/Names.h"

namespace eng {
class Canvas;
}

namespace game {

class BanTay;
class TutorialHighlight;
struct TutorialTarget;

class Tutorial final : public eng::Behaviour {
 public:
  static inline Tutorial* mIns = nullptr;
  static constexpr const char* kShopButton = names::kBtnShop;
  static constexpr const char* kShopList = "DialogShop/0/6/1";  // the scroll view of the shop's items
  static constexpr const char* kDailyDialog = names::kUIDaily;
  static constexpr float kFinishSeconds = 1;

  // The highlights and the hands are drawn on their own canvases.
  Tutorial(eng::Canvas& highlights, eng::Canvas& hands) : highlights_(highlights), hands_(hands) {}

  BanTay* obj = nullptr;              // the current hand, or none
  TutorialHighlight* obj2 = nullptr;  // the current highlight, or none

  // HuongDan: 0 when the tutorial is not running (or there is no profile).
  static int step();

  void batdauhuongdan();
  void SinhBanTayCanvas(const std::string& element);
  // At a scene object (or a part of one, by path): the point a tap reaches it, or the element when it
  // is one.
  void SinhBanTay(const std::string& objectPath);
  // The same hands without moving the step on.
  void SinhBanTayLai(const std::string& objectPath);
  void SinhBanTayCanvasLai(const std::string& element);
  void SinhBanTaykeo(const std::string& path);
  void mmmClearTutorial();
  void XongHuongDan();
  // Hides the current hand for a while (an object finishing its construction); the step stays.
  void AnBanTay(float seconds);
  // The tutorial is over for good: no hand, HuongDan 0, the camera free, the shop list scrolls.
  void mmmStop();

  // The driver's "hand": "ui:PATH", "world:X,Y", "drag:PATH", or "" when the player sees no hand.
  std::string mmmHandQuery() const;

  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  bool advance();
  void showHand(const TutorialTarget& target);
  void setShopScrolling(bool on);
  eng::Routine finish();
  eng::Routine showHandLater(float seconds);

  eng::Canvas& highlights_;
  eng::Canvas& hands_;
  eng::RoutineHandle hidden_;
};

}  // namespace game
