/*
 * Paints the built-in shape pictures from code: ground tiles, fences and gates, interface parts,
 * sacks and signs. paintShape looks a name up in the static table from shapeDefs, makes a Pixmap
 * of that entry's size at the asked scale, and hands it to the entry's painter; names starting
 * with flag_ go to paintFlag instead. A painter layers fills from back to front, each pairing a
 * signed distance function (negative inside the shape) with a colour or a colour function.
 * Coordinates are written in the table's units, so a painter does not deal with the scale itself.
 * Scattered details come from Scatter with fixed seeds, so a shape gets the same layout each time
 * it is painted.
 */
#include "engine/platform/sdl/shape_art.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/sdl/flag_art.h"

namespace eng {

namespace {

// Deterministic scatter of details.
class Scatter {
 public:
  // The seed is multiplied by a large odd number so that nearby seeds start far apart. Unsigned
  // arithmetic wraps, which keeps the sequence well defined.
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  float next() {
    // One step of a linear congruential generator modulo 2^32. Its low bits are the weakest, so
    // the next line drops eight of them. The 24 left fit a float exactly, and dividing by 2^24
    // gives a value from 0 up to but not including 1.
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / 16777216.f;
  }
  // Takes one step of the sequence. Adding, removing or reordering calls shifts the details drawn
  // after them. Callers put pairs of calls inside braces, where C++ evaluates left to right, so x
  // is drawn before y on each compiler.
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  // Must stay 32 bits wide and unsigned: both the wrapping and the divisor in next() depend on it.
  uint32_t state_;
};

// Eased step from 0 at e0 to 1 at e1, flat at both ends. The edges must differ, since their
// difference is the divisor. For example, smoothstep(8, 84, 27) has t = 0.25 and returns 0.0625 *
// 2.5 = 0.156.
float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Uses floor rather than truncation, so negative input also lands in 0..1: fract(-0.25) is 0.75.
// Stripe patterns rely on this where across is below zero.
float fract(float x) {
  return x - std::floor(x);
}

// Square of side 2r centred on c, passed to fill as the area of a small detail. The radius has to
// cover the whole detail, or its edge would be cut.
Rect around(Vec2 c, float r) {
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// ---- ground tiles (200x100 diamonds) ----

constexpr Vec2 kTileCentre{100, 50};
constexpr Vec2 kTileHalf{100.5f, 50.5f};  // a hair larger so neighbouring tiles leave no seam

float tileSdf(Vec2 p) {
  return sdf::diamond(p, kTileCentre, kTileHalf);
}

// Tile position: across runs -1..1 between the two edges parallel to the rising axis, along runs
// -1..1 from the bottom corner to the right corner.
struct Iso {
  float across, along;
};
Iso iso(Vec2 p) {
  // Divides by the nominal 100 and 50, not by kTileHalf, so pixels in the overlapping fringe give
  // values slightly beyond -1..1.
  float dx = (p.x - kTileCentre.x) / 100, dy = (p.y - kTileCentre.y) / 50;
  // The right corner (200, 50) gives across 1, along 1 and the bottom corner (100, 100) gives
  // across 1, along -1, so the lower right edge is across = 1. The left and top corners both give
  // across -1.
  return {dx + dy, dx - dy};
}

// A random point well inside the tile.
Vec2 pointInTile(Scatter& s, float margin) {
  // Rejection sampling: points are drawn over the 200x100 box until one lies deeper than the
  // margin. The number of random values used therefore varies. The margin must stay below the
  // tile's depth at its centre, or the loop would not end; the largest one used here is 22.
  for (;;) {
    Vec2 p{s.range(0, 200), s.range(0, 100)};
    if (tileSdf(p) < -margin) return p;
  }
}

void grassBlades(Pixmap& px, Scatter& s, int count, Color dark, Color light) {
  for (int i = 0; i < count; ++i) {
    Vec2 root = pointInTile(s, 6);
    // y grows downwards, so the negative offset makes the blade point up. The tip is at most
    // sqrt(2*2 + 6*6) = 6.3 from the root; with the 0.7 thickness that is 7, inside the radius of
    // 8 given to fill.
    Vec2 tip = root + Vec2{s.range(-2, 2), -s.range(3, 6)};
    Color c = s.next() < 0.6f ? dark : light;
    px.fill([&](Vec2 p) { return sdf::segment(p, root, tip, 0.7f); }, c, 0, around(root, 8));
  }
}

void grassFlowers(Pixmap& px, Scatter& s) {
  const Color petals[2] = {Color::rgb(255, 253, 240), Color::rgb(255, 214, 102)};
  for (int i = 0; i < 7; ++i) {
    Vec2 c = pointInTile(s, 10);
    // Petal colours alternate by index, not by chance, so the seven flowers are four of the first
    // colour and three of the second.
    Color petal = petals[i % 2];
    px.fill([&](Vec2 p) { return sdf::circle(p, c, 2.1f); }, petal, 0, around(c, 4));
    px.fill([&](Vec2 p) { return sdf::circle(p, c, 0.8f); }, Color::rgb(240, 160, 60), 0, around(c, 2));
  }
}

void grassPatches(Pixmap& px, Scatter& s, Color tone) {
  for (int i = 0; i < 3; ++i) {
    Vec2 c = pointInTile(s, 22);
    Vec2 r{s.range(10, 16), s.range(4, 7)};
    px.fill([&](Vec2 p) { return sdf::ellipse(p, c, r); }, tone, 6, around(c, 20));
  }
}

void grassTufts(Pixmap& px, Scatter& s, Color dark, Color light) {
  for (int i = 0; i < 5; ++i) {
    Vec2 root = pointInTile(s, 12);
    for (int k = -1; k <= 1; ++k) {
      // The middle blade rises 6.5, the side ones 6.5 - 1.5 = 5 while leaning 2.5 outwards, which
      // makes a small fan.
      Vec2 tip = root + Vec2{float(k) * 2.5f, -6.5f + std::abs(float(k)) * 1.5f};
      px.fill([&](Vec2 p) { return sdf::segment(p, root, tip, 0.8f); }, k == 0 ? light : dark, 0,
              around(root, 9));
    }
  }
}

// The four variants share this ground and the blades, and differ by seed and by the extra detail.
// Variant 0 gets no extra.
void paintGrass(Pixmap& px, unsigned seed, int variant) {
  const Color base = Color::rgb(138, 196, 100);
  px.fill(tileSdf, [&](Vec2 p, float d) {
    float n = fractalNoise(p * (1 / 26.f), seed);
    // A finer noise over the broad one; the shifted seed keeps the two patterns from matching.
    float grain = valueNoise(p * (1 / 2.5f), seed + 9);
    Color c = mix(shade(base, 0.9f), shade(base, 1.09f), n);
    c = shade(c, 0.965f + 0.07f * grain);
    // Darkens the rim of the lower half only. d is 0 at the edge and falls inwards, so the shade
    // is 5% at the edge, 2.5% at d = -2.5 and gone from d = -5.
    if (p.y > kTileCentre.y) c = shade(c, 1 - 0.05f * std::clamp(1 + d / 5, 0.f, 1.f));
    return c;
  });
  // One Scatter serves the blades and then the extras. The blades come first, so changing their
  // count also moves the flowers, patches or tufts.
  Scatter s(seed);
  Color dark{0.36f, 0.6f, 0.27f, 0.55f}, light{0.72f, 0.88f, 0.52f, 0.6f};
  grassBlades(px, s, 22, dark, light);
  if (variant == 1) grassFlowers(px, s);
  if (variant == 2) grassPatches(px, s, Color{0.33f, 0.58f, 0.26f, 0.32f});
  if (variant == 3) grassTufts(px, s, Color{0.33f, 0.56f, 0.25f, 0.8f}, Color{0.62f, 0.83f, 0.42f, 0.9f});
}

// Paints the whole tile as the raised rim, lighter in its upper half, then lays a smaller ploughed
// bed and loose clods over it.
void paintSoil(Pixmap& px) {
  const Color rim = Color::rgb(150, 104, 68);
  px.fill(tileSdf, [&](Vec2 p, float) {
    Color c = shade(rim, p.y < kTileCentre.y ? 1.1f : 0.86f);
    return shade(c, 0.95f + 0.1f * fractalNoise(p * (1 / 6.f), 3));
  });
  // Keeps the tile's 2:1 proportions, so the rim runs parallel to the tile's edges. The bed covers
  // across from -0.86 to 0.86.
  const Vec2 bedHalf{86, 43};
  const Color ridge = Color::rgb(170, 118, 78), furrow = Color::rgb(112, 72, 44);
  px.fill([&](Vec2 p) { return sdf::diamond(p, kTileCentre, bedHalf); },
          [&](Vec2 p, float d) {
            // Depends on across only, so the furrows run parallel to the rising axis. A ridge lies
            // at across 0 and they repeat every 2 / 6.5 = 0.31: five ridge lines and six furrow
            // lines fall within the bed.
            float f = 0.5f + 0.5f * std::cos(iso(p).across * 3.14159f * 6.5f);
            Color c = mix(furrow, ridge, f);
            c = shade(c, 0.92f + 0.16f * fractalNoise(p * (1 / 5.f), 11));
            // The rim throws a little shade onto the bed's upper edges.
            if (p.y < kTileCentre.y) c = shade(c, 1 - 0.18f * std::clamp(1 + d / 5, 0.f, 1.f));
            return c;
          });
  Scatter s(5);
  for (int i = 0; i < 18; ++i) {
    Vec2 c = pointInTile(s, 18);
    Color clod = s.next() < 0.5f ? Color{0.42f, 0.27f, 0.16f, 0.7f} : Color{0.76f, 0.58f, 0.42f, 0.7f};
    px.fill([&](Vec2 p) { return sdf::ellipse(p, c, {1.8f, 1.1f}); }, clod, 0, around(c, 3));
  }
}

void paintPath(Pixmap& px) {
  const Color sand = Color::rgb(216, 194, 150);
  px.fill(tileSdf, [&](Vec2 p, float d) {
    Color c = shade(sand, 0.93f + 0.12f * fractalNoise(p * (1 / 9.f), 21));
    // Unlike on the grass, the 7% edge shade goes round the whole tile and fades out 6 units in.
    return shade(c, 1 - 0.07f * std::clamp(1 + d / 6, 0.f, 1.f));
  });
  Scatter s(7);
  for (int i = 0; i < 14; ++i) {
    Vec2 c = pointInTile(s, 10);
    Vec2 r{s.range(2, 4.5f), s.range(1.2f, 2.4f)};
    Color stone = s.next() < 0.5f ? Color::rgb(184, 164, 128) : Color::rgb(236, 222, 192);
    px.fill([&](Vec2 p) { return sdf::ellipse(p, c, r); }, stone, 0, around(c, 6));
    // Highlight on the stone's upper side. It reaches 0.35 + 0.45 = 0.8 of the stone's height
    // above its centre, so it stays inside the stone.
    px.fill(
        [&](Vec2 p) {
          return sdf::ellipse(p, c - Vec2{0, r.y * 0.35f}, r * 0.45f);
        },
        Color{1, 1, 1, 0.35f}, 0, around(c, 6));
  }
}

// Lays out the road by across, as a distance from the centre line, so it runs along the rising
// axis with a kerb on both sides. The tests go in order and later ones overwrite the colour.
void paintRoad(Pixmap& px) {
  const Color asphalt = Color::rgb(158, 152, 142), kerb = Color::rgb(214, 207, 194);
  px.fill(tileSdf, [&](Vec2 p, float) {
    Iso q = iso(p);
    float a = std::abs(q.across);
    Color c = shade(asphalt, 0.94f + 0.1f * fractalNoise(p * (1 / 4.f), 31));
    if (a > 0.8f) c = shade(kerb, 0.96f + 0.06f * valueNoise(p * 0.5f, 4));
    // A thin dark joint between asphalt and kerb; its range stops exactly where the kerb starts.
    if (a > 0.77f && a <= 0.8f) c = shade(asphalt, 0.7f);
    // Centre dashes. (along + 1) * 2.5 runs from 0 to 5, giving five dashes with equal gaps, the
    // first from along -1 to -0.8. The count is whole, so the pattern carries on evenly into the
    // next road tile; a fraction would break it at the joint.
    if (a < 0.045f && fract((q.along + 1) * 2.5f) < 0.5f) c = Color::rgb(244, 232, 188);
    return c;
  });
}

void paintWater(Pixmap& px) {
  const Color top = Color::rgb(112, 186, 226), bottom = Color::rgb(76, 152, 204);
  const Color ripple{0.82f, 0.94f, 1.f, 1};
  px.fill(tileSdf, [&](Vec2 p, float) {
    Color c = mix(top, bottom, p.y / 100);
    c = shade(c, 0.96f + 0.08f * fractalNoise(p * (1 / 14.f), 41));
    // Ripple bands follow across, bent by the noise so they do not look ruled. A band starts
    // wherever the sum passes a whole number.
    float r = fract(iso(p).across * 3.5f + 0.8f * fractalNoise(p * (1 / 22.f), 43));
    // Strongest at the start of the band and faded to nothing at r = 0.07; at r = 0.035 the blend
    // is 0.55 * 0.5 = 0.275.
    if (r < 0.07f) c = mix(c, ripple, 0.55f * (1 - r / 0.07f));
    return c;
  });
  Scatter s(9);
  for (int i = 0; i < 6; ++i) {
    Vec2 c = pointInTile(s, 12);
    px.fill([&](Vec2 p) { return sdf::ellipse(p, c, {2.5f, 0.9f}); }, Color{1, 1, 1, 0.7f}, 0, around(c, 4));
  }
}

// Plain white, so that a tint given when drawing decides its colour.
void paintDiamond(Pixmap& px) {
  px.fill(tileSdf, Color::white());
}

void paintCell(Pixmap& px) {
  px.fill(tileSdf, Color{1, 1, 1, 0.22f});
  px.fill([](Vec2 p) { return std::abs(sdf::diamond(p, kTileCentre, {98, 49})) - 1.6f; }, Color::white());
}

// ---- scenery ----

// Ground line of a fence segment rising to the right: t = 0 bottom-left, 1 top-right.
Vec2 fenceGround(float t) {
  // Climbs 42 over 84 across, the same 1:2 slope as a tile's edge, so fences line up with the
  // ground. For example, t = 0.5 is (50, 63). Fences and gates all stand on this line.
  return {8 + 84 * t, 84 - 42 * t};
}

void fenceRails(Pixmap& px, Color wood, Color outline, float thickness) {
  for (float height : {13.f, 26.f}) {
    Vec2 a = fenceGround(0) - Vec2{0, height}, b = fenceGround(1) - Vec2{0, height};
    px.fill([&](Vec2 p) { return sdf::segment(p, a, b, thickness + 1.3f); }, outline);
    px.fill([&](Vec2 p) { return sdf::segment(p, a, b, thickness); },
            [&](Vec2 p, float) { return shade(wood, 0.92f + 0.14f * valueNoise(p * 0.6f, 51)); });
  }
}

void paintFence(Pixmap& px) {
  const Color wood = Color::rgb(186, 132, 84), outline = Color::rgb(110, 74, 44);
  for (float t : {0.f, 0.5f, 1.f}) {
    Vec2 g = fenceGround(t);
    // The post is centred 17 above the ground with an outline half height of 18.6, so its foot
    // goes 1.6 below the ground line.
    Vec2 centre = g - Vec2{0, 17};
    px.fill([&](Vec2 p) { return sdf::box(p, centre, {5.6f, 18.6f}, 3); }, outline);
    px.fill(
        [&](Vec2 p) {
          return sdf::box(p, centre, {4.2f, 17.2f}, 2);
        },
        [&](Vec2 p, float) { return shade(wood, p.x < centre.x ? 1.08f : 0.9f); });
  }
  // Rails go on after the posts and so pass in front of them; the upgraded fence does the reverse.
  fenceRails(px, wood, outline, 2.4f);
}

void paintFenceUpgraded(Pixmap& px) {
  const Color paint = Color::rgb(248, 245, 238), outline = Color::rgb(150, 144, 134);
  fenceRails(px, Color::rgb(230, 225, 214), outline, 1.8f);
  // Eleven pickets stand 84 / 10 = 8.4 apart. With the outline each is 2 * (2.8 + 1.2) = 8 wide,
  // which leaves a narrow gap. A wider picket or a higher count would make them overlap.
  for (int i = 0; i <= 10; ++i) {
    Vec2 g = fenceGround(float(i) / 10);
    const Vec2 picket[5] = {g + Vec2{-2.8f, 0}, g + Vec2{2.8f, 0}, g + Vec2{2.8f, -28}, g + Vec2{0, -32},
                            g + Vec2{-2.8f, -28}};
    px.fill([&](Vec2 p) { return sdf::polygon(p, picket, 5) - 1.2f; }, outline, 0,
            around(g - Vec2{0, 16}, 22));
    px.fill([&](Vec2 p) { return sdf::polygon(p, picket, 5); },
            [&](Vec2 p, float) { return shade(paint, p.x < g.x ? 1.f : 0.93f); }, 0,
            around(g - Vec2{0, 16}, 22));
  }
}

// A farm gate drawn like a fence segment (the same ground line), two tall posts under a beam.
void gatePosts(Pixmap& px, Color wood, Color outline, float height) {
  for (float t : {0.f, 1.f}) {
    Vec2 centre = fenceGround(t) - Vec2{0, height / 2};
    px.fill([&](Vec2 p) { return sdf::box(p, centre, {7.4f, height / 2 + 1.4f}, 3); }, outline);
    px.fill(
        [&](Vec2 p) {
          return sdf::box(p, centre, {6.f, height / 2}, 2);
        },
        [&](Vec2 p, float) { return shade(wood, p.x < centre.x ? 1.08f : 0.9f); });
  }
}

void paintGate(Pixmap& px) {
  const Color wood = Color::rgb(170, 118, 72), outline = Color::rgb(100, 66, 38);
  gatePosts(px, wood, outline, 38);
  // The beam lies 33 up on posts of 38, so their tops show above it. Posts, beam and sign are
  // painted in that order, each covering the one before.
  Vec2 a = fenceGround(0) - Vec2{0, 33}, b = fenceGround(1) - Vec2{0, 33};
  px.fill([&](Vec2 p) { return sdf::segment(p, a, b, 5.4f); }, outline);
  px.fill([&](Vec2 p) { return sdf::segment(p, a, b, 4); }, wood);
  Vec2 sign = fenceGround(0.5f) - Vec2{0, 38};
  px.fill([&](Vec2 p) { return sdf::box(p, sign, {14, 7}, 2); }, outline);
  px.fill([&](Vec2 p) { return sdf::box(p, sign, {12.4f, 5.4f}, 2); }, Color::rgb(214, 170, 110));
}

// The upgraded gate: white posts with caps under a green arch with a little sign.
void paintGateUpgraded(Pixmap& px) {
  const Color paint = Color::rgb(250, 247, 240), outline = Color::rgb(140, 134, 124);
  const Color green = Color::rgb(84, 160, 70), dark = Color::rgb(44, 100, 40);
  gatePosts(px, paint, outline, 33);
  for (float t : {0.f, 1.f}) {
    Vec2 cap = fenceGround(t) - Vec2{0, 35};
    px.fill([&](Vec2 p) { return sdf::ellipse(p, cap, {8, 4.5f}); }, Color::rgb(226, 98, 86));
  }
  constexpr int kSteps = 12;
  for (int i = 0; i < kSteps; ++i) {
    float t0 = float(i) / kSteps, t1 = float(i + 1) / kSteps;
    // Height above the ground line. 4t(1 - t) is 0 at both ends and 1 in the middle, so the arch
    // starts at 31, rises to 41 at t = 0.5 and comes back to 31. Twelve straight pieces follow the
    // curve.
    auto arch = [](float t) { return fenceGround(t) - Vec2{0, 31 + 10 * 4 * t * (1 - t)}; };
    Vec2 a = arch(t0), b = arch(t1);
    px.fill([&](Vec2 p) { return sdf::segment(p, a, b, 5.2f); }, dark);
    px.fill([&](Vec2 p) { return sdf::segment(p, a, b, 3.8f); }, green);
  }
  Vec2 sign = fenceGround(0.5f) - Vec2{0, 43};
  px.fill([&](Vec2 p) { return sdf::box(p, sign, {13, 7}, 2); }, Color::rgb(110, 74, 44));
  px.fill([&](Vec2 p) { return sdf::box(p, sign, {11, 5.4f}, 2); }, Color::rgb(236, 196, 120));
}

void paintShadow(Pixmap& px) {
  const Vec2 c{60, 30}, r{58, 28};
  px.fill([&](Vec2 p) { return sdf::ellipse(p, c, r); },
          [&](Vec2 p, float) {
            // Scales the ellipse to a unit circle, so length is 0 at the centre and 1 at the rim.
            // Alpha holds 0.4 up to 0.15, is 0.2 at 0.575 and reaches 0 at the rim, which leaves
            // no visible edge.
            Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
            return Color{0.1f, 0.12f, 0.05f, 0.4f * (1 - smoothstep(0.15f, 1.f, q.length()))};
          });
}

// ---- interface ----

struct PanelLook {
  Color border, top, bottom;
  float grain;  // wood grain strength
};

void paintPanel(Pixmap& px, const PanelLook& look) {
  // Sits above the middle of the 96x96 picture to leave room below for the shadow, which is moved
  // down by 3.
  const Vec2 c{48, 46};
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c + Vec2{0, 3}, {43, 42}, 18);
      },
      Color{0.2f, 0.12f, 0.05f, 0.28f}, 5);
  px.fill([&](Vec2 p) { return sdf::box(p, c, {43, 42}, 18); }, look.border);
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c, {38.5f, 37.5f}, 14);
      },
      [&](Vec2 p, float d) {
        // The range 8 to 84 spans the face, whose edges are at 46 - 37.5 = 8.5 and 83.5.
        Color col = mix(look.top, look.bottom, smoothstep(8, 84, p.y));
        // Noise stretched far more in x than in y, which draws it out into long horizontal
        // streaks.
        col = shade(col, 1 - look.grain * valueNoise({p.x / 30, p.y / 2.2f}, 61));
        // Lightens the last 3 units inside the edge, in the upper half only, like light from
        // above.
        return shade(col, 1 + 0.05f * std::clamp(1 + d / 3, 0.f, 1.f) * (p.y < c.y ? 1.f : 0.f));
      });
}

