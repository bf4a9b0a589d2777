// The pier: locked (child 0, a sign) below level 10, then it shows the boats for good. A farm that
// reached level 10 before the pier stood gets its boats and their first requests at start.
#pragma once

#include "game/world/TapTarget.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct DeliveryData;

class BenTau final : public TapTarget {
 public:
  static constexpr int kLevel = 10;
  eng::Node* controlThuyen = nullptr;

  // The pier with its lock sign (child 0) and its boats (hidden until unlocked).
  static BenTau* mmmBuild(eng::Scene& scene, const DeliveryData& data);

  BenTau();
  void start() override;
  void bat();
  bool unlocked() const;

 protected:
  void onTapped() override;
};

}  // namespace game
