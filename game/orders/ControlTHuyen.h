// The boats at the pier and their five crates: whoever changes the stock asks it (through the order
// board) to let every crate re-check whether the stock covers its request.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "game/core/Names.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct DeliveryData;
class Thuyen;

class ControlTHuyen final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kControlThuyen;
  static inline ControlTHuyen* instance = nullptr;

  std::vector<eng::Node*> mangThuyen;  // the boats, by crate slot
  std::vector<eng::Vec3> posHieuUng;   // where the loading pictures appear, by crate slot
  std::vector<Thuyen*> crates;

  static ControlTHuyen* mmmBuild(eng::Scene& scene, eng::Node* parent, const DeliveryData& data);

  ControlTHuyen();
  void awake() override;
  void onDestroy() override;

  void giaoHang(int i);
  void checkSanPham();
};

}  // namespace game
