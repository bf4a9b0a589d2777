// A see-through colour laid over a land footprint, so the farm ground under closed land shows
// darker and wilder; two triangles, cheap on every renderer. Drawn over the ground layer and under
// everything that stands on it.
#pragma once

#include "game/build/LandFootprint.h"
#include "game/world/GroundPiece.h"

namespace game {

class LandShade final : public GroundPiece {
 public:
  LandShade(const LandFootprint& footprint, eng::Color shade) : footprint_(footprint), shade_(shade) {}

  void drawOnGround(eng::RenderBackend& backend, const GroundView& view) override;
  eng::Rect groundBounds() const override;

 private:
  LandFootprint footprint_;
  eng::Color shade_;
};

}  // namespace game
