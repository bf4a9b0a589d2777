// A see-through colour laid over a land footprint, so the farm ground under closed land shows
// darker and wilder; two triangles, cheap on every renderer. Drawn over the ground layer and under
// everything that stands on it.
#pragma once

#include "engine/render/renderer.h"
#include "game/build/LandFootprint.h"

namespace game {

class LandShade final : public eng::WorldDrawable {
 public:
  static constexpr int kOrder = -990000;  // over the ground layer, under every standing picture

  LandShade(const LandFootprint& footprint, eng::Color shade) : footprint_(footprint), shade_(shade) {}

  eng::SortKey sortKey() const override { return {0, kOrder}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 private:
  LandFootprint footprint_;
  eng::Color shade_;
};

}  // namespace game
