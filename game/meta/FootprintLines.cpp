/*
 * Builds a diamond-shaped grid as pairs of local end points and draws each pair as a thin white
 * quad. The constructor and buildMesh fill vertices_; drawWorld turns them into window positions
 * on each draw, so the lines follow the node and the camera without a rebuild.
 */
#include "game/meta/FootprintLines.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace game {

namespace {

// Pixel units to world units, as the grid scales them.
constexpr float kMeshScale = 0.01f;

}  // namespace

test::test(int sizeX, int sizeZ, int cellSize, float W_H_RATE)
    : sizeX(sizeX), sizeZ(sizeZ), cellSize(cellSize), W_H_RATE(W_H_RATE) {
  buildMesh();
}

// Two families of parallel lines, with inclusive bounds so that the closing edges are drawn too. A
// 1 x 1 footprint with cellSize 100 and W_H_RATE 0.5 gives four lines joining (0, 0), (1, 0.5),
// (0, 1) and (-1, 0.5) after scaling.
void test::buildMesh() {
  vertices_.clear();
  float c = float(cellSize), w = W_H_RATE;
  for (int i = 0; i <= sizeZ; ++i)
    addLine({float(i) * c, float(i) * c * w}, {float(i - sizeZ) * c, float(i + sizeZ) * c * w});
  for (int i = 0; i <= sizeX; ++i)
    addLine({-float(i) * c, float(i) * c * w}, {float(sizeX - i) * c, float(sizeX + i) * c * w});
}

void test::addLine(eng::Vec2 from, eng::Vec2 to) {
  vertices_.push_back(from * kMeshScale);
  vertices_.push_back(to * kMeshScale);
}

void test::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  if (!showGrid || vertices_.empty()) return;
  scratch_.clear();
  for (size_t i = 0; i + 1 < vertices_.size(); i += 2) {
    eng::Vec3 a = node()->localToWorld({vertices_[i].x, vertices_[i].y, 0});
    eng::Vec3 b = node()->localToWorld({vertices_[i + 1].x, vertices_[i + 1].y, 0});
    // Widened only after projection, so the line width stays in window pixels at any zoom.
    addQuad(scratch_, camera.worldToScreen(a, windowSize), camera.worldToScreen(b, windowSize));
  }
  backend.drawTriangles(scratch_.data(), int(scratch_.size()));
}

// A line as a thin quad across its direction, two triangles.
void test::addQuad(std::vector<eng::ColorVertex>& out, eng::Vec2 a, eng::Vec2 b) const {
  eng::Vec2 d = b - a;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A line that projects to a single point has no direction, and dividing by its length below
  // would fail.
  if (length <= 0) return;
  // Half the width to either side: for d = (10, 0) and a width of 2, side is (0, 1).
  eng::Vec2 side = eng::Vec2{-d.y, d.x} * (kLineWidthPixels / 2 / length);
  eng::Color white = eng::Color::white();
  for (eng::Vec2 p : {a + side, a - side, b + side, a - side, b - side, b + side}) out.push_back({p, white});
}

}  // namespace game
