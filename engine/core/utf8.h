// Checks text read from files before it is shown or parsed.
#pragma once

#include <string_view>

namespace eng {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace eng
