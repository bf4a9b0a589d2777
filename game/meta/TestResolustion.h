// Fits the camera's picture to a 16:9 frame: bars above and below on taller screens, left and
// right on wider ones. The engine's camera draws through that letterbox; this keeps its viewport
// as the fraction of the screen it covers, measured from the bottom-left corner.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace game {

class TestResolustion final : public eng::Behaviour {
 public:
  static constexpr float kTargetAspect = 1.7777778f;

  // left, bottom, width, height as fractions of the screen
  eng::Rect rect{0, 0, 1, 1};

  // The viewport fraction for a screen of this size in pixels.
  static eng::Rect fitViewport(eng::Vec2 screen);

  void awake() override;
  // A desktop window can be resized; the fraction follows it.
  void update(float dt) override;

 private:
  void fit();

  eng::Vec2 fittedFor_{};
};

}  // namespace game
