// The coin and dollar panels: a rewarded advert for a small gift, a few times a day. The gift is
// credited the moment the advert pays, and the reward popup shows it.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/core/PlayerItem.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class QVRAdBtn;

class UIShopAd : public eng::Behaviour {
 public:
  static constexpr int kCanvasOrder = 60;

  eng::Node* mGo_Main = nullptr;
  QVRAdBtn* mAdBtn = nullptr;
  PlayerItem mGift;

  void mmmOpen();
  void mmmHidden();
  void mmmADShow();

  void awake() override;

 protected:
  struct Look {
    const char* name;
    const char* titleKey;
    const char* glyph;
    PlayerItem gift;
  };
  static void mmmBuildPanel(eng::Scene& scene, UIShopAd& panel, const Look& look);

 private:
  AdCaller adCaller_;
};

class UIShopCoin final : public UIShopAd {
 public:
  static constexpr const char* kNodeName = names::kUIShopCoin;
  static inline UIShopCoin* mIns = nullptr;
  static UIShopCoin* mmmBuild(eng::Scene& scene);
  void onDestroy() override;
};

class UIShopMoney final : public UIShopAd {
 public:
  static constexpr const char* kNodeName = names::kUIShopMoney;
  static inline UIShopMoney* mIns = nullptr;
  static UIShopMoney* mmmBuild(eng::Scene& scene);
  void onDestroy() override;
};

}  // namespace game
