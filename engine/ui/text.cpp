/*
 * Turns a label's settings into one draw call, converting canvas units to pixels. Painting builds
 * the style at the paint's vertical scale, lets the best-fit search lower its size, then hands
 * everything to the backend. The search measures through that same backend and keeps its last
 * answer in a mutable member, which a const paint can update.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace eng {

namespace {
// Slack for rounding in the measured size, in pixels.
constexpr float kFitSlack = 0.5f;
// Each step halves the range, so seven leave 1/128 of it: between 12 and 28 pixels, 0.125 of a
// pixel.
constexpr int kFitSteps = 7;
}  // namespace

TextStyle Text::style(float pixelsPerUnit) const {
  TextStyle s;
  s.size = size_ * pixelsPerUnit;
  s.bold = bold_;
  s.color = color();
  s.outline = outline_;
  s.outlineWidth = outlineWidth_ * pixelsPerUnit;
  s.shadow = shadow_;
  return s;
}

bool Text::fits(RenderBackend& backend, const Rect& box, TextStyle style) const {
  Vec2 m = backend.measureText(text_, style, wrap_ ? box.w : 0);
  return m.x <= box.w + kFitSlack && m.y <= box.h + kFitSlack;
}

float Text::fittedPixelSize(RenderBackend& backend, const Rect& box, float pixelsPerUnit) const {
  TextStyle s = style(pixelsPerUnit);
  if (!bestFit_ || text_.empty()) return s.size;
  Vec2 boxSize{box.w, box.h};
  if (fitCache_.fullSize == s.size && fitCache_.box == boxSize && fitCache_.text == text_)
    return fitCache_.fitted;
  float full = s.size;
  float low = std::min(minSize_ * pixelsPerUnit, full), high = full;
  if (!fits(backend, box, s)) {
    // Largest size that fits, by bisection between the minimum and the full size.
    for (int i = 0; i < kFitSteps; ++i) {
      s.size = (low + high) / 2;
      if (fits(backend, box, s))
        low = s.size;
      else
        high = s.size;
    }
    // Low is the largest tested size that fits, or else the minimum, which is not measured itself,
    // so very long text can still overflow.
    s.size = low;
  }
  fitCache_ = {text_, boxSize, full, s.size};
  return s.size;
}

void Text::paint(const UiPaint& paint) const {
  Color tint = color() * paint.tint;
  if (text_.empty() || tint.a <= 0) return;
  float k = paint.pixelsPerUnit.y;
  TextDraw draw;
  draw.text = text_;
  draw.style = style(k);
  draw.style.size = fittedPixelSize(paint.backend, paint.rect, k);
  draw.style.color = tint;
  // The outline keeps its own colour but fades with the label: 0.8 under a tint of 0.5 gives 0.4.
  draw.style.outline.a *= tint.a;
  draw.box = paint.rect;
  draw.alignX = alignX_;
  draw.alignY = alignY_;
  draw.wrap = wrap_;
  paint.backend.drawText(draw);
}

}  // namespace eng
