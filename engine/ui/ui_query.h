// Lookups the automation driver and tests make on interface nodes.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Input;
class Node;
}  // namespace eng

namespace eng::ui {

// Window-pixel centre of a node's rectangle; none when it is not visible on a live canvas.
std::optional<Vec2> screenCentre(const Node& node, Vec2 windowSize);
// Whether a press at screen through the input would reach node (nothing covers it there).
bool hitsAt(const Input& input, const Node& node, Vec2 screen);
// The string of the node's Text, or of the first Text below it; "" when there is none.
std::string textOf(const Node& node);

}  // namespace eng::ui
