// The timer bubble over an object under construction (or a land parcel being opened): the time
// left, the progress, and finishing the work at once for 5 coins or for a rewarded advert. It serves
// one object at a time, named in "hientimexay", and closes itself 3 s after it was last shown.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class DialogTimeXay final : public Dialog<DialogTimeXay> {
 public:
  static constexpr const char* kNodeName = names::kDialogTimeXay;
  static constexpr const char* kShowKey = "hientimexay";
  static constexpr const char* kNobody = "a";
  static constexpr int kSpeedUpCoins = 5;
  static constexpr float kLifeSeconds = 3;
  static constexpr int kCanvasOrder = 3;  // over the farm, under the HUD

  eng::Text* txtTime = nullptr;
  eng::Image* imgFill = nullptr;
  eng::RoutineHandle hien;
  std::string tenOb;

  // Builds the bubble (hidden) on a world canvas.
  static DialogTimeXay* mmmBuild(eng::Scene& scene);

  DialogTimeXay();

  void show(const std::string& name, float x, float y);
  void Close();
  // Whether the bubble serves the object of that name now.
  bool serves(const std::string& name) const;
  // What the served object writes on each of its ticks: the time left and the progress against total.
  void mmmSetTime(int secondsLeft, int totalSeconds);

  void xaynhanh();
  void xaynhanhAd();

 private:
  void ready() override;
  eng::Routine autoClose();
  void finishServedObject();

  AdCaller adCaller_;
};

}  // namespace game