void paintSlot(Pixmap& px) {
  const Vec2 c{32, 32};
  px.fill([&](Vec2 p) { return sdf::box(p, c, {30, 30}, 12); }, Color::rgb(206, 182, 142));
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c, {27.5f, 27.5f}, 10);
      },
      [&](Vec2 p, float) {
        Color base = Color::rgb(236, 222, 192);
        // Darkens the top by 12%, fading out by y = 16, so the slot looks sunk in.
        return shade(base, 1 - 0.12f * (1 - smoothstep(5, 16, p.y)));
      });
}

// Each colour but the white gloss derives from base. The face is set higher than the layer under
// it: they share a top edge at y = 5, but the face ends at 55 and the lower layer at 61, leaving a
// 6 unit lip that gives the button its thickness.
void paintButton(Pixmap& px, Color base) {
  const Vec2 c{48, 32};
  px.fill([&](Vec2 p) { return sdf::box(p, c + Vec2{0, 1}, {45, 30}, 17); }, shade(base, 0.5f));
  px.fill([&](Vec2 p) { return sdf::box(p, c + Vec2{0, 1}, {43, 28}, 15); }, shade(base, 0.72f));
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c - Vec2{0, 2}, {43, 25}, 15);
      },
      [&](Vec2 p, float) { return mix(shade(base, 1.18f), base, smoothstep(8, 50, p.y)); });
  px.fill([&](Vec2 p) { return sdf::box(p, {48, 16}, {36, 8}, 8); }, Color{1, 1, 1, 0.22f}, 3);
}

