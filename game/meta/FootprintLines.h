// `test`: the grid lines of a footprint, a line mesh in its object's local space drawn in white
// among the world sprites, with the grid's own geometry.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class test final : public eng::WorldDrawable {
 public:
  static constexpr float kLineWidthPixels = 2;

  int sizeX = 1, sizeZ = 1;  // footprint in cells
  bool showGrid = true;      // the lines are drawn while set
  int cellSize = 100;
  float W_H_RATE = 0.5f;
  float Y_CORRECT = 1.2247448f;
  eng::SortKey sorting{};

  // Builds the mesh at once, as a footprint of sizeX x sizeZ cells.
  test(int sizeX, int sizeZ, int cellSize, float W_H_RATE);
  // Builds the mesh again after the fields changed.
  void buildMesh();
  // Local end points in world units, two per line.
  const std::vector<eng::Vec2>& vertices() const { return vertices_; }

  eng::SortKey sortKey() const override { return sorting; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 private:
  void addLine(eng::Vec2 from, eng::Vec2 to);
  void addQuad(std::vector<eng::ColorVertex>& out, eng::Vec2 a, eng::Vec2 b) const;

  std::vector<eng::Vec2> vertices_;
  std::vector<eng::ColorVertex> scratch_;
};

}  // namespace game
