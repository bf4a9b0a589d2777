// The coin and dollar panels: a rewarded advert for a small gift, a few times a day. The gift is
// credited the moment the advert pays, and the reward popup shows it.
#pragma once

#include <string>

#include "game/ads/QVRAdsManager.h"
#include "game/core/Names.h"
#include "game/core/PlayerItem.h"
#include "game/ui/Dialog.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class QVRAdBtn;

// What the two panels share; Self is the panel's own class, for its instance slot.
template <class Self>
class UIShopAd : public Dialog<Self> {
 public:
  static constexpr int kCanvasOrder = 60;
  static inline Self*& mIns = Dialog<Self>::instance;

  eng::Node* mGo_Main = nullptr;
  QVRAdBtn* mAdBtn = nullptr;
  PlayerItem mGift;

  void mmmOpen();
  void mmmHidden();
  void mmmADShow();

  UIShopAd();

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

class UIShopCoin final : public UIShopAd<UIShopCoin> {
 public:
  static constexpr const char* kNodeName = names::kUIShopCoin;
  static UIShopCoin* mmmBuild(eng::Scene& scene);
};

class UIShopMoney final : public UIShopAd<UIShopMoney> {
 public:
  static constexpr const char* kNodeName = names::kUIShopMoney;
  static UIShopMoney* mmmBuild(eng::Scene& scene);
};

extern template class UIShopAd<UIShopCoin>;
extern template class UIShopAd<UIShopMoney>;

}  // namespace game
