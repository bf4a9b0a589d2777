#include "game/world/GroundLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "game/world/GroundMap.h"
#include "game/world/WorldView.h"

namespace game {

namespace {

// Neighbouring tiles overlap by a hair so no background shows along their edges.
constexpr float kSeamGrow = 1.02f;

}  // namespace

void GroundLayer::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  eng::Rect view = visibleWorld(camera, windowSize);
  drawTiles(backend, camera, windowSize, view);
  drawDecals(backend, camera, windowSize, view);
}

// A tile's centre is (d, s) scaled, with d = i - j and s = i + j: the view bounds d and s, and
// those bound j for every i.
void GroundLayer::drawTiles(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                            const eng::Rect& view) {
  const GroundMap& m = *map_;
  eng::Vec2 tile = m.tileSize();
  eng::Vec2 origin = m.tileCentre(0, 0);
  float halfW = tile.x / 2, halfH = tile.y / 2;
  int dMin = int(std::floor((view.x - halfW - origin.x) / halfW)) - 1;
  int dMax = int(std::ceil((view.x + view.w + halfW - origin.x) / halfW)) + 1;
  int sMin = int(std::floor((view.y - halfH - origin.y) / halfH)) - 1;
  int sMax = int(std::ceil((view.y + view.h + halfH - origin.y) / halfH)) + 1;
  float ppu = camera.pixelsPerUnit(windowSize);
  eng::SpriteDraw draw;
  draw.size = tile * (ppu * kSeamGrow);
  lastTiles_ = 0;
  for (int i = m.first(); i <= m.lastI(); ++i) {
    int jLo = std::max({m.first(), sMin - i, i - dMax});
    int jHi = std::min({m.lastJ(), sMax - i, i - dMin});
    for (int j = jLo; j <= jHi; ++j) {
      const TileLook& look = m.tileAt(i, j);
      eng::Vec2 c = m.tileCentre(i, j);
      draw.sprite = look.sprite;
      draw.center = camera.worldToScreen({c.x, c.y, 0}, windowSize);
      draw.flipX = look.flipX;
      draw.tint = look.tint;
      backend.drawSprite(draw);
      ++lastTiles_;
    }
  }
}

void GroundLayer::drawDecals(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                             const eng::Rect& view) {
  for (const Picture& decal : map_->decals())
    if (touches(view, decal.base + eng::Vec2{0, decal.size.y / 2}, decal.size))
      drawPicture(backend, camera, windowSize, decal);
}

}  // namespace game
