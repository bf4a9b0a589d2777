/*
 * Evaluates a breakpoint curve: both readers ask segment for a left point and a weight, then blend
 * towards the next point, linearly or by ratio. A weight of zero may mean there is no next point,
 * so it is tested before one is read.
 */
#include "engine/audio/curve.h"

#include <cmath>

namespace eng {

// Needs at least one point; the callers return early on an empty curve.
std::pair<std::size_t, float> Curve::segment(float fraction) const {
  std::size_t i = 1;
  while (i < points_.size() && points_[i].first < fraction) ++i;
  if (i >= points_.size()) return {points_.size() - 1, 0.0f};
  float t0 = points_[i - 1].first, t1 = points_[i].first;
  if (fraction <= t0 || t1 <= t0) return {i - 1, 0.0f};
  return {i - 1, (fraction - t0) / (t1 - t0)};
}

float Curve::at(float fraction) const {
  if (points_.empty()) return 0.0f;
  auto [i, w] = segment(fraction);
  if (w == 0.0f) return points_[i].second;
  return points_[i].second + (points_[i + 1].second - points_[i].second) * w;
}

float Curve::atLog(float fraction) const {
  if (points_.empty()) return 0.0f;
  auto [i, w] = segment(fraction);
  float from = points_[i].second;
  if (w == 0.0f) return from;
  float to = points_[i + 1].second;
  // A ratio needs both ends above zero, so a slide that touches zero falls back to a straight
  // line.
  if (from <= 0 || to <= 0) return from + (to - from) * w;
  return from * std::pow(to / from, w);
}

}  // namespace eng
