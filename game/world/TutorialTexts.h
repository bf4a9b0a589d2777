// What the talk bubble says at each tutorial step: the language key of the step's text, and of the
// follow-up text some steps show once their hand changes. Extending the tutorial is one more row.
#pragma once

#include <string>

namespace game::tutorial_texts {

// The key of the step's text; "" when the step has none (the bubble hides).
std::string keyOf(int step);
// The key of the step's follow-up text; "" when it has none.
std::string nextKeyOf(int step);

}  // namespace game::tutorial_texts
