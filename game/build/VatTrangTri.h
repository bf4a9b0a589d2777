// A decoration: bought on the shop's decoration page, placed, built, moved, turned and demolished
// like every placeable object, but it only beautifies the farm. It gives its row's experience once,
// keeps no level, refunds its dollar price less 10 (never below nothing) when demolished, and comes
// back complete after a restart.
#pragma once

#include <string>

#include "game/world/Placeable.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

class VatTrangTri final : public Placeable {
 public:
  static constexpr const char* kFamily = "trangtri";

  int idtrangtri = 0;

  VatTrangTri();

  // The decoration of catalogue row kind: its footprint and the row's pictures under child 1.
  static eng::Node* mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int kind);
  // What a demolition gives back for a dollar price.
  static int refundFor(int giamuausd);

  // Every picture under child 1 sorts by its own height.
  void SetOder() override;

 protected:
  CatalogueRow row() const override;
  std::string counterKey() const override;
  void onTap() override;
  void selectInDialogs() override;
  void onTutorialRelease(bool tap) override;
  void firstPlacement() override;
  int expOnPlacement() const override;
  void refundDemolition() override;
  DialogPhaHuy::ThongTin demolitionInfo() const override;
};

}  // namespace game
