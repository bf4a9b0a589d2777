/*
 * Paints a flag as layers of distance shapes, later ones covering earlier ones. paintFlag checks
 * the code against flagCodes, makes a transparent pixmap and lets paint pick the design through a
 * FlagPainter that holds a reference to that pixmap. The outline comes last so that no layer hides
 * it. Shapes are placed in natural pixels on a 96 by 64 card, whatever the scale.
 */
#include "engine/platform/sdl/flag_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr float kW = 96, kH = 64, kCorner = 8;

// Every part of a flag is clipped to the rounded card it is printed on.
struct FlagPainter {
  Pixmap& px;
  // The card stops one pixel short of the pixmap on each side, which leaves room for the outline
  // outside its edge.
  float clip(Vec2 p) const { return sdf::box(p, {kW / 2, kH / 2}, {kW / 2 - 1, kH / 2 - 1}, kCorner); }
  void part(const std::function<float(Vec2)>& shape, Color c) const {
    // The larger of two distances is the intersection, so a shape needs no edge of its own where
    // the card ends.
    px.fill([&](Vec2 p) { return std::max(clip(p), shape(p)); }, c);
  }
  void field(Color c) const {
    // The deepest point of the card is 31 inside, so -100 always loses to clip and the whole card
    // is filled.
    part([](Vec2) { return -100.f; }, c);
  }
  // Horizontal band between y0 and y1, or vertical band between x0 and x1 (fractions of the size).
  void bandY(float y0, float y1, Color c) const {
    part([=](Vec2 p) { return std::max(y0 * kH - p.y, p.y - y1 * kH); }, c);
  }
  void bandX(float x0, float x1, Color c) const {
    part([=](Vec2 p) { return std::max(x0 * kW - p.x, p.x - x1 * kW); }, c);
  }
  void star(Vec2 centre, float radius, float turn, Color c) const {
    Vec2 v[10];
    for (int i = 0; i < 10; ++i) {
      float r = i % 2 ? radius * 0.4f : radius;
      float a = (float(i) * 36.f + turn - 90.f) * 3.14159265f / 180.f;
      v[i] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    }
    part([&](Vec2 p) { return sdf::polygon(p, v, 10); }, c);
  }
  void cross(Vec2 centre, float halfWidth, Color c) const {
    part([=](Vec2 p) { return std::min(std::abs(p.x - centre.x), std::abs(p.y - centre.y)) - halfWidth; }, c);
  }
  void border() const {
    // Goes to px.fill directly, since part would cut off the outer half of this line, which
    // reaches 0.8 pixels to either side of the card's edge.
    px.fill([&](Vec2 p) { return std::abs(clip(p)) - 0.8f; }, Color::rgb(0, 0, 0, 60));
  }
};

const Color kRed = Color::rgb(214, 40, 40), kWhite = Color::rgb(250, 250, 250),
            kBlue = Color::rgb(0, 56, 150), kYellow = Color::rgb(255, 205, 0),
            kGreen = Color::rgb(0, 146, 70), kBlack = Color::rgb(30, 30, 30);

void usa(const FlagPainter& f) {
  f.field(kWhite);
  for (int i = 0; i < 13; i += 2) f.bandY(float(i) / 13, float(i + 1) / 13, Color::rgb(190, 30, 45));
  // Ends at 7/13 of the height, about 34.5 pixels, which is the lower edge of the fourth red
  // stripe.
  f.part([](Vec2 p) { return std::max(p.x - kW * 0.42f, p.y - kH * 7 / 13); }, Color::rgb(40, 50, 120));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      f.part([=](Vec2 p) { return sdf::circle(p, {5.f + c * 7.5f, 4.5f + r * 8.f}, 1.6f); }, kWhite);
}

