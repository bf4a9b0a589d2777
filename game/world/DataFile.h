// Reads one authored JSON file: parses the text and hands the document to a reader that throws
// eng::DataProblem at the first thing wrong; either problem comes back naming the file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/data_error.h"
#include "engine/anim/json_fields.h"

namespace game {

std::optional<eng::DataError> readDataFile(const std::string& file, std::string_view text,
                                           const std::function<void(const eng::JsonFields& root)>& reader);

// A sprite name: "emoji:..." or "shape:...".
std::string readSprite(const eng::JsonFields& f);

}  // namespace game