void paintBar(Pixmap& px, Color fill, Color edge) {
  const Vec2 c{32, 12};
  // The corner radius equals half the height, which makes the ends full half circles.
  px.fill([&](Vec2 p) { return sdf::box(p, c, {31.5f, 11.5f}, 11.5f); }, edge);
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c, {29.5f, 9.5f}, 9.5f);
      },
      [&](Vec2 p, float) { return mix(shade(fill, 1.15f), shade(fill, 0.88f), smoothstep(3, 21, p.y)); });
  // The gloss strip is for opaque fills only; a translucent one keeps the plain gradient.
  if (fill.a >= 1)
    px.fill([&](Vec2 p) { return sdf::box(p, {32, 7}, {25, 2.5f}, 2.5f); }, Color{1, 1, 1, 0.35f}, 2);
}

// Uses the same two boxes as paintBar, so a fill drawn at the same size covers the groove exactly.
// Both layers are translucent, and the inner one is denser at the top for a sunken look.
void paintBarBack(Pixmap& px) {
  const Vec2 c{32, 12};
  px.fill([&](Vec2 p) { return sdf::box(p, c, {31.5f, 11.5f}, 11.5f); }, Color{0.29f, 0.2f, 0.14f, 0.75f});
  px.fill(
      [&](Vec2 p) {
        return sdf::box(p, c, {29.5f, 9.5f}, 9.5f);
      },
      [&](Vec2 p, float) {
        return Color{0.16f, 0.1f, 0.06f, 0.45f + 0.25f * (1 - smoothstep(3, 12, p.y))};
      });
}

