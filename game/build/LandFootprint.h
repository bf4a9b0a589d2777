// The cells a land parcel or a prohibited zone covers, worked out from its node as the farm grid
// does it: cell (i, j) of the footprint is the grid cell under the local point of node corner (i, j).
#pragma once

#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace game {

class Manager;

struct LandFootprint {
  int sizeX = 1, sizeZ = 1;  // cells along the grid's two axes
  int cellSize = 100;
  float W_H_RATE = 0.5f;

  // A point of the footprint in grid units (fractions allowed), in its node's space.
  eng::Vec2 localPoint(float u, float v) const;
  eng::Vec2 localCorner(int i, int j) const { return localPoint(float(i), float(j)); }
  eng::Vec2 centre() const { return localPoint(float(sizeX) / 2, float(sizeZ) / 2); }
  // The size of one cell's diamond, in world units.
  eng::Vec2 cellDiamond() const;
  // Marks every cell occupied or frees it.
  void mark(const eng::Node& node, Manager& grid, bool occupied) const;
};

}  // namespace game
