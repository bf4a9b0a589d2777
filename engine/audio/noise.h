// A fixed-seed noise generator (xorshift32): the same seed gives the same numbers on every run, so
// synthesised clips and anything scattered at random in them come out identical each time.
#pragma once

#include <cstdint>

namespace eng {

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

  uint32_t nextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float unit() { return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float bipolar() { return unit() * 2.0f - 1.0f; }
  float range(float low, float high) { return low + (high - low) * unit(); }

 private:
  uint32_t state_;
};

}  // namespace eng
