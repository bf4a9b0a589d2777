// The farm's main house: a landmark that stands from the first start. It can be moved and rotated
// but never demolished and has no level or construction; a tap shows its name in the info popup.
#pragma once

#include <string>

#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class MainHouse final : public Placeable {
 public:
  static constexpr const char* kKind = "MainHouse";

  MainHouse();

  // The house's template: a 3 x 3 footprint and the house picture.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

 protected:
  CatalogueRow row() const override { return {}; }
  void onTap() override;
  // The tutorial does not block the house.
  void onTutorialRelease(bool tap) override { releaseInPlay(tap); }
};

}  // namespace game
