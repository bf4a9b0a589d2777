/*
 * Computes where an interface node lies from its anchors, pivot and size. place does the
 * arithmetic within one parent rectangle and UiSpace calls it for each node on the way down from
 * the canvas; canvasRect, screenRect and visible go the other way and ask UiSpace for the finished
 * result. Nothing is cached, so a changed field counts at the next query.
 */
#include "engine/ui/ui_rect.h"

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"

namespace eng {

UiRect& UiRect::on(Node& node) {
  if (auto* r = node.getComponent<UiRect>()) return *r;
  return *node.addComponent<UiRect>();
}

Rect UiRect::place(const Node& node, const Rect& parentRect) {
  if (auto* r = node.getComponent<UiRect>()) return r->place(parentRect);
  Vec3 p = node.localPosition();
  return {parentRect.x + p.x, parentRect.y + p.y, parentRect.w, parentRect.h};
}

void UiRect::set(const RectSpec& spec) {
  anchorMin_ = spec.anchorMin;
  anchorMax_ = spec.anchorMax;
  pivot_ = spec.pivot;
  size_ = spec.size;
  // The position is stored on the node, not here, so without a node this last part of the spec is
  // dropped.
  setAnchoredPosition(spec.position);
}

Vec2 UiRect::anchoredPosition() const {
  return node() ? node()->localPosition().xy() : Vec2{};
}

void UiRect::setAnchoredPosition(Vec2 p) {
  if (!node()) return;
  // Only x and y belong to the layout; z is read back so that it survives the move.
  Vec3 local = node()->localPosition();
  node()->setLocalPosition({p.x, p.y, local.z});
}

Rect UiRect::place(const Rect& parentRect) const {
  float x0 = parentRect.x + anchorMin_.x * parentRect.w, x1 = parentRect.x + anchorMax_.x * parentRect.w;
  float y0 = parentRect.y + anchorMin_.y * parentRect.h, y1 = parentRect.y + anchorMax_.y * parentRect.h;
  // Size is added to the anchored span. With anchors 0 and 1 in a parent 1000 wide at x 0, size
  // -100 and pivot 0.5 give w = 900, pivotX = 500 and a left edge at 50.
  float w = (x1 - x0) + size_.x, h = (y1 - y0) + size_.y;
  Vec2 at = anchoredPosition();
  float pivotX = x0 + (x1 - x0) * pivot_.x + at.x, pivotY = y0 + (y1 - y0) * pivot_.y + at.y;
  return {pivotX - w * pivot_.x, pivotY - h * pivot_.y, w, h};
}

Vec2 UiRect::windowSize() const {
  const Scene* s = node() ? node()->scene() : nullptr;
  // A node outside a scene with an engine still gets a usable size, the canvas reference size.
  return s && s->hasEngine() ? s->engine().platform().windowSize() : Canvas::kReferenceSize;
}

std::optional<Rect> UiRect::canvasRect() const {
  if (!node()) return std::nullopt;
  auto space = UiSpace::of(*node(), windowSize(), UiUnits::Canvas);
  return space ? std::optional<Rect>(space->mappedRect()) : std::nullopt;
}

std::optional<Rect> UiRect::screenRect() const {
  return screenRect(windowSize());
}

std::optional<Rect> UiRect::screenRect(Vec2 windowSize) const {
  if (!node()) return std::nullopt;
  auto space = UiSpace::of(*node(), windowSize, UiUnits::Pixels);
  return space ? std::optional<Rect>(space->mappedRect()) : std::nullopt;
}

bool UiRect::visible() const {
  if (!node() || !node()->activeInHierarchy()) return false;
  const Canvas* canvas = Canvas::of(*node());
  if (!canvas || !canvas->live()) return false;
  auto space = UiSpace::of(*node(), windowSize(), UiUnits::Canvas);
  return space && !space->hidden();
}

}  // namespace eng
