// Orthographic camera on its node: the node's world position is the centre of the view.
// The view keeps a 16:9 picture letterboxed inside the window.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Camera : public Component {
 public:
  static constexpr float kAspect = 16.f / 9.f;

  // Half the visible height in world units.
  float orthographicSize() const { return size_; }
  void setOrthographicSize(float s) { size_ = s; }
  Color background() const { return background_; }
  void setBackground(Color c) { background_ = c; }

  // The part of a window of this size the picture occupies (letterbox or pillarbox bars outside).
  static Rect viewport(Vec2 windowSize);
  Vec2 worldToScreen(Vec3 world, Vec2 windowSize) const;
  Vec3 screenToWorld(Vec2 screen, Vec2 windowSize) const;
  // Window pixels per world unit.
  float pixelsPerUnit(Vec2 windowSize) const;

 private:
  float size_ = 5.f;
  Color background_ = Color::rgb(120, 180, 90);
};

}  // namespace eng
