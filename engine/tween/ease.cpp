/*
 * Turns an Ease value and a progress into eased progress by running the matching tweeny curve from
 * 0 to 1, and looks curves up by name.
 */
#include "engine/tween/ease.h"

#include <tweeny.h>

#include <array>
#include <utility>

namespace eng {

namespace {

template <class Curve>
float run(const Curve& curve, float t) {
  // Float end points keep the arithmetic in float; integer ones would give whole numbers.
  return curve.run(t, 0.f, 1.f);
}

// A new curve needs an entry here, a larger array size and a case in ease(). Names match exactly,
// case included.
constexpr std::array<std::pair<std::string_view, Ease>, 11> kNames{{
    {"Linear", Ease::Linear},
    {"QuadIn", Ease::QuadIn},
    {"QuadOut", Ease::QuadOut},
    {"QuadInOut", Ease::QuadInOut},
    {"CubicIn", Ease::CubicIn},
    {"CubicOut", Ease::CubicOut},
    {"CubicInOut", Ease::CubicInOut},
    {"SineInOut", Ease::SineInOut},
    {"BackOut", Ease::BackOut},
    {"ElasticOut", Ease::ElasticOut},
    {"BounceOut", Ease::BounceOut},
}};

}  // namespace

float ease(Ease curve, float t) {
  using E = tweeny::easing;
  // With the ends answered here, the curves see only values strictly between 0 and 1, and their
  // rounding cannot shift where a tween lands.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear:
      return run(E::linear, t);
    case Ease::QuadIn:
      return run(E::quadraticIn, t);
    case Ease::QuadOut:
      return run(E::quadraticOut, t);
    case Ease::QuadInOut:
      return run(E::quadraticInOut, t);
    case Ease::CubicIn:
      return run(E::cubicIn, t);
    case Ease::CubicOut:
      return run(E::cubicOut, t);
    case Ease::CubicInOut:
      return run(E::cubicInOut, t);
    case Ease::SineInOut:
      return run(E::sinusoidalInOut, t);
    case Ease::BackOut:
      return run(E::backOut, t);
    case Ease::ElasticOut:
      return run(E::elasticOut, t);
    case Ease::BounceOut:
      return run(E::bounceOut, t);
  }
  // Reached by a value with no case above, which then progresses linearly.
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace eng
