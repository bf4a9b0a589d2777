// Hash for unordered maps keyed by std::string that can be searched with a string_view.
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
