// A flying reward: pops up where it was earned, then flies on a quadratic curve to its counter on
// the HUD (or into the barn) and credits its amount when it arrives, not before.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace eng {
class Node;
class SpriteRenderer;
class Text;
}  // namespace eng

namespace game {

class RecieveCoin final : public eng::Behaviour {
 public:
  enum Kind { kExp = 0, kUsd = 1, kCoin = 2, kEnergy = 3, kKho = 4 };
  static constexpr int numberPointsCoin = 15;
  static constexpr float kReach = 0.1f;

  int id = kExp;
  int numberCoin = 0;
  float speed = 0.5f;
  std::vector<eng::Vec2> positionCoin;
  int indexArrayCoin = 0;
  eng::Node* pointerCoin = nullptr;   // the target
  eng::Node* pointerRight = nullptr;  // the curve's control point (child of the template)
  eng::Node* Coin = nullptr;          // the moving image
  eng::Text* NumberCoinText = nullptr;
  eng::Node* appear = nullptr;  // the picture that pops up first
  std::string exp = "emoji:⭐", money = "emoji:💵", coin = "emoji:🪙", energy = "emoji:⚡";
  bool isRun = false;
  bool PointedCoin = false;
  // False for a reward already credited when it was earned: the flight is only its picture.
  bool credit = true;

  // Builds the template: appear picture, amount text, moving image and control point.
  static eng::Node* make(eng::Scene& scene, eng::Node* parent, const std::string& name);

  void start() override;
  void update(float dt) override;

 private:
  void pickLook();
  eng::Node* findTarget() const;
  eng::Vec2 targetPoint() const;
  void computeCurve();
  void arrive();
  eng::Routine flight();
  eng::Routine accelerate();
};

}  // namespace game