void unitedKingdom(const FlagPainter& f) {
  f.field(Color::rgb(1, 33, 105));
  auto diagonals = [](float width) {
    return [width](Vec2 p) {
      // Each term is zero on one diagonal, and dividing by the card's diagonal length, about
      // 115.4, turns it into pixels. width is half the stripe: 6 paints 12 pixels.
      float a = std::abs(p.y * kW - p.x * kH), b = std::abs((kH - p.y) * kW - p.x * kH);
      return std::min(a, b) / std::hypot(kW, kH) - width;
    };
  };
  f.part(diagonals(6), kWhite);
  f.part(diagonals(2.5f), Color::rgb(200, 16, 46));
  f.cross({kW / 2, kH / 2}, 9, kWhite);
  f.cross({kW / 2, kH / 2}, 5, Color::rgb(200, 16, 46));
}

void sweden(const FlagPainter& f) {
  f.field(Color::rgb(0, 106, 167));
  f.cross({kW * 0.36f, kH / 2}, 6, Color::rgb(254, 204, 0));
}

void china(const FlagPainter& f) {
  f.field(Color::rgb(222, 41, 16));
  f.star({18, 18}, 11, 0, kYellow);
  const Vec2 small[] = {{34, 7}, {40, 14}, {40, 24}, {34, 31}};
  for (int i = 0; i < 4; ++i) f.star(small[i], 3.6f, float(i) * 20.f, kYellow);
}

void brazil(const FlagPainter& f) {
  f.field(Color::rgb(0, 151, 57));
  f.part([](Vec2 p) { return sdf::diamond(p, {kW / 2, kH / 2}, {kW / 2 - 9, kH / 2 - 7}); }, kYellow);
  f.part([](Vec2 p) { return sdf::circle(p, {kW / 2, kH / 2}, 14); }, Color::rgb(0, 39, 118));
}

// A code with no branch paints nothing, so one added to flagCodes needs a branch here too, or its
// flag is an empty outlined card.
void paint(std::string_view code, const FlagPainter& f) {
  if (code == "us") return usa(f);
  if (code == "en") return unitedKingdom(f);
  if (code == "sv") return sweden(f);
  if (code == "zh") return china(f);
  if (code == "pt") return brazil(f);
  if (code == "id") return f.bandY(0, 1, kWhite), f.bandY(0, 0.5f, kRed);
  if (code == "vn") return f.field(Color::rgb(218, 37, 29)), f.star({kW / 2, kH / 2}, 19, 0, kYellow);
  if (code == "es") return f.field(Color::rgb(198, 11, 30)), f.bandY(0.25f, 0.75f, Color::rgb(255, 196, 0));
  // Neighbouring bands overlap by 0.01, about one pixel here. If they met exactly, two
  // half-covered edges would give 0.5 + 0.5 * 0.5 = 0.75 alpha and leave a see-through seam.
  if (code == "it") return f.bandX(0, 0.34f, kGreen), f.bandX(0.33f, 0.67f, kWhite), f.bandX(0.66f, 1, kRed);
  if (code == "fr") return f.bandX(0, 0.34f, kBlue), f.bandX(0.33f, 0.67f, kWhite), f.bandX(0.66f, 1, kRed);
  if (code == "ru") return f.bandY(0, 0.34f, kWhite), f.bandY(0.33f, 0.67f, kBlue), f.bandY(0.66f, 1, kRed);
  if (code == "de")
    return f.bandY(0, 0.34f, kBlack), f.bandY(0.33f, 0.67f, Color::rgb(221, 0, 0)),
           f.bandY(0.66f, 1, kYellow);
  if (code == "jp") {
    f.field(kWhite);
    return f.part([](Vec2 p) { return sdf::circle(p, {kW / 2, kH / 2}, 17); }, Color::rgb(188, 0, 45));
  }
}

}  // namespace

std::vector<std::string_view> flagCodes() {
  return {"us", "en", "id", "vn", "zh", "es", "it", "ru", "sv", "fr", "de", "jp", "pt"};
}

std::optional<Pixmap> paintFlag(std::string_view code, int scale) {
  std::vector<std::string_view> codes = flagCodes();
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) return std::nullopt;
  Pixmap px(int(kW), int(kH), scale);
  FlagPainter painter{px};
  paint(code, painter);
  painter.border();
  return px;
}

}  // namespace eng
