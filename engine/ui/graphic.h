// Something an interface node draws (an image or a text): a colour whose alpha fades, and whether it
// catches the pointer (a raycast target counts as "over the interface" and takes presses).
#pragma once

#include "engine/core/math.h"
#include "engine/render/fadeable.h"
#include "engine/scene/component.h"

namespace eng {

class RenderBackend;

// What a graphic needs to draw itself this frame.
struct UiPaint {
  RenderBackend& backend;
  Rect rect;           // window pixels
  Vec2 pixelsPerUnit;  // window pixels per canvas unit of this node (absolute)
  Color tint;          // from pressed or greyed buttons above
  float rotation = 0;  // degrees, clockwise on screen
  bool flipX = false, flipY = false;
};

class Graphic : public Component, public Fadeable {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const override { return color_.a; }
  void setAlpha(float a) override { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  virtual void paint(const UiPaint& paint) const = 0;

 protected:
  Graphic(Color color, bool raycastTarget)
      : Component(ComponentKind::Graphic), color_(color), raycastTarget_(raycastTarget) {}

 private:
  Color color_;
  bool raycastTarget_;
};

}  // namespace eng
