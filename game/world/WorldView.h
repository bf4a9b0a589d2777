// Helpers of the world's own drawables: what the camera shows, and drawing a picture at a world
// place through it.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Camera;
class RenderBackend;
}  // namespace eng

namespace game {

struct Picture;

// Where flat world drawables land: the pixel of every world point in the target (the window, or a
// cached picture of a part of it) and the world rectangle the target shows.
struct GroundView {
  eng::Vec2 mid;     // the pixel `centre` lands on
  eng::Vec2 centre;  // a world point
  float ppu = 0;     // pixels per world unit
  eng::Rect world;   // x, y = bottom-left

  // The camera's own map, with the arithmetic of Camera::worldToScreen.
  static GroundView of(const eng::Camera& camera, eng::Vec2 windowSize);
  eng::Vec2 toPixels(eng::Vec2 at) const {
    return {mid.x + (at.x - centre.x) * ppu, mid.y - (at.y - centre.y) * ppu};
  }
};

// The world rectangle the camera shows in a window of this size (x, y = bottom-left).
eng::Rect visibleWorld(const eng::Camera& camera, eng::Vec2 windowSize);
// Whether a box of this size centred at a world point touches the rectangle.
bool touches(const eng::Rect& view, eng::Vec2 centre, eng::Vec2 size);
// Draws a picture standing on its base point.
void drawPicture(eng::RenderBackend& backend, const GroundView& view, const Picture& picture);

}  // namespace game
