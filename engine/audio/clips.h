// The game's sound clips as synthesiser parameter lists, found by name. Names:
//   animal voices  "cow" "chicken" "pig" "sheep" "goat" "duck"
//   effects        "levelup" "car.start" "car.stop" "harvest" "mission" "land" "build" "click"
//                  "newbuilding" "mill" "silo" "fire" "boat"
//   ambient loops  "ambient.birds" "ambient.wind" "ambient.animals"
//   music loop     "music.main"
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace eng {

// Every clip, in the order above.
const std::vector<ClipSpec>& clipCatalogue();
// Null for a name not in the catalogue.
const ClipSpec* findClip(std::string_view name);

}  // namespace eng
