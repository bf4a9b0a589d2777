// A pointer event as behaviours see it.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct PointerEvent {
  int id = 0;           // 0 = mouse or first finger
  Vec2 screen{};        // window pixels, origin top-left
  Vec3 world{};         // world position under the pointer (z = 0)
  double time = 0;      // unscaled seconds since start
  bool overUI = false;  // the pointer was over an interface element
};

}  // namespace eng
