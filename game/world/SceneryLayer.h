// Draws a fixed set of standing pictures (the trees of the forest edge), each on a soft shadow,
// back to front, as one item of the world's draw order.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "game/world/GroundMap.h"

namespace game {

class SceneryLayer final : public eng::WorldDrawable {
 public:
  // pictures are drawn in the order given (back to front).
  SceneryLayer(std::vector<Picture> pictures, int order) : pictures_(std::move(pictures)), order_(order) {}

  eng::SortKey sortKey() const override { return {0, order_}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 private:
  std::vector<Picture> pictures_;
  int order_;
};

}  // namespace game