void paintCircle(Pixmap& px) {
  // Radius 63 in a 128 picture leaves one unit around for the soft edge.
  px.fill([](Vec2 p) { return sdf::circle(p, {64, 64}, 63); }, Color::white());
}

void paintGlow(Pixmap& px) {
  px.fill(
      [](Vec2 p) {
        return sdf::circle(p, {64, 64}, 64);
      },
      [](Vec2 p, float) {
        // The cap at 1 matters for edge pixels whose centre lies past the radius: the squared
        // falloff below would start to rise again there. Halfway out, alpha is 0.25.
        float r = std::min(1.f, (p - Vec2{64, 64}).length() / 64);
        return Color{1, 1, 1, (1 - r) * (1 - r)};
      });
}

void paintArrow(Pixmap& px) {
  const Vec2 head[3] = {{34, 12}, {57, 32}, {34, 52}};
  auto shape = [&](Vec2 p) {
    // The smaller of two distances joins the shapes, and subtracting 2 grows the result, which
    // rounds the head's corners. The shaft ends at x = 36 and the head starts at 34, so they
    // overlap without a gap.
    return std::min(sdf::box(p, {22, 32}, {14, 7}, 2), sdf::polygon(p, head, 3)) - 2;
  };
  px.fill(shape, Color::white());
}

