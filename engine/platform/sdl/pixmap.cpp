/*
 * Holds the arithmetic behind painted pictures: blending of texels, distances to shapes, and noise
 * and colour helpers. Pixmap::fill, in the header, asks a distance function about each texel
 * centre, turns the answer into coverage and passes that to blend. The sdf functions share no
 * state, so their results can be combined, with min for a union and max for an intersection.
 */
#include "engine/platform/sdl/pixmap.h"

#include <cmath>

namespace eng {

Pixmap::Pixmap(int naturalWidth, int naturalHeight, int scale)
    : width_(naturalWidth * scale),
      height_(naturalHeight * scale),
      scale_(scale),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

void Pixmap::blend(int x, int y, Color c, float coverage) {
  uint8_t* px = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  float sa = std::clamp(c.a * coverage, 0.f, 1.f);
  float da = px[3] / 255.f;
  float oa = sa + da * (1 - sa);
  // Both layers are fully transparent here, and going on would divide by zero.
  if (oa <= 0) return;
  auto channel = [&](float s, uint8_t d) {
    // Dividing by oa keeps the colour straight: half-covered pure red over an empty texel is
    // stored as 255, 0, 0 with alpha 128.
    float v = (s * sa + (d / 255.f) * da * (1 - sa)) / oa;
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
  };
  px[0] = channel(c.r, px[0]);
  px[1] = channel(c.g, px[1]);
  px[2] = channel(c.b, px[2]);
  px[3] = uint8_t(oa * 255.f + 0.5f);
}

namespace sdf {

float circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).length() - radius;
}

float ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  return (q.length() - 1) * std::min(radii.x, radii.y);
}

float box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // Measures from a box shrunk by radius, then takes radius off again, which rounds the corners.
  Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float diamond(Vec2 p, Vec2 centre, Vec2 half) {
  float u = std::abs(p.x - centre.x) / half.x + std::abs(p.y - centre.y) / half.y - 1;
  return u * half.x * half.y / std::sqrt(half.x * half.x + half.y * half.y);
}

float segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a, ba = b - a;
  float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / ba.lengthSquared(), 0.f, 1.f);
  return (pa - ba * t).length() - radius;
}

float polygon(Vec2 p, const Vec2* v, int count) {
  // Twice the signed area: its sign tells the winding, and multiplying by it below keeps the
  // normals outward.
  float area = 0;
  for (int i = 0; i < count; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  float sign = area > 0 ? 1.f : -1.f;
  float d = -1e9f;
  for (int i = 0; i < count; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % count];
    Vec2 e = b - a;
    float len = e.length();
    // Outward normal for this winding; the largest edge distance is the (inner) signed distance.
    Vec2 n{e.y * sign / len, -e.x * sign / len};
    d = std::max(d, (p.x - a.x) * n.x + (p.y - a.y) * n.y);
  }
  return d;
}

}  // namespace sdf

namespace {

float hash(int x, int y, unsigned seed) {
  // Unsigned arithmetic wraps by definition, so negative cells and overflow still give a
  // repeatable value.
  unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.f;
}

float smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

float valueNoise(Vec2 p, unsigned seed) {
  // floor, not a plain cast, keeps the cells even below zero: -0.25 falls in cell -1 at 0.75.
  int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
  float tx = smooth(p.x - float(x0)), ty = smooth(p.y - float(y0));
  float a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
  float c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float fractalNoise(Vec2 p, unsigned seed) {
  // The weights add up to 1, so the sum stays in 0..1.
  return valueNoise(p, seed) * 0.55f + valueNoise(p * 2.1f, seed + 1) * 0.3f +
         valueNoise(p * 4.3f, seed + 2) * 0.15f;
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, float factor) {
  // A factor of 1.3 goes 30% of the way to white, and from 2 up the result is white. Alpha is
  // kept.
  if (factor >= 1) return mix(c, Color{1, 1, 1, c.a}, std::min(factor - 1, 1.f));
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace eng
