// Particle effects of the animation library played at a point of the farm ("fireworks").
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game::effects {

// A particle effect at a world point that removes itself after lifetime seconds; null when unknown.
eng::Node* burst(eng::Scene& scene, std::string_view preset, eng::Vec3 at, float lifetime);

}  // namespace game::effects