void paintBubble(Pixmap& px) {
  const Vec2 tail[3] = {{48, 74}, {72, 74}, {60, 94}};
  // The tail starts at y = 74, above the box's lower edge at 76, so the two join into one outline.
  // Shadow, rim and face all reuse this distance.
  auto shape = [&](Vec2 p) {
    return std::min(sdf::box(p, {60, 42}, {52, 34}, 18), sdf::polygon(p, tail, 3));
  };
  // Subtracting 3 from the point's y moves the shape down by 3.
  px.fill([&](Vec2 p) { return shape(p - Vec2{0, 3}); }, Color{0.1f, 0.08f, 0.05f, 0.25f}, 5);
  px.fill([&](Vec2 p) { return shape(p) - 2; }, Color::rgb(176, 160, 138));
  px.fill(shape, Color::white());
}

// ---- interface marks and goods ----

// A thick cross with a dark rim, for close buttons.
void paintCross(Pixmap& px) {
  // Gives the distance to the bare centre lines. Taking off 9 and then 6.5 makes the rim and the
  // arms from the same lines, with 2.5 of rim showing all round.
  auto arms = [](Vec2 p) {
    return std::min(sdf::segment(p, {16, 16}, {48, 48}, 0), sdf::segment(p, {48, 16}, {16, 48}, 0));
  };
  px.fill([&](Vec2 p) { return arms(p) - 9; }, Color{0.35f, 0.08f, 0.05f, 0.55f}, 1.5f);
  px.fill([&](Vec2 p) { return arms(p) - 6.5f; }, Color::white(), 1.5f);
}

