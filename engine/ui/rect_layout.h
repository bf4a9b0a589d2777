// How a rectangle sits in its parent, as the builders and UiRect take it. Interface units are y-down:
// (0, 0) is the parent's top-left corner and (1, 1) its bottom-right, for anchors and pivots alike.
#pragma once

#include "engine/core/math.h"

namespace eng {

namespace anchor {
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
}  // namespace anchor

struct RectSpec {
  Vec2 anchorMin = anchor::kCenter;
  Vec2 anchorMax = anchor::kCenter;
  Vec2 pivot = anchor::kCenter;
  Vec2 position{};  // pivot offset from its reference point in the anchors, canvas units
  // With equal anchors the size itself; with anchors apart what is added to their span (0 = exactly
  // the span, negative = inset).
  Vec2 size{100, 100};

  // A box whose pivot is the anchor point, so at(kTopRight, ...) hugs the parent's top-right corner
  // and position moves it from there.
  static RectSpec at(Vec2 anchorPoint, Vec2 size, Vec2 position = {}) {
    return {anchorPoint, anchorPoint, anchorPoint, position, size};
  }
  static RectSpec centered(Vec2 size, Vec2 position = {}) { return at(anchor::kCenter, size, position); }
  // Fills the parent, inset by margins.
  static RectSpec fill(float left = 0, float top = 0, float right = 0, float bottom = 0) {
    return {{0, 0},
            {1, 1},
            anchor::kCenter,
            {(left - right) / 2, (top - bottom) / 2},
            {-left - right, -top - bottom}};
  }
  // A band across the parent's width, height tall, its pivot edge on the parent's top (y = 0),
  // middle (0.5) or bottom (1).
  static RectSpec band(float anchorY, float height, float offsetY = 0) {
    return {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, offsetY}, {0, height}};
  }
};

}  // namespace eng
