/*
 * Draws a sprite, or a plain coloured rectangle, into the node's pixel rectangle by filling in one
 * draw request for the backend. Aspect fitting happens here, while the fill settings are passed on
 * for the backend to apply.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace eng {

namespace {

// A sprite-less image is a plain rectangle of its colour.
constexpr std::string_view kPlainSprite = "shape:white";

Rect fitAspect(const Rect& box, Vec2 natural) {
  // Without a usable natural size there is no aspect to keep, and dividing by it would fail, so
  // the whole box is used.
  if (natural.x <= 0 || natural.y <= 0) return box;
  // The tighter axis decides: a 50x50 sprite in a 200x100 box gets k = 2, becoming 100x100 with 50
  // free on either side.
  float k = std::min(box.w / natural.x, box.h / natural.y);
  Vec2 size = natural * k;
  return {box.x + (box.w - size.x) / 2, box.y + (box.h - size.y) / 2, size.x, size.y};
}

}  // namespace

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void Image::setNativeSize() {
  const Scene* scene = node() ? node()->scene() : nullptr;
  RenderBackend* backend = scene && scene->hasEngine() ? scene->engine().platform().renderer() : nullptr;
  if (!backend || sprite_.empty()) return;
  Vec2 natural = backend->spriteSize(sprite_);
  if (natural.x > 0 && natural.y > 0) UiRect::on(*node()).setSize(natural);
}

void Image::paint(const UiPaint& paint) const {
  Color tint = color() * paint.tint;
  // A fully faded image or an empty fill draws nothing.
  if (tint.a <= 0 || (fillMethod_ != FillMethod::None && fillAmount_ <= 0)) return;
  std::string_view sprite = sprite_.empty() ? kPlainSprite : std::string_view(sprite_);
  Rect box = preserveAspect_ ? fitAspect(paint.rect, paint.backend.spriteSize(sprite)) : paint.rect;
  SpriteDraw draw;
  draw.sprite = sprite;
  draw.center = box.center();
  draw.size = {box.w, box.h};
  draw.rotation = paint.rotation;
  draw.flipX = paint.flipX;
  draw.flipY = paint.flipY;
  draw.tint = tint;
  draw.fill = fillMethod_;
  draw.fillAmount = fillAmount_;
  draw.fillFromEnd = fillFromEnd_;
  // Borders get one scale for both axes, the smaller, so a stretched node does not thicken them.
  draw.borderScale = std::min(paint.pixelsPerUnit.x, paint.pixelsPerUnit.y);
  draw.handle = &handle_;
  paint.backend.drawSprite(draw);
}

}  // namespace eng
