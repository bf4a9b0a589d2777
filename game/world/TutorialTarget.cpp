/*
 * Works out where a tutorial target is on the screen, or that the player can't reach it now.
 * screenRect() looks a path up again on every call and keeps no node pointer, so a removed object
 * yields no rectangle instead of a stale one. Elements then go through elementRect() and both
 * world kinds through pointRect().
 */
#include "game/world/TutorialTarget.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_space.h"

namespace game {

namespace {

// An element counts as seen while a press on its middle would reach it: shown and not covered.
std::optional<eng::Rect> elementRect(const eng::Scene& scene, const eng::Node& element, eng::Vec2 window) {
  std::optional<eng::Vec2> centre = eng::ui::screenCentre(element, window);
  // Being shown is not enough: a dialog lying over the element's middle takes the press, and then
  // there is no rectangle.
  if (!centre || !eng::ui::hitsAt(scene.engine().input(), element, *centre)) return std::nullopt;
  std::optional<eng::UiSpace> space = eng::UiSpace::of(element, window, eng::UiUnits::Pixels);
  return space ? std::optional<eng::Rect>(space->mappedRect()) : std::nullopt;
}

// A world point counts as seen while it is on the screen and no interface element takes a press there.
std::optional<eng::Rect> pointRect(const eng::Scene& scene, eng::Vec3 point, eng::Vec2 window) {
  const eng::Camera* camera = scene.engine().mainCamera();
  if (!camera) return std::nullopt;
  eng::Vec2 at = camera->worldToScreen(point, window);
  eng::Rect screen{0, 0, window.x, window.y};
  if (!screen.contains(at) || scene.engine().input().isPointerOverUI(at)) return std::nullopt;
  return eng::Rect{at.x, at.y, 0, 0};
}

}  // namespace

std::optional<eng::Rect> TutorialTarget::screenRect(const eng::Scene& scene) const {
  if (!scene.hasEngine()) return std::nullopt;
  eng::Vec2 window = scene.engine().platform().windowSize();
  if (kind == Kind::WorldPoint) return pointRect(scene, point, window);
  const eng::Node* node = scene.findPath(path);
  // A node waiting to be destroyed can still be found by path, so it is ruled out here.
  if (!node || node->destroyPending()) return std::nullopt;
  if (kind == Kind::Ui) return elementRect(scene, *node, window);
  // An inactive object still has a position, so without this check the hand would point at
  // something not shown.
  if (!node->activeInHierarchy()) return std::nullopt;
  return pointRect(scene, node->position(), window);
}

// The position is read once and stored as a fixed point, so a hand made from it doesn't follow an
// object that moves later.
std::optional<TutorialTarget> targetAtObject(const eng::Scene& scene, const std::string& path) {
  const eng::Node* node = scene.findPath(path);
  if (!node) return std::nullopt;
  if (eng::Canvas::of(*node)) return TutorialTarget::ui(path);
  // "chuong00" uses the position of its child 1 if there is one, while "chuong00/1" already names
  // a part and is used as it stands.
  bool namesPart = path.find('/') != std::string::npos;
  const eng::Node* picture = namesPart ? nullptr : node->child(1);
  return TutorialTarget::at((picture ? picture : node)->position());
}

}  // namespace game
