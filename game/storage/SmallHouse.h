// A small house (building row 1): the source of workers. Placing it gives 8, each upgrade 4 more,
// and demolishing it takes back its level + 7. Its construction lives in memory only: a house
// re-created at start is finished.
#pragma once

#include <string>

#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class SmallHouse final : public Placeable {
 public:
  static constexpr const char* kKind = "SmallHouse";
  static constexpr int kWorkersOnPlacement = 8;
  static constexpr int kWorkersPerUpgrade = 4;
  static constexpr int kUpgradeLevelStep = 5;
  static constexpr int kDemolitionWorkers = 7;  // on top of the house's level
  static constexpr int kTutorialPlacedStep = 19;

  std::string nhaCap2 = "emoji:🏘️";  // the picture of an upgraded house

  SmallHouse();

  // The house's template: a 2 x 2 footprint and the house picture with its construction children.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

  // Workers a demolition takes now: the one number its check, its confirmation and its taking use.
  int demolitionWorkers() const;

  void start() override;

 protected:
  void onUpgradeStarted() override;
  void afterUpgrade() override;
  CatalogueRow row() const override;
  void LuuGame() override;
  void onTap() override;
  void selectInDialogs() override;
  void onPlaced() override;
  int workersOnPlacement() const override { return kWorkersOnPlacement; }
  int expOnPlacement() const override { return 0; }
  bool mayDemolish() override;
  void refundDemolition() override;
  DialogPhaHuy::ThongTin demolitionInfo() const override;

 private:
  void showUpgradedPicture();
};

}  // namespace game
