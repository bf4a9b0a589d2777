// Small rounded flags for the language picker: "shape:flag_<code>" for the game's language codes
// (en is the United Kingdom, us the United States, pt the Brazilian flag of the Portuguese texts).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/sdl/pixmap.h"

namespace eng {

// code without the "flag_" prefix; nullopt for a code without a flag. scale = texels per natural pixel.
std::optional<Pixmap> paintFlag(std::string_view code, int scale);
std::vector<std::string_view> flagCodes();

}  // namespace eng
