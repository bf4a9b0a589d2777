/*
 * Converts between the camera's window pixels and world units for flat drawables. GroundView::of
 * captures the camera's mapping once, and drawPicture places pictures through that copy, so a view
 * must be taken again after the camera or window changes.
 */
#include "game/world/WorldView.h"

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "game/world/GroundMap.h"

namespace game {

eng::Rect visibleWorld(const eng::Camera& camera, eng::Vec2 windowSize) {
  eng::Rect port = eng::Camera::viewport(windowSize);
  eng::Vec3 topLeft = camera.screenToWorld({port.x, port.y}, windowSize);
  eng::Vec3 bottomRight = camera.screenToWorld({port.x + port.w, port.y + port.h}, windowSize);
  // Window y grows downwards and world y upwards, so the bottom edge comes from the lower right
  // corner and the height is top minus bottom.
  return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

GroundView GroundView::of(const eng::Camera& camera, eng::Vec2 windowSize) {
  const eng::Node* node = camera.node();
  // A camera without a node is taken to stand at the world origin.
  return {eng::Camera::viewport(windowSize).center(), node ? node->position().xy() : eng::Vec2{},
          camera.pixelsPerUnit(windowSize), visibleWorld(camera, windowSize)};
}

// Edges count: a box that just meets the border touches.
bool touches(const eng::Rect& view, eng::Vec2 centre, eng::Vec2 size) {
  return centre.x + size.x / 2 >= view.x && centre.x - size.x / 2 <= view.x + view.w &&
         centre.y + size.y / 2 >= view.y && centre.y - size.y / 2 <= view.y + view.h;
}

void drawPicture(eng::RenderBackend& backend, const GroundView& view, const Picture& picture) {
  eng::SpriteDraw draw;
  draw.sprite = picture.sprite;
  // The sprite is drawn by its centre, half a height above the base.
  draw.center = view.toPixels(picture.base + eng::Vec2{0, picture.size.y / 2});
  draw.size = picture.size * view.ppu;
  draw.flipX = picture.flipX;
  draw.tint = picture.tint;
  backend.drawSprite(draw);
}

}  // namespace game
