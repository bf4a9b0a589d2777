// How a factory looks: the building art on a 3 x 3 footprint, the output tray over it whose slots
// are made as items finish (each a tray icon to tap), the idle sign, and the sleeping and working
// looks on the building picture: a snoozing sign, or a turning gear with puffs of smoke.
#pragma once

#include <string>

#include "game/world/PlaceableTemplate.h"

namespace eng {
class Node;
}

namespace game::factory_look {

inline constexpr int kSize = 3;
inline constexpr int kSlotsPerRow = 4;
inline constexpr size_t kTrayChild = 5, kIdleChild = 6;

PlaceableLook look(const std::string& art);
// Children 5 (tray) and 6 (idle sign), and the two looks under the picture.
void addParts(eng::Node& factory);
eng::Node* sleepLook(eng::Node& factory);
eng::Node* workingLook(eng::Node& factory);
void setWorking(eng::Node& factory, bool on);
// Shows tray slot index with a picture, making the slots up to it when the tray is shorter.
void showSlot(eng::Node& factory, int index, const std::string& sprite);

}  // namespace game::factory_look