// A tick with a dark rim, for confirm buttons.
void paintTick(Pixmap& px) {
  auto stroke = [](Vec2 p) {
    return std::min(sdf::segment(p, {14, 34}, {27, 47}, 0), sdf::segment(p, {27, 47}, {51, 17}, 0));
  };
  px.fill([&](Vec2 p) { return stroke(p) - 9; }, Color{0.05f, 0.25f, 0.05f, 0.55f}, 1.5f);
  px.fill([&](Vec2 p) { return stroke(p) - 6.5f; }, Color::white(), 1.5f);
}

// A tied sack of goods: body colour, a band with a mark painted on it.
void paintSack(Pixmap& px, Color cloth, Color band, const std::function<void(Pixmap&)>& mark) {
  auto body = [](Vec2 p) {
    return std::min(sdf::ellipse(p, {64, 84}, {44, 38}), sdf::box(p, {64, 62}, {30, 24}, 14));
  };
  px.fill([&](Vec2 p) { return sdf::ellipse(p, {64, 120}, {46, 7}); }, Color{0, 0, 0, 0.22f}, 4);
  px.fill([&](Vec2 p) { return body(p) - 2; }, shade(cloth, 0.55f), 1);
  px.fill(
      body,
      [&](Vec2 p, float) { return mix(shade(cloth, 1.15f), shade(cloth, 0.85f), smoothstep(40, 118, p.y)); },
      1);
  const Vec2 neck[4] = {{48, 40}, {80, 40}, {74, 26}, {54, 26}};
  px.fill([&](Vec2 p) { return sdf::polygon(p, neck, 4) - 1; }, shade(cloth, 0.9f), 1);
  px.fill([&](Vec2 p) { return sdf::box(p, {64, 40}, {20, 4}, 3); }, Color::rgb(150, 104, 60), 1);
  px.fill([&](Vec2 p) { return sdf::box(p, {64, 84}, {30, 17}, 8); }, band, 1);
  mark(px);
}

