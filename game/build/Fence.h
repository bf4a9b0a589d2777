// A land parcel's fence: four sides (0 low j, 1 high i, 2 high j, 3 low i) of four segments each,
// standing on the edges of its footprint. Sides 0 and 3 are the front ones, nearer the viewer.
// A side's segments are its children in order; a gate is a segment left switched off for good.
#pragma once

#include <string>
#include <vector>

#include "game/build/LandData.h"
#include "game/build/LandFootprint.h"

namespace eng {
class Node;
}

namespace game::fence {

// Whether a side runs along the j axis (drawn mirrored: the picture rises to the right).
inline bool alongJ(int side) {
  return side == 1 || side == 3;
}
inline bool frontSide(int side) {
  return side == 0 || side == 3;
}

// Builds the four sides under parent, each with its segments, and returns them in side order.
std::vector<eng::Node*> buildSides(eng::Node& parent, const LandFootprint& footprint,
                                   const std::string& sprite, const std::vector<LandGate>& gates);

}  // namespace game::fence
