// The highlight shown with a hand on an interface element: the screen dims around the element,
// which stands in a softly pulsing golden frame. Drawn on the tutorial overlay; it follows the
// element and hides while the element cannot be seen or reached.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "game/world/TutorialTarget.h"

namespace eng {
class Canvas;
class Image;
class Node;
}  // namespace eng

namespace game {

class TutorialHighlight final : public eng::Behaviour {
 public:
  static constexpr eng::Color kDim{0.02f, 0.03f, 0.06f, 0.5f};
  static constexpr float kMargin = 12;  // canvas units between the element and the frame
  static constexpr float kFrame = 5;
  static constexpr float kPulseSeconds = 0.7f;

  explicit TutorialHighlight(TutorialTarget target) : target_(std::move(target)) {}

  static TutorialHighlight* mmmMake(eng::Canvas& overlay, TutorialTarget target);

  void start() override;
  void update(float dt) override;

 private:
  void build();
  void layout(eng::Rect hole);

  TutorialTarget target_;
  float pulse_ = 0;  // 0..1 and back, driven by a looping tween
  eng::Node* look_ = nullptr;
  std::array<eng::Image*, 4> dim_{};
  std::array<eng::Image*, 4> frame_{};
};

}  // namespace game