// Humus: a brown sack of dark crumbly earth, earth spilling over its mouth.
void paintHumus(Pixmap& px) {
  paintSack(px, Color::rgb(176, 132, 86), Color::rgb(92, 62, 38), [](Pixmap& p) {
    Scatter s(77);
    for (int i = 0; i < 14; ++i) {
      // With the largest radius of 4.5, crumbs reach x 35.5..92.5 and y 69.5..98.5, just inside
      // the band.
      Vec2 c{s.range(40, 88), s.range(74, 94)};
      float r = s.range(2.5f, 4.5f);
      p.fill([&](Vec2 q) { return sdf::circle(q, c, r); }, Color::rgb(58, 38, 22), 1, around(c, r + 2));
    }
    // Lies over the top edge of the neck, which is at y = 26, and so reads as earth heaped in the
    // mouth.
    p.fill([](Vec2 q) { return sdf::ellipse(q, {64, 24}, {16, 7}); }, Color::rgb(70, 46, 26), 1.5f);
  });
}

// Fertiliser: a green sack with a white band and a sprouting leaf.
void paintFertiliser(Pixmap& px) {
  paintSack(px, Color::rgb(96, 168, 72), Color::rgb(246, 244, 232), [](Pixmap& p) {
    p.fill([](Vec2 q) { return sdf::segment(q, {64, 96}, {64, 78}, 2); }, Color::rgb(70, 130, 44), 1);
    p.fill([](Vec2 q) { return sdf::ellipse(q, {55, 77}, {10, 5}); }, Color::rgb(90, 176, 60), 1);
    p.fill([](Vec2 q) { return sdf::ellipse(q, {73, 74}, {10, 5}); }, Color::rgb(110, 196, 72), 1);
  });
}

// The sign on an empty plot: a wooden board on a post with a green seedling, saying "plant here".
void paintPlantSign(Pixmap& px) {
  const Color wood = Color::rgb(176, 122, 70), dark = Color::rgb(104, 66, 38);
  px.fill([](Vec2 p) { return sdf::ellipse(p, {64, 122}, {18, 5}); }, Color{0, 0, 0, 0.25f}, 3);
  px.fill([](Vec2 p) { return sdf::box(p, {64, 96}, {6, 26}, 2); }, dark, 1);
  px.fill([](Vec2 p) { return sdf::box(p, {64, 96}, {4, 24}, 2); }, wood, 1);
  // Painted after the post, whose top at y = 70 it hides.
  px.fill([](Vec2 p) { return sdf::box(p, {64, 48}, {52, 34}, 10); }, dark, 1);
  px.fill(
      [](Vec2 p) {
        return sdf::box(p, {64, 48}, {48, 30}, 8);
      },
      [wood](Vec2 p, float) { return mix(shade(wood, 1.2f), wood, smoothstep(18, 78, p.y)); }, 1);
  px.fill([](Vec2 p) { return sdf::segment(p, {64, 68}, {64, 44}, 3); }, Color::rgb(60, 120, 40), 1);
  px.fill([](Vec2 p) { return sdf::ellipse(p, {50, 40}, {14, 8}); }, Color::rgb(96, 180, 64), 1);
  px.fill([](Vec2 p) { return sdf::ellipse(p, {78, 36}, {14, 8}); }, Color::rgb(120, 200, 76), 1);
  // The mound comes last to cover the foot of the stem.
  px.fill([](Vec2 p) { return sdf::ellipse(p, {64, 70}, {18, 4}); }, Color::rgb(110, 74, 44), 1);
}

void paintWhite(Pixmap& px) {
  // A constant negative distance counts each pixel as inside, so the picture is filled to its
  // edges without a softened rim.
  px.fill([](Vec2) { return -10.f; }, Color::white());
}

// One table entry. Width and height are in the units the painter draws in, before scaling, so
// changing them means changing the painter's coordinates too. The name is a view and must refer to
// text that outlives the table, as literals do.
struct ShapeDef {
  std::string_view name;
  int width, height;
  SliceInsets slice;
  std::function<void(Pixmap&)> paint;
};

