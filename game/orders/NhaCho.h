// The order house of the farm: a fixed building whose tap opens the order board. It keeps its
// cells on the grid taken so nothing is built over it.
#pragma once

#include <string>

#include "game/core/Names.h"
#include "game/world/TapTarget.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class NhaCho final : public TapTarget {
 public:
  static constexpr const char* kKind = "NhaCho";
  static constexpr const char* kOrderDialog = names::kDialogDonHang;
  static constexpr int kSize = 2;  // footprint cells along each axis

  // The house's template: the footprint markers, then the picture (child 1) on its footprint.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name);

  void start() override;

 protected:
  void onTapped() override;

 private:
  void occupyCells();
  void setDrawOrder();
};

}  // namespace game
