// Frame time: scaled game time for play, unscaled time for the interface.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0;  // scaled by timeScale
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  uint64_t frameCount = 0;
  float timeScale = 1;
};

}  // namespace eng