// The table is built on the first call and kept for the rest of the program.
const std::vector<ShapeDef>& shapeDefs() {
  // Insets mark the borders that nine-slicing keeps unstretched, so they must contain the rounded
  // corners. A panel's outline starts at x = 5 and its corner radius is 18, so the curve ends at
  // 23, inside the inset. Changing a radius or margin in a painter means checking these.
  const SliceInsets panel{28, 26, 28, 30}, button{22, 20, 22, 24}, bar{12, 10, 12, 10};
  // These looks are locals, gone once the call returns, while the table lives on. The lambdas that
  // use them therefore capture copies; a reference would dangle.
  const PanelLook cream{Color::rgb(190, 142, 96), Color::rgb(255, 249, 236), Color::rgb(246, 230, 202), 0};
  const PanelLook wood{Color::rgb(104, 66, 38), Color::rgb(168, 116, 74), Color::rgb(140, 94, 57), 0.06f};
  static const std::vector<ShapeDef> defs = {
      {"grass0", 200, 100, {}, [](Pixmap& p) { paintGrass(p, 101, 0); }},
      {"grass1", 200, 100, {}, [](Pixmap& p) { paintGrass(p, 202, 1); }},
      {"grass2", 200, 100, {}, [](Pixmap& p) { paintGrass(p, 303, 2); }},
      {"grass3", 200, 100, {}, [](Pixmap& p) { paintGrass(p, 404, 3); }},
      {"soil", 200, 100, {}, paintSoil},
      {"path", 200, 100, {}, paintPath},
      {"road", 200, 100, {}, paintRoad},
      {"water", 200, 100, {}, paintWater},
      {"diamond", 200, 100, {}, paintDiamond},
      {"cell", 200, 100, {}, paintCell},
      {"fence", 100, 90, {}, paintFence},
      {"fence2", 100, 90, {}, paintFenceUpgraded},
      {"gate", 100, 90, {}, paintGate},
      {"gate2", 100, 90, {}, paintGateUpgraded},
      {"shadow", 120, 60, {}, paintShadow},
      {"panel", 96, 96, panel, [cream](Pixmap& p) { paintPanel(p, cream); }},
      {"panel_dark", 96, 96, panel, [wood](Pixmap& p) { paintPanel(p, wood); }},
      {"slot", 64, 64, {16, 16, 16, 16}, paintSlot},
      {"button_green", 96, 64, button, [](Pixmap& p) { paintButton(p, Color::rgb(112, 190, 74)); }},
      {"button_blue", 96, 64, button, [](Pixmap& p) { paintButton(p, Color::rgb(78, 160, 224)); }},
      {"button_orange", 96, 64, button, [](Pixmap& p) { paintButton(p, Color::rgb(244, 166, 52)); }},
      {"button_red", 96, 64, button, [](Pixmap& p) { paintButton(p, Color::rgb(226, 98, 86)); }},
      {"button_grey", 96, 64, button, [](Pixmap& p) { paintButton(p, Color::rgb(168, 166, 160)); }},
      {"bar_back", 64, 24, bar, paintBarBack},
      {"bar_fill", 64, 24, bar,
       [](Pixmap& p) { paintBar(p, Color::rgb(124, 200, 78), Color::rgb(70, 130, 44)); }},
      {"bar_fill_blue", 64, 24, bar,
       [](Pixmap& p) { paintBar(p, Color::rgb(90, 176, 240), Color::rgb(44, 110, 170)); }},
      {"white", 8, 8, {}, paintWhite},
      {"circle", 128, 128, {}, paintCircle},
      {"glow", 128, 128, {}, paintGlow},
      {"arrow", 64, 64, {}, paintArrow},
      {"bubble", 120, 100, {}, paintBubble},
      {"cross", 64, 64, {}, paintCross},
      {"tick", 64, 64, {}, paintTick},
      {"humus", 128, 128, {}, paintHumus},
      {"fertiliser", 128, 128, {}, paintFertiliser},
      {"plant_sign", 128, 128, {}, paintPlantSign},
  };
  return defs;
}

}  // namespace

// Paints afresh on each call and keeps nothing, so a caller that draws a shape repeatedly should
// hold on to the result. Returns nullopt for a name that is neither in the table nor known to
// paintFlag.
std::optional<ShapeImage> paintShape(std::string_view name, int scale) {
  // Checked before the table, so an entry whose name began with flag_ would not be reached. The 5
  // below is the length of that prefix. Flags get default insets.
  if (name.starts_with("flag_")) {
    std::optional<Pixmap> flag = paintFlag(name.substr(5), scale);
    if (!flag) return std::nullopt;
    return ShapeImage{std::move(*flag), {}};
  }
  for (const ShapeDef& def : shapeDefs()) {
    // The first match wins, so a second entry with the same name would be ignored.
    if (def.name != name) continue;
    ShapeImage image{Pixmap(def.width, def.height, scale), def.slice};
    def.paint(image.pixels);
    return image;
  }
  return std::nullopt;
}

// Lists the table's names in table order, without the flags. The views stay valid after the call
// because they point at string literals.
std::vector<std::string_view> shapeNames() {
  std::vector<std::string_view> names;
  for (const ShapeDef& def : shapeDefs()) names.push_back(def.name);
  return names;
}

}  // namespace eng
