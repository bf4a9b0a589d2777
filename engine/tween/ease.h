// Easing curves of the Ease enum (tweeny's equations), shared by tweens and keyframed animation.
#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/tween.h"

namespace eng {

// Eased progress for t in 0..1; exactly 0 at or before 0 and exactly 1 at or after 1.
// BackOut and ElasticOut overshoot 1 in between.
float ease(Ease curve, float t);

// "Linear", "QuadOut", ... as written in data files; none for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace eng
