// Draws the farm ground in one pass beneath everything: the tiles the camera sees (found from the
// view, not by testing every tile) and the flat decals on them.
#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace game {

class GroundMap;

class GroundLayer final : public eng::WorldDrawable {
 public:
  static constexpr int kOrder = -1000000;

  explicit GroundLayer(std::shared_ptr<const GroundMap> map) : map_(std::move(map)) {}

  const GroundMap& map() const { return *map_; }
  // Tiles drawn in the last frame.
  int lastTileCount() const { return lastTiles_; }

  eng::SortKey sortKey() const override { return {0, kOrder}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 private:
  void drawTiles(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                 const eng::Rect& view);
  void drawDecals(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                  const eng::Rect& view);

  std::shared_ptr<const GroundMap> map_;
  int lastTiles_ = 0;
};

}  // namespace game
