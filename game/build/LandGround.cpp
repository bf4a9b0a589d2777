/*
 * Picks a sprite, shade and flip for each cell once, in the constructor; drawing only replays
 * those stored picks. Tile centres are kept relative to the node, so both the bounds and the
 * drawing add the node's current position.
 */
#include "game/build/LandGround.h"

#include <random>

#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "game/world/WorldView.h"

namespace game {

namespace {

// Neighbouring tiles overlap by a hair so nothing shows along their edges.
constexpr float kSeamGrow = 1.03f;

eng::Color shaded(eng::Color tint, float by) {
  return {tint.r * by, tint.g * by, tint.b * by, tint.a};
}

}  // namespace

LandGround::LandGround(const LandFootprint& footprint, const LandTiles& tiles, unsigned seed)
    : footprint_(footprint) {
  // The draws per cell keep a fixed order (sprite, shade, flip). Adding or moving one changes the
  // look of the cells after it for the same seed.
  std::mt19937 random(seed);
  // Needs at least one sprite: for an empty list size() - 1 would wrap around.
  std::uniform_int_distribution<size_t> pick(0, tiles.tiles.size() - 1);
  std::uniform_real_distribution<float> shade(1 - kTintSpread, 1 + kTintSpread);
  for (int i = 0; i < footprint.sizeX; ++i)
    for (int j = 0; j < footprint.sizeZ; ++j) {
      eng::Vec2 centre = footprint.localPoint(float(i) + 0.5f, float(j) + 0.5f);
      const std::string& sprite = tiles.tiles[pick(random)];
      eng::Color tint = shaded(tiles.tint, shade(random));
      tiles_.push_back({sprite, centre, tint, random() % 2 == 0});
    }
}

// The footprint's box, and the overlap of its tiles.
eng::Rect LandGround::groundBounds() const {
  eng::Vec2 cell = footprint_.cellDiamond();
  // A 4 x 4 footprint of 2 x 1 cells spans 8 x 4; the grown tiles add 0.06 x 0.03, half of it on
  // each side.
  eng::Vec2 extent = cell * (float(footprint_.sizeX + footprint_.sizeZ) / 2) + cell * (kSeamGrow - 1);
  eng::Vec2 centre = node()->position().xy() + footprint_.centre();
  return {centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y};
}

void LandGround::drawOnGround(eng::RenderBackend& backend, const GroundView& view) {
  eng::Vec2 cell = footprint_.cellDiamond();
  eng::Vec2 origin = node()->position().xy();
  eng::Vec2 centre = origin + footprint_.centre();
  eng::Vec2 extent = cell * (float(footprint_.sizeX + footprint_.sizeZ) / 2);
  // Testing the whole footprint first spares the test per tile when the land is out of view.
  if (!touches(view.world, centre, extent)) return;
  eng::SpriteDraw draw;
  draw.size = cell * (view.ppu * kSeamGrow);
  for (const Tile& tile : tiles_) {
    eng::Vec2 at = origin + tile.centre;
    if (!touches(view.world, at, cell)) continue;
    draw.sprite = tile.sprite;
    draw.center = view.toPixels(at);
    draw.tint = tile.tint;
    draw.flipX = tile.flipX;
    backend.drawSprite(draw);
  }
}

}  // namespace game
