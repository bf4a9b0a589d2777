/*
 * Converts between world units and window pixels, scaling by the letterboxed picture's height and
 * measuring from its middle, with y turned over because screen y runs down.
 */
#include "engine/render/camera.h"

#include "engine/scene/node.h"

namespace eng {

namespace {

Vec2 cameraCentre(const Camera& camera) {
  Node* n = camera.node();
  return n ? n->position().xy() : Vec2{};
}

}  // namespace

Rect Camera::viewport(Vec2 windowSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return {};
  float x = (windowSize.x / windowSize.y) / kAspect;
  // A 1600x1200 window gives x = 0.75: a 1600x900 picture with bars of 150 above and below.
  if (x < 1) return {0, windowSize.y * (1 - x) / 2, windowSize.x, windowSize.y * x};
  float width = windowSize.x / x;
  return {(windowSize.x - width) / 2, 0, width, windowSize.y};
}

float Camera::pixelsPerUnit(Vec2 windowSize) const {
  if (size_ <= 0) return 0;
  return viewport(windowSize).h / (2 * size_);
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 windowSize) const {
  Vec2 mid = viewport(windowSize).center();
  Vec2 centre = cameraCentre(*this);
  float ppu = pixelsPerUnit(windowSize);
  return {mid.x + (world.x - centre.x) * ppu, mid.y - (world.y - centre.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 windowSize) const {
  float ppu = pixelsPerUnit(windowSize);
  // No scale, no inverse: an empty window gives the origin instead of a division by zero.
  if (ppu <= 0) return {};
  Vec2 mid = viewport(windowSize).center();
  Vec2 centre = cameraCentre(*this);
  return {centre.x + (screen.x - mid.x) / ppu, centre.y - (screen.y - mid.y) / ppu, 0};
}

}  // namespace eng
