/*
 * Turns drags and zoom gestures, given in window pixels, into moves of the node that carries the
 * camera. Both convert through the camera to world points and end in moveCentre, which applies the
 * bounds. Enabling registers the object with the engine's input, and disabling withdraws it.
 */
#include "engine/render/touch_camera.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

void TouchCamera::setSizeRange(float minSize, float maxSize) {
  minSize_ = std::min(minSize, maxSize);
  // Compares the parameters, so swapped arguments (12, 2) still give 2 to 12; std::clamp in
  // zoomView needs that order.
  maxSize_ = std::max(minSize, maxSize);
}

void TouchCamera::setBounds(Rect bounds) {
  bounds_ = bounds;
  // A zero move pulls the present position inside the new bounds at once.
  moveCentre({});
}

void TouchCamera::pan(Vec2 screenFrom, Vec2 screenTo) {
  panView(screenFrom, screenTo, windowSize());
}

void TouchCamera::zoom(float factor, Vec2 screenCenter) {
  zoomView(factor, screenCenter, windowSize());
}

void TouchCamera::panView(Vec2 screenFrom, Vec2 screenTo, Vec2 windowSize) {
  Camera* cam = camera();
  if (locked_ || !cam) return;
  Vec3 from = cam->screenToWorld(screenFrom, windowSize);
  Vec3 to = cam->screenToWorld(screenTo, windowSize);
  moveCentre((from - to).xy());
}

void TouchCamera::zoomView(float factor, Vec2 screenCenter, Vec2 windowSize) {
  Camera* cam = camera();
  if (locked_ || !cam || factor <= 0) return;
  Vec3 before = cam->screenToWorld(screenCenter, windowSize);
  // A factor above 1 zooms in: size 6 with factor 2 becomes 3.
  cam->setOrthographicSize(std::clamp(cam->orthographicSize() / factor, minSize_, maxSize_));
  Vec3 after = cam->screenToWorld(screenCenter, windowSize);
  moveCentre((before - after).xy());
}

void TouchCamera::onEnable() {
  if (scene().hasEngine()) engine().input().setCameraGestures(this);
}

void TouchCamera::onDisable() {
  // Another object may have registered since, and its registration must stay.
  if (scene().hasEngine() && engine().input().cameraGestures() == this)
    engine().input().setCameraGestures(nullptr);
}

Camera* TouchCamera::camera() {
  if (!camera_) camera_ = node()->getComponent<Camera>();
  return camera_;
}

Vec2 TouchCamera::windowSize() {
  return engine().platform().windowSize();
}

void TouchCamera::moveCentre(Vec2 delta) {
  if (!node()) return;
  Vec3 p = node()->position();
  p.x += delta.x;
  p.y += delta.y;
  // One positive side turns the bounds on; a zero height then pins y to bounds_.y.
  if (bounds_.w > 0 || bounds_.h > 0) {
    p.x = std::clamp(p.x, bounds_.x, bounds_.x + bounds_.w);
    p.y = std::clamp(p.y, bounds_.y, bounds_.y + bounds_.h);
  }
  node()->setPosition(p);
}

}  // namespace eng
