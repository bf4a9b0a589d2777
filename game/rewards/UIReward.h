// The reward popup: a list of items with a little celebration. The gifts are credited by whoever
// grants them, before the popup opens (mmmClaim), so a game closed with the popup still up keeps
// them; the popup only shows what was given.
#pragma once

#include <vector>

#include "game/core/Names.h"
#include "game/core/PlayerItem.h"
#include "game/ui/Dialog.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class UIReward final : public Dialog<UIReward> {
 public:
  static constexpr const char* kNodeName = names::kUIReward;
  static constexpr int kCanvasOrder = 80;
  static constexpr int kSparks = 14;
  static inline UIReward*& mIns = instance;

  eng::Node* mGo_Main = nullptr;
  eng::Node* mRT_Region = nullptr;
  std::vector<PlayerItem> arrPlayerItems;

  static UIReward* mmmBuild(eng::Scene& scene);

  // Adds every entry to the profile and tells the interface, then shows them. Without a profile
  // nothing is given or shown.
  static void mmmClaim(const std::vector<PlayerItem>& items);
  // Adds every entry to the profile and tells the interface.
  static void mmmGrant(const std::vector<PlayerItem>& items);

  void mmmOpen(const std::vector<PlayerItem>& items);
  void mmmHidden();

  UIReward();
  void update(float dt) override;

 private:
  void celebrate();

  std::vector<eng::Node*> sparks_;
  float sparkTime_ = -1;
};

}  // namespace game
