// The one argument of an operation invoked by name.
#pragma once

#include <string>
#include <variant>

namespace eng {

using Arg = std::variant<std::monostate, bool, int, float, std::string>;

// Lenient readers: numbers convert between each other and from numeric strings, a missing value
// reads 0 / false / "".
int argInt(const Arg& a);
float argFloat(const Arg& a);
bool argBool(const Arg& a);
std::string argString(const Arg& a);

// Parses a driver argument: "true"/"false" to bool, an integer to int, a decimal to float, else a string.
Arg parseArg(const std::string& text);

}  // namespace eng
