// What an animal pen looks like: a 3 x 3 paddock of trodden earth (the pen sprite, child 1) with the
// back fence on it and the front fence as its first sub-part, the placeable children 2 to 4, then
// 5 the animals (one skeleton each, from the kind's rig), 6 the product bubble the player taps to
// collect, 7 the hunger bubble showing the feed the animals wait for.
#pragma once

#include <string>

#include "game/world/PlaceableTemplate.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

struct VatNuoi;

namespace pen_template {

inline constexpr int kCells = 3;
inline constexpr size_t kAnimals = 5, kProductIcon = 6, kHungerMarker = 7;
inline constexpr size_t kFront = 0, kBack = 1;  // sub-parts of the pen sprite
// Orders above the pen sprite's: the animals' skeletons (their attachments add up to 4), the front fence.
inline constexpr int kAnimalsAbove = 1, kFrontAbove = 6;

PlaceableLook look();
// Adds the fences, the animals, the product and hunger bubbles to a pen's node.
void addPenParts(eng::Node& pen, const VatNuoi& kind);

}  // namespace pen_template
}  // namespace game
