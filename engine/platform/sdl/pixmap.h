// An RGBA picture in memory (straight alpha, bytes R, G, B, A) painted with anti-aliased signed
// distance shapes. Painters work in natural pixels; the pixmap may hold `scale` texels per pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Pixmap {
 public:
  Pixmap(int naturalWidth, int naturalHeight, int scale);

  int width() const { return width_; }  // texels
  int height() const { return height_; }
  int scale() const { return scale_; }
  Vec2 naturalSize() const { return {float(width_) / float(scale_), float(height_) / float(scale_)}; }
  const uint8_t* data() const { return pixels_.data(); }
  uint8_t* data() { return pixels_.data(); }

  // Composites colour c over the texel with the given coverage (0..1), straight-alpha "over".
  void blend(int x, int y, Color c, float coverage);

  // Paints the shape whose signed distance (natural pixels, negative inside) is sdf(p), with the
  // colour paint(p, d); p is the texel centre in natural pixels, y down. Edges are anti-aliased.
  // softness widens the edge ramp (natural pixels) for shadows and glows; bounds limits the work
  // to a rectangle (natural pixels) when the shape is small.
  template <class Sdf, class Paint>
  void fill(Sdf&& sdf, Paint&& paint, float softness = 0, Rect bounds = {}) {
    const float s = float(scale_), inv = 1.f / s;
    const float ramp = softness > 0 ? 1.f / softness : s;
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (bounds.w > 0) {
      x0 = std::max(0, int(bounds.x * s)), y0 = std::max(0, int(bounds.y * s));
      x1 = std::min(width_, int((bounds.x + bounds.w) * s) + 1),
      y1 = std::min(height_, int((bounds.y + bounds.h) * s) + 1);
    }
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        Vec2 p{(float(x) + 0.5f) * inv, (float(y) + 0.5f) * inv};
        float d = sdf(p);
        float coverage = std::clamp(0.5f - d * ramp, 0.f, 1.f);
        if (coverage > 0) blend(x, y, paint(p, d), coverage);
      }
    }
  }
  template <class Sdf>
  void fill(Sdf&& sdf, Color c, float softness = 0, Rect bounds = {}) {
    fill(
        sdf, [c](Vec2, float) { return c; }, softness, bounds);
  }

 private:
  int width_, height_, scale_;
  std::vector<uint8_t> pixels_;
};

// Signed distance helpers, natural pixels, negative inside.
namespace sdf {
float circle(Vec2 p, Vec2 centre, float radius);
float ellipse(Vec2 p, Vec2 centre, Vec2 radii);
float box(Vec2 p, Vec2 centre, Vec2 half, float radius);
float diamond(Vec2 p, Vec2 centre, Vec2 half);
float segment(Vec2 p, Vec2 a, Vec2 b, float radius);
// Convex polygon, vertices in either winding.
float polygon(Vec2 p, const Vec2* vertices, int count);
}  // namespace sdf

// Smooth value noise in 0..1, deterministic for a seed.
float valueNoise(Vec2 p, unsigned seed);
// Three octaves of value noise in 0..1.
float fractalNoise(Vec2 p, unsigned seed);
Color mix(Color a, Color b, float t);
Color shade(Color c, float factor);  // factor > 1 lightens, < 1 darkens

}  // namespace eng
