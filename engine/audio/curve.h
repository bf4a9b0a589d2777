// A synthesiser parameter that moves over a voice's held time (a pitch slide, a filter sweep, a
// swell), given as a few breakpoints.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace eng {

// Points are (share 0..1 of the held time, value), in time order; the value holds flat before the
// first and after the last. No points means "off" where a voice allows that (its filters).
class Curve {
 public:
  Curve() = default;
  // Implicit, so a steady value reads as a plain number in a voice: .pitch = 440.
  Curve(float constant) : points_{{0.0f, constant}} {}
  Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}

  bool empty() const { return points_.empty(); }
  bool flat() const { return points_.size() <= 1; }
  float at(float fraction) const;
  // Interpolates geometrically: right for frequencies, where a slide should move evenly in pitch.
  float atLog(float fraction) const;

 private:
  std::pair<std::size_t, float> segment(float fraction) const;
  std::vector<std::pair<float, float>> points_;
};

}  // namespace eng
