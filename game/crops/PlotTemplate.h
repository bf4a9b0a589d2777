// What a crop plot looks like: a tilled 2 x 2 bed of "shape:soil" whose main picture (child 1)
// carries one sprite per crop spot, back rows first so the front crops overlap those behind, and the
// plot's own children 5 (fertiliser sign) and 6 (idle sign, shown while nothing is planted).
#pragma once

#include "game/world/PlaceableTemplate.h"

namespace game {

// A plot's children: those every placeable has, then its own.
namespace plot_child {
using namespace placeable_child;
inline constexpr size_t kFertiliser = 5, kIdle = 6;
}  // namespace plot_child

}  // namespace game

namespace game::plot_template {

inline constexpr int kCells = 2;  // footprint cells per side
inline constexpr const char* kSpotPrefix = "Spot";

PlaceableLook look();
// Adds the spots (spotsPerSide x spotsPerSide, all empty) and children 5 and 6 to a plot's node.
void addPlotParts(eng::Node& plot, int spotsPerSide);

}  // namespace game::plot_template
