// The sorting order of a world sprite standing at height y: (40 - y) x 100 in single precision,
// to the nearest integer with halves to even, so lower sprites are drawn over higher ones.
#pragma once

#include <cmath>

namespace game {

inline int drawOrder(float worldY) {
  return int(std::nearbyint((40.f - worldY) * 100.f));
}

}  // namespace game
