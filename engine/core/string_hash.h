// Hash for unordered maps and sets keyed by std::string that can be searched with a string_view
// (with std::equal_to<>), so lookups by a literal or a view make no temporary string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace eng
