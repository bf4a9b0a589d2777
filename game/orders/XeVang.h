// The truck back from a delivery, waiting by the order house with the money on board: a tap
// collects it, pays the order's reward and parks the truck.
#pragma once

#include <string>

#include "game/world/TapTarget.h"

namespace game {

class XeVang final : public TapTarget {
 public:
  static inline XeVang* mIns = nullptr;
  std::string fx = "sparkles";
  static constexpr float kEffectSeconds = 2;

  XeVang();
  void awake() override;
  void onDestroy() override;

  void mmmCollect();

 protected:
  void onTapped() override { mmmCollect(); }
};

}  // namespace game
