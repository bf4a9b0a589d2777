/*
 * Draws the grid as one list of coloured triangles in window pixels, built anew for each draw so
 * that it follows the camera and the cells taken at that moment. Points go from grid to the
 * manager's local space, then to the world, then to the screen. Taken cells are added before the
 * lines, so the outlines lie over the tint.
 */
#include "game/world/GridOverlay.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/world/Manager.h"
#include "game/world/WorldView.h"

namespace game {

namespace {

constexpr eng::Color kLine{1, 1, 1, 0.6f};
constexpr eng::Color kTaken{0.95f, 0.22f, 0.16f, 0.34f};
constexpr float kLineWidth = 2.f;  // pixels

eng::Vec2 toScreen(const Manager& m, const eng::Camera& camera, eng::Vec2 windowSize, eng::Vec2 local) {
  return camera.worldToScreen(m.node()->localToWorld({local.x, local.y, 0}), windowSize);
}

}  // namespace

void GridOverlay::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  const Manager& m = manager_;
  vertices_.clear();
  addTakenCells(camera, windowSize);
  for (int i = 0; i <= m.sizeX; ++i)
    addLine(toScreen(m, camera, windowSize, m.NodeToLocalPos(i, 0)),
            toScreen(m, camera, windowSize, m.NodeToLocalPos(i, m.sizeZ)), kLineWidth, kLine);
  for (int j = 0; j <= m.sizeZ; ++j)
    addLine(toScreen(m, camera, windowSize, m.NodeToLocalPos(0, j)),
            toScreen(m, camera, windowSize, m.NodeToLocalPos(m.sizeX, j)), kLineWidth, kLine);
  if (!vertices_.empty()) backend.drawTriangles(vertices_.data(), int(vertices_.size()));
}

// A thin quad along the segment, two triangles.
void GridOverlay::addLine(eng::Vec2 from, eng::Vec2 to, float width, eng::Color color) {
  // The ends are already in pixels, so the width stays the same at any zoom. From (0, 0) to (10,
  // 0) with width 2, n is (0, 1) and the quad spans y from -1 to 1. A segment without length has
  // no direction and would divide by zero.
  eng::Vec2 d = to - from;
  float length = d.length();
  if (length <= 0) return;
  eng::Vec2 n{-d.y / length * width / 2, d.x / length * width / 2};
  eng::Vec2 a = from + n, b = to + n, c = to - n, e = from - n;
  for (eng::Vec2 p : {a, b, c, a, c, e}) vertices_.push_back({p, color});
}

void GridOverlay::addTakenCells(const eng::Camera& camera, eng::Vec2 windowSize) {
  const Manager& m = manager_;
  eng::Rect view = visibleWorld(camera, windowSize);
  // The cell's size in world units, used to skip cells out of view before their corners are
  // projected: a cellSize of 50 gives a width of 1, and W_H_RATE scales that to the height.
  float cellW = 2.f * float(m.cellSize) / 100.f;
  eng::Vec2 cell{cellW, cellW * m.W_H_RATE};
  for (int i = 0; i < m.sizeX; ++i) {
    for (int j = 0; j < m.sizeZ; ++j) {
      if (!m.isOccupied({i, j})) continue;
      eng::Vec2 local = m.NodeToCenterLocalPos(i, j);
      eng::Vec3 centre = m.node()->localToWorld({local.x, local.y, 0});
      if (!touches(view, centre.xy(), cell)) continue;
      eng::Vec2 p0 = toScreen(m, camera, windowSize, m.NodeToLocalPos(i, j));
      eng::Vec2 p1 = toScreen(m, camera, windowSize, m.NodeToLocalPos(i + 1, j));
      eng::Vec2 p2 = toScreen(m, camera, windowSize, m.NodeToLocalPos(i + 1, j + 1));
      eng::Vec2 p3 = toScreen(m, camera, windowSize, m.NodeToLocalPos(i, j + 1));
      // The corners run around the cell, so the two triangles meet along p0 to p2 without
      // overlapping, which would show as a darker patch in the translucent tint.
      for (eng::Vec2 p : {p0, p1, p2, p0, p2, p3}) vertices_.push_back({p, kTaken});
    }
  }
}

}  // namespace game
