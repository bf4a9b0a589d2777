// What the player must know about the saved game, over every scene: a banner while progress
// cannot be saved (a read-only or full disk), and once, on the farm, that a damaged profile was
// repaired.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class StoreNotice final : public eng::Behaviour {
 public:
  static inline StoreNotice* mIns = nullptr;
  static constexpr const char* kNodeName = "StoreNotice";

  // Makes the canvas with both panels, hidden, kept across scene loads.
  static void create(eng::Scene& scene);

  void awake() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void showTexts();

  eng::Node* saveWarning_ = nullptr;
  eng::Node* repaired_ = nullptr;
  eng::Text* saveText_ = nullptr;
  eng::Text* repairedText_ = nullptr;
  float repairedLeft_ = 0;  // seconds the repaired notice still shows
};

}  // namespace game
