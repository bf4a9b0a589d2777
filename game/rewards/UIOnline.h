// The online gift: dollars that become ready three minutes after the last claim and grow by one for
// every further three minutes of play, from 3 up to 100; the claim also shows an interstitial advert.
// UIOnlineButton is its HUD button with the countdown and the ready marker.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "game/core/Names.h"
#include "game/core/PlayerItem.h"
#include "game/ui/Dialog.h"

namespace eng {
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class UIOnline final : public Dialog<UIOnline> {
 public:
  static constexpr const char* kNodeName = names::kUIOnline;
  static constexpr int kCanvasOrder = 60;
  static constexpr int kMinGift = 3, kMaxGift = 100;
  static inline UIOnline*& mIns = instance;

  int mTimeMoney = 180;
  std::vector<PlayerItem> arrPlayerItem;
  eng::Node* mRT_Parent = nullptr;
  eng::Node* mGoMain = nullptr;

  static UIOnline* mmmBuild(eng::Scene& scene);
  // The dollars the gift is worth at clock time now, given when it became ready.
  static int mmmAmount(double now, double timeEnd, int timeMoney);

  void mmmOpen();
  // The gift button: opens a ready gift, tells the player when it is not ready yet.
  void mmmTryOpen();
  void mmmClose();
  void mmmClaim();
  void mmmUILoads();

  UIOnline();
};

class UIOnlineButton final : public eng::Behaviour {
 public:
  static inline UIOnlineButton* mIns = nullptr;

  eng::Node* mGO_Notice = nullptr;
  eng::Node* mGo_RegionTime = nullptr;
  eng::Text* mTextTime = nullptr;
  UIOnline* mUIOnline = nullptr;

  // Adds the marker and the countdown to the HUD's gift button.
  static UIOnlineButton* mmmAttach(eng::Node* button, UIOnline* dialog);

  void mmmBtn();
  void mmmRefresh();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace game
