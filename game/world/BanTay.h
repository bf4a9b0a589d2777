// The tutorial's hand, drawn on the tutorial's hands canvas: a big bouncing 👆 with a soft glow
// whose fingertip presses on its target (the pointing hand), or that slides away from its target the
// way the player is to drag it (the dragging hand). It follows the target every frame and hides
// while the player cannot see or reach the target.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "game/world/TutorialTarget.h"

namespace eng {
class Canvas;
class Image;
class Node;
}  // namespace eng

namespace game {

class BanTay final : public eng::Behaviour {
 public:
  enum class Kieu { Chi, Keo };  // pointing, dragging

  static constexpr const char* kSprite = "emoji:👆";
  static constexpr float kSize = 124;          // canvas units
  static constexpr float kBobDistance = 22;    // how far the pointing hand lifts off its target
  static constexpr float kBobSeconds = 0.45f;  // one way
  static constexpr float kDragSeconds = 1.4f;  // one slide
  static constexpr eng::Vec2 kDragPath{170, 70};

  BanTay(TutorialTarget target, Kieu kieu) : target_(std::move(target)), kieu_(kieu) {}

  // A new hand on the overlay canvas.
  static BanTay* mmmMake(eng::Canvas& overlay, TutorialTarget target, Kieu kieu);

  const TutorialTarget& target() const { return target_; }
  Kieu kieu() const { return kieu_; }
  // The player sees it now: it is not hidden and its target can be seen and reached.
  bool shown() const;
  // What it covers on the overlay, its target included, at the far end of its movement; none while
  // it is not shown. The talk bubble keeps out of it.
  std::optional<eng::Rect> area() const;

  void start() override;
  void update(float dt) override;

 private:
  void build();
  void layout(eng::Rect target);
  void layoutPointing(eng::Rect target);
  void layoutDragging(eng::Rect target);
  // Puts the finger with its tip on `tip`, pointing back along `out`; returns its centre.
  eng::Vec2 placeFinger(eng::Vec2 tip, eng::Vec2 out, float alpha);
  eng::Canvas* overlay() const;

  TutorialTarget target_;
  Kieu kieu_;
  float phase_ = 0;        // 0..1 and back: the finger's lift, or 0..1 along the drag
  float ripplePhase_ = 0;  // 0..1: the ripple's growth since the last press
  std::optional<eng::Rect> area_;
  eng::Node* look_ = nullptr;
  eng::Image* glow_ = nullptr;
  eng::Image* ripple_ = nullptr;
  eng::Image* shadow_ = nullptr;
  eng::Image* finger_ = nullptr;
};

}  // namespace game
