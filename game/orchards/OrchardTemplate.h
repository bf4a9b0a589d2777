// What an orchard looks like: a 3 x 3 patch of grass (child 1) with a small grove of trees, each with
// the stage picture hanging in its crown, the placeable children 2 to 4, then 5 the fertiliser sign
// and 6 the harvest sign the player taps when the fruit is ripe.
#pragma once

#include <string>

#include "game/world/PlaceableTemplate.h"

namespace eng {
class Node;
}

namespace game {

struct CayLauNamRow;

namespace orchard_template {

inline constexpr int kCells = 3;
inline constexpr size_t kMarker = 5, kHarvestIcon = 6;
inline constexpr const char* kFruitName = "Qua";  // the stage pictures under every tree

PlaceableLook look();
// Adds the trees, the fertiliser sign and the harvest sign to an orchard's node.
void addOrchardParts(eng::Node& orchard, const CayLauNamRow& kind);

}  // namespace orchard_template
}  // namespace game
