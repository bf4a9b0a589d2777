/*
 * Draws each picture in view right after its own shadow, so a later picture's shadow falls over
 * earlier pictures.
 */
#include "game/world/SceneryLayer.h"

#include "game/world/WorldView.h"

namespace game {

void SceneryLayer::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  eng::Rect view = visibleWorld(camera, windowSize);
  for (const Picture& p : pictures_) {
    // The base is the bottom centre, so the middle lies half a height above it.
    if (!touches(view, p.base + eng::Vec2{0, p.size.y / 2}, p.size)) continue;
    float w = p.size.x * 0.8f;
    Picture shadow{"shape:shadow", p.base - eng::Vec2{0, w * 0.25f}, {w, w * 0.5f}};
    drawPicture(backend, camera, windowSize, shadow);
    drawPicture(backend, camera, windowSize, p);
  }
}

}  // namespace game
