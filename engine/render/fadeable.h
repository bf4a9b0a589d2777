// Anything with an alpha that a fade tween can drive (sprites, interface graphics, text).
#pragma once

namespace eng {

class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float a) = 0;
};

}  // namespace eng
