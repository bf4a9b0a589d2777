// The manufactory: a building bought, placed, built, moved and rotated like the others, with no
// production of its own yet. Once built a tap only says it is coming soon. Child 6 is shown once its
// construction is completed.
#pragma once

#include <string>

#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class ManuFactory final : public Placeable {
 public:
  static constexpr const char* kKind = "ManuFactory";
  static constexpr size_t kCompleted = 6;

  ManuFactory();

  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

  void onPointerUp(const eng::PointerEvent& e) override;

 protected:
  CatalogueRow row() const override;
  void LuuGame() override;
  void firstPlacement() override;
  bool mayDemolish() override { return !tutorialRunning(); }
};

}  // namespace game
