/*
 * Answers questions about a node from outside the interface code: where its centre lies in the
 * window, whether a pointer position reaches it, and what label it carries. A node that cannot be
 * located or reached gives an empty result or false.
 */
#include "engine/ui/ui_query.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_space.h"

namespace eng::ui {

std::optional<Vec2> screenCentre(const Node& node, Vec2 windowSize) {
  const Canvas* canvas = Canvas::of(node);
  if (!canvas || !canvas->live() || !node.activeInHierarchy()) return std::nullopt;
  std::optional<UiSpace> space = UiSpace::of(node, windowSize, UiUnits::Pixels);
  if (!space || space->hidden()) return std::nullopt;
  return space->mappedRect().center();
}

bool hitsAt(const Input& input, const Node& node, Vec2 screen) {
  Scene* scene = node.scene();
  // The raycaster needs the scene's engine, so a detached node is turned away first.
  if (!scene || !scene->hasEngine() || !input.isPointerOverUI(screen)) return false;
  return UiRaycaster(scene->engine()).reaches(node, screen);
}

std::string textOf(const Node& node) {
  const Text* text = node.getComponentInChildren<Text>(true);
  // An empty result can mean no label was found or that its text is empty.
  return text ? text->text() : std::string();
}

}  // namespace eng::ui
