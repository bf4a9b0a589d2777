// The barn "NhaKho": the shared stock standing on the farm. A tap opens the warehouse; an upgrade
// rebuilds it for a minute and raises the capacity by 200 at once. It stands in the scene from the
// first start, can be moved and rotated, and is never bought or demolished.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class Barn final : public Placeable {
 public:
  static constexpr const char* kKind = "Barn";
  static constexpr const char* kName = names::kNhaKho;
  static constexpr int kUpgradeSeconds = 60;
  static constexpr int kCapacityPerUpgrade = 200;
  static constexpr int kUpgradeLevelStep = 5;  // player levels between two upgrades

  // A tap is any release over the barn it was pressed on, however long or far the press went.
  static constexpr float kAnyDistance = 1e9f, kAnySeconds = 1e9f;

  int timegoc = kUpgradeSeconds;

  Barn();

  // The barn's template: a 3 x 3 footprint and the barn picture with its construction children.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

 protected:
  CatalogueRow row() const override { return {.timexay = kUpgradeSeconds}; }
  void LuuGame() override;
  void onTap() override;
  void beforeUpgrade() override;
  void onUpgradeStarted() override;
};

}  // namespace game
