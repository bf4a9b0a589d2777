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

// The world rectangle the camera shows in a window of this size (x, y = bottom-left).
eng::Rect visibleWorld(const eng::Camera& camera, eng::Vec2 windowSize);
// Whether a box of this size centred at a world point touches the rectangle.
bool touches(const eng::Rect& view, eng::Vec2 centre, eng::Vec2 size);
// Draws a picture standing on its base point, grown by `grow` (hides seams between tiles).
void drawPicture(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                 const Picture& picture, float grow = 1);

}  // namespace game
