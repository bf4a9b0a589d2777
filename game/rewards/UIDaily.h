// The daily reward: seven day cells with claimable and claimed markers and one claim that collects
// every claimable day at once. Opens at start on a day with a reward, and when the tutorial ends.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "game/core/Names.h"
#include "game/core/PlayerItem.h"
#include "game/rewards/DailyCalendar.h"
#include "game/ui/Dialog.h"

namespace eng {
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

// One day cell.
class UIDailyItem final : public eng::Behaviour {
 public:
  eng::Text* mTextDaily = nullptr;
  eng::Node* mRT_Parent = nullptr;
  eng::Node* mGoClaim = nullptr;
  eng::Node* mGOClaimed = nullptr;
  UIDailyReward mReward;
  float mItemSide = 64;

  void mmmInit(const UIDailyReward& day);
  void onEnable() override;
  void onDisable() override;

 private:
  void refresh();
};

class UIDaily final : public Dialog<UIDaily> {
 public:
  static constexpr const char* kNodeName = names::kUIDaily;
  static constexpr int kCanvasOrder = 60;
  static inline UIDaily*& mIns = instance;

  std::vector<UIDailyReward> arrUIDailyReward;
  std::vector<UIDailyItem*> arrUIDailyItem;
  eng::Node* mGo_Main = nullptr;
  eng::Node* mGO_Claim = nullptr;
  bool isCanClick = true;

  static UIDaily* mmmBuild(eng::Scene& scene, const DailyCalendar& calendar);

  void mmmOpen();
  void mmmClose();
  void mmmClaim();
  // What one claim would give now: every claimable day's rewards, kinds added together.
  std::vector<PlayerItem> mmmClaimable() const;

  UIDaily();
  void start() override;

 private:
  eng::Routine openAtStart();
};

}  // namespace game
