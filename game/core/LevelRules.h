// The experience a level asks for, shared by the level-up and by the profile repair.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t kFirstKinhNghiemMax = 30;

// What the next level asks for more than this one, by the level being left.
constexpr int32_t requirementRise(int level) {
  if (level >= 20) return 500;
  if (level >= 15) return 300;
  if (level >= 10) return 200;
  if (level >= 5) return 100;
  return 15;
}

// KinhNghiemMax while the player is at level.
constexpr int32_t kinhNghiemMaxAt(int level) {
  int32_t max = kFirstKinhNghiemMax;
  for (int l = 1; l < level; ++l) max += requirementRise(l);
  return max;
}

}  // namespace game
