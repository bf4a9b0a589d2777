/*
 * Projects footprint grid units onto the diamond layout in the node's space, and walks the cells
 * to set or free each one in the farm grid through its world position.
 */
#include "game/build/LandFootprint.h"

#include "engine/scene/node.h"
#include "game/world/Manager.h"

namespace game {

// With cellSize 100 and W_H_RATE 0.5, (2, 1) lands at (1, 1.5): u runs right and up, v left and
// up.
eng::Vec2 LandFootprint::localPoint(float u, float v) const {
  float c = float(cellSize) * 0.01f;
  return {(u - v) * c, (u + v) * c * W_H_RATE};
}

eng::Vec2 LandFootprint::cellDiamond() const {
  float c = float(cellSize) * 0.01f;
  return {2 * c, 2 * c * W_H_RATE};
}

void LandFootprint::mark(const eng::Node& node, Manager& grid, bool occupied) const {
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      eng::Vec2 corner = localCorner(i, j);
      eng::Vec3 world = node.localToWorld({corner.x, corner.y, 0});
      if (occupied)
        grid.SetArray(world);
      else
        grid.RemoveArray(world);
    }
}

}  // namespace game
