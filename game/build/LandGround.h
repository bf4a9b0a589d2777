// Ground tiles laid over a land footprint, one per cell, with a tint that varies a little from cell
// to cell: the turned soil of land being cleared. Drawn over the farm ground, under everything that
// stands on it, and only where the camera looks.
#pragma once

#include <string>
#include <vector>

#include "game/build/LandData.h"
#include "game/build/LandFootprint.h"
#include "game/world/GroundPiece.h"

namespace game {

class LandGround final : public GroundPiece {
 public:
  static constexpr float kTintSpread = 0.025f;

  // seed picks the tiles and their shades, so a parcel looks the same at every start.
  LandGround(const LandFootprint& footprint, const LandTiles& tiles, unsigned seed);

  void drawOnGround(eng::RenderBackend& backend, const GroundView& view) override;
  eng::Rect groundBounds() const override;

 private:
  struct Tile {
    std::string sprite;
    eng::Vec2 centre;  // in the node's space
    eng::Color tint;
    bool flipX;
  };

  LandFootprint footprint_;
  std::vector<Tile> tiles_;
};

}  // namespace game
