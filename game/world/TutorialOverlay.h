// The tutorial's own screen canvases, drawn over every dialog and catching no pointer: one for the
// highlight, under the talk bubble, and one for the hands, over it. And the helpers that lay the
// hands and the highlight out on them.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace eng {
class Canvas;
class Node;
class Scene;
}  // namespace eng

namespace game {

struct TutorialTarget;

namespace tutorial_overlay {

inline constexpr const char* kHighlightName = "TutorialOverlay";
inline constexpr int kHighlightOrder = 92;  // over the dialogs and the settings, under the talk bubble
inline constexpr const char* kHandsName = "TutorialHands";
inline constexpr int kHandsOrder = 97;  // over the talk bubble, under the notices

eng::Canvas* mmmBuild(eng::Scene& scene, const char* name, int sortingOrder);
// The target's rectangle in the canvas units of an overlay; none while the player cannot see it.
std::optional<eng::Rect> rectOf(const eng::Canvas& overlay, const TutorialTarget& target);
// Puts a node of the overlay on a rectangle in canvas units.
void place(eng::Node& node, eng::Rect rect);
void placeCentred(eng::Node& node, eng::Vec2 centre, eng::Vec2 size);

}  // namespace tutorial_overlay

}  // namespace game
