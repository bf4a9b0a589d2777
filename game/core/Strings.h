// Small text helpers for keys and codes (ASCII case and white space).
#pragma once

#include <string>
#include <string_view>

namespace game {

bool equalsIgnoringCase(std::string_view a, std::string_view b);
std::string lowerCase(std::string_view text);
// Without the white space at both ends.
std::string_view trimSpace(std::string_view text);

}  // namespace game
