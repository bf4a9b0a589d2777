// A picture filling its node's rectangle: a sprite name ("emoji:🌽", "shape:panel"; empty draws a
// plain colour), a tint, optionally the sprite's own aspect kept, and a fill amount (progress bars,
// radial timers). Images catch the pointer unless told not to.
#pragma once

#include <string>

#include "engine/render/render_backend.h"
#include "engine/ui/graphic.h"

namespace eng {

class Image final : public Graphic {
 public:
  explicit Image(std::string sprite = {}, Color color = Color::white())
      : Graphic(color, true), sprite_(std::move(sprite)) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    handle_ = {};
  }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }

  FillMethod fillMethod() const { return fillMethod_; }
  // fromEnd: horizontal from the right, vertical from the top, radial anticlockwise.
  void setFillMethod(FillMethod method, bool fromEnd = false) {
    fillMethod_ = method;
    fillFromEnd_ = fromEnd;
  }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1

  // Sizes the node's UiRect to the sprite's own size in pixels (one canvas unit a pixel); does
  // nothing without a renderer or for an unknown sprite.
  void setNativeSize();

  void paint(const UiPaint& paint) const override;

 private:
  std::string sprite_;
  mutable SpriteHandle handle_;  // what the backend made of the picture, emptied when it changes
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  bool fillFromEnd_ = false;
};

}  // namespace eng
