/*
 * Builds the chain of scales and offsets that takes an interface node's units to canvas units or
 * pixels. UiSpace::of starts from the canvas's root space and calls child once per node down to
 * the one asked for. Rectangles stay unscaled throughout, and scale acts only through map.
 */
#include "engine/ui/ui_space.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

namespace eng {

Rect UiSpace::mappedRect() const {
  Vec2 a = map({rect.x, rect.y});
  Vec2 b = map({rect.x + rect.w, rect.y + rect.h});
  // With scale -1 and offset 0, a rectangle at x 10 and 20 wide maps to corners -10 and -30,
  // giving x -30 and width 20.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiSpace UiSpace::child(const Node& child) const {
  return this->child(child, child.getComponent<UiRect>());
}

UiSpace UiSpace::child(const Node& child, const UiRect* ui) const {
  Rect r = ui ? ui->place(rect) : UiRect::place(child, rect);
  Vec2 pivot = ui ? ui->pivot() : anchor::kCenter;
  Vec2 pivotPoint{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
  Vec3 s = child.localScale();
  UiSpace out;
  out.rect = r;
  out.scale = {scale.x * s.x, scale.y * s.y};
  // This offset keeps the pivot fixed under the child's scale. With parent scale 1, offset 0,
  // pivot at x 100 and s.x 0.5 it is 50, and 100 * 0.5 + 50 is again 100.
  out.offset = {scale.x * pivotPoint.x * (1 - s.x) + offset.x, scale.y * pivotPoint.y * (1 - s.y) + offset.y};
  return out;
}

UiSpace UiSpace::scaledAboutCenter(float factor) const {
  Vec2 c = rect.center();
  UiSpace out = *this;
  out.scale = scale * factor;
  out.offset = {scale.x * c.x * (1 - factor) + offset.x, scale.y * c.y * (1 - factor) + offset.y};
  return out;
}

std::optional<UiSpace> UiSpace::of(const Node& node, Vec2 windowSize, UiUnits units) {
  const Canvas* canvas = Canvas::of(node);
  if (!canvas) return std::nullopt;
  std::optional<UiSpace> space = canvas->rootSpace(windowSize, units);
  if (!space) return std::nullopt;
  std::vector<const Node*> chain;
  for (const Node* n = &node; n != canvas->node(); n = n->parent()) chain.push_back(n);
  auto applyLayout = [&space](const Node& n) {
    if (auto* layout = n.getComponent<LayoutGroup>()) space->rect = layout->apply(space->rect);
  };
  applyLayout(*canvas->node());
  // The chain was gathered upwards, so it is read in reverse: each parent's layout must be applied
  // before its child is placed.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    space = space->child(**it);
    applyLayout(**it);  // a fit-content group sizes itself
  }
  return space;
}

}  // namespace eng
