// Pans and zooms the camera on its node from drags, pinches and the wheel, keeping the view centre
// inside world bounds and the zoom between two orthographic sizes; a lock flag stops both.
#pragma once

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour.h"

namespace eng {

class Camera;

class TouchCamera final : public Behaviour, public CameraGestures {
 public:
  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }

  float minSize() const { return minSize_; }
  float maxSize() const { return maxSize_; }
  void setSizeRange(float minSize, float maxSize);
  // World rectangle (x, y = bottom-left) the view centre stays in; an empty rectangle means no bounds.
  const Rect& bounds() const { return bounds_; }
  void setBounds(Rect bounds);

  // Gestures from the input router, in window pixels of the platform's window.
  void pan(Vec2 screenFrom, Vec2 screenTo) override;
  void zoom(float factor, Vec2 screenCenter) override;
  // The same for a given window size: the world point under the finger follows it.
  void panView(Vec2 screenFrom, Vec2 screenTo, Vec2 windowSize);
  void zoomView(float factor, Vec2 screenCenter, Vec2 windowSize);

  void onEnable() override;
  void onDisable() override;

 private:
  Camera* camera();
  Vec2 windowSize();
  void moveCentre(Vec2 delta);

  Camera* camera_ = nullptr;
  bool locked_ = false;
  float minSize_ = 2;
  float maxSize_ = 12;
  Rect bounds_{};
};

}  // namespace eng
