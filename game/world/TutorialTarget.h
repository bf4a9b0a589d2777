// What a tutorial hand points at, and where that is on the screen this frame: an interface element
// (by its path, as a click takes it), a fixed world point, or a world object that may move (by path).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace eng {
class Scene;
}

namespace game {

struct TutorialTarget {
  enum class Kind { Ui, WorldPoint, WorldObject };

  Kind kind = Kind::WorldPoint;
  std::string path;   // Ui and WorldObject
  eng::Vec3 point{};  // WorldPoint

  static TutorialTarget ui(std::string path) { return {Kind::Ui, std::move(path), {}}; }
  static TutorialTarget at(eng::Vec3 point) { return {Kind::WorldPoint, {}, point}; }
  static TutorialTarget object(std::string path) { return {Kind::WorldObject, std::move(path), {}}; }

  // The target's rectangle in window pixels (a world target is a point: zero size); none when the
  // player cannot see or reach it now (a hidden or covered element, a point off the screen, a
  // removed object).
  std::optional<eng::Rect> screenRect(const eng::Scene& scene) const;
};

// Where a hand asked for at a scene object goes: an interface element points the hand at the
// element; a world object at the point a tap reaches it (its main picture, child 1, when it has one,
// unless the path names a part itself). None when there is no such object.
std::optional<TutorialTarget> targetAtObject(const eng::Scene& scene, const std::string& path);

}  // namespace game
