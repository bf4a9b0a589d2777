// Interface pieces that stand in the world (notices over objects, reward amounts): a world-space
// canvas scaled so one canvas unit looks as on the screen canvas at the default zoom.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Canvas;
class Node;
class Text;
}  // namespace eng

namespace game {

// World units per canvas unit: the screen canvas's 720 units over the default view's 10 world units.
inline constexpr float kWorldLabelScale = 10.f / 720.f;

// A world canvas of this size (canvas units) on a new child of parent, at local offset.
eng::Canvas* makeWorldCanvas(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec3 offset,
                             int sortingOrder);
// A bold outlined label filling its parent.
eng::Text* makeOutlinedText(eng::Node* parent, std::string name, std::string text, float size,
                            eng::Color color);

}  // namespace game
