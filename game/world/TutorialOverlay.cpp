/*
 * Builds the tutorial's canvases and converts between window pixels and their units. rectOf()
 * turns a target into a rectangle in canvas units, and place() puts a node on such a rectangle, so
 * the result of one can go straight into the other.
 */
#include "game/world/TutorialOverlay.h"

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_space.h"
#include "game/world/TutorialTarget.h"

namespace game::tutorial_overlay {

eng::Canvas* mmmBuild(eng::Scene& scene, const char* name, int sortingOrder) {
  eng::Canvas* canvas = eng::makeCanvas(scene, name, sortingOrder);
  canvas->setRaycasting(false);
  return canvas;
}

std::optional<eng::Rect> rectOf(const eng::Canvas& overlay, const TutorialTarget& target) {
  const eng::Scene* scene = overlay.node()->scene();
  if (!scene || !scene->hasEngine()) return std::nullopt;
  std::optional<eng::Rect> pixels = target.screenRect(*scene);
  eng::Vec2 window = scene->engine().platform().windowSize();
  std::optional<eng::UiSpace> space = overlay.rootSpace(window, eng::UiUnits::Pixels);
  // A missing target, a canvas without a space and a hidden canvas all give the same answer:
  // nothing to draw.
  if (!pixels || !space || space->hidden()) return std::nullopt;
  eng::Vec2 topLeft = space->unmap({pixels->x, pixels->y});
  // The corner is unmapped as a point, but the size is only divided by the scale: 200 by 80 pixels
  // at scale 2 become 100 by 40 units. A world point keeps its zero size.
  return eng::Rect{topLeft.x, topLeft.y, pixels->w / space->scale.x, pixels->h / space->scale.y};
}

void place(eng::Node& node, eng::Rect rect) {
  eng::UiRect& box = eng::UiRect::on(node);
  // Anchors and pivot all go to the same zero corner, so the position below is simply the
  // rectangle's x and y.
  box.setAnchors({0, 0}, {0, 0});
  box.setPivot({0, 0});
  box.setSize({rect.w, rect.h});
  box.setAnchoredPosition({rect.x, rect.y});
}

void placeCentred(eng::Node& node, eng::Vec2 centre, eng::Vec2 size) {
  place(node, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
}

}  // namespace game::tutorial_overlay
