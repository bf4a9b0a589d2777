/*
 * Lays one flat colour over a footprint's diamond, placed from the node's current position, and
 * skips the draw when its box is out of view.
 */
#include "game/build/LandShade.h"

#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "game/world/WorldView.h"

namespace game {

eng::Rect LandShade::groundBounds() const {
  // Each cell along either axis adds half a diamond: 3 x 2 cells of 2 x 1 span 5 x 2.5.
  eng::Vec2 extent = footprint_.cellDiamond() * (float(footprint_.sizeX + footprint_.sizeZ) / 2);
  eng::Vec2 centre = node()->position().xy() + footprint_.centre();
  return {centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
}

void LandShade::drawOnGround(eng::RenderBackend& backend, const GroundView& view) {
  eng::Vec2 origin = node()->position().xy();
  eng::Vec2 extent = footprint_.cellDiamond() * (float(footprint_.sizeX + footprint_.sizeZ) / 2);
  if (!touches(view.world, origin + footprint_.centre(), extent)) return;
  auto corner = [&](int i, int j) {
    eng::Vec2 at = origin + footprint_.localCorner(i, j);
    return eng::ColorVertex{view.toPixels(at), shade_};
  };
  eng::ColorVertex bottom = corner(0, 0), right = corner(footprint_.sizeX, 0);
  eng::ColorVertex top = corner(footprint_.sizeX, footprint_.sizeZ), left = corner(0, footprint_.sizeZ);
  // The triangles share the bottom-top edge without overlapping; a see-through colour would show
  // darker where it was laid twice.
  const eng::ColorVertex quad[6] = {bottom, right, top, bottom, top, left};
  backend.drawTriangles(quad, 6);
}

}  // namespace game
