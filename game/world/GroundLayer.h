// Draws the farm ground in one pass beneath everything: the tiles the camera sees (found from the
// view, not by testing every tile), the flat decals on them and the ground pieces of the land.
// Where the backend keeps layers, all of it is drawn into square cached pictures laid on a grid
// fixed in the world at the current zoom, and a frame only copies those the view touches: panning
// reuses them, and they are drawn again when the zoom, the window or the land changes. While the
// zoom is moving the ground is drawn directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "game/world/WorldView.h"

namespace game {

class GroundMap;
class GroundPiece;

class GroundLayer final : public eng::WorldDrawable {
 public:
  static constexpr int kOrder = -1000000;
  static constexpr int kPicturePixels = 512;  // side of a cached picture
  static constexpr int kMinPictures = 32;     // kept at least; twice what a view needs when more
  static constexpr int kRedrawsPerFrame = 2;  // pictures drawn anew in one frame at most

  explicit GroundLayer(std::shared_ptr<const GroundMap> map);
  ~GroundLayer() override;
  GroundLayer(const GroundLayer&) = delete;
  GroundLayer& operator=(const GroundLayer&) = delete;

  const GroundMap& map() const { return *map_; }
  // Tiles drawn in the last frame, into the window or into cached pictures.
  int lastTileCount() const { return lastTiles_; }
  // Cached pictures drawn anew and copied in the last frame (both 0 when it drew directly), and the
  // squares of pictures still to draw whose ground it drew directly.
  int lastRedrawn() const { return lastRedrawn_; }
  int lastCopied() const { return lastCopied_; }
  int lastDrawnDirectly() const { return lastDirect_; }
  // Whether the ground is cached where the backend can keep layers (on unless switched off).
  bool caching() const { return caching_; }
  void setCaching(bool on) { caching_ = on; }

  eng::SortKey sortKey() const override { return {0, kOrder}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) override;

 protected:
  void activeChanged(bool active) override;

 private:
  struct Slot {
    uint64_t key = 0;
    uint64_t usedIn = 0;  // the frame it was last copied in
  };
  void drawGround(eng::RenderBackend& backend, const GroundView& view);
  void drawTiles(eng::RenderBackend& backend, const GroundView& view);
  void drawDecals(eng::RenderBackend& backend, const GroundView& view);
  bool drawCached(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize,
                  const GroundView& view);
  bool makeLayer(eng::RenderBackend& backend, int slot);
  void drawClipped(eng::RenderBackend& backend, const GroundView& view, const eng::Rect& world,
                   const eng::Rect& square, const eng::Rect& port);
  // The slot to draw a picture into this frame; -1 when every one is in use.
  int freeSlot(uint64_t key, size_t capacity);
  uint64_t pictureKey(int column, int row, float ppu, eng::Color clear, uint64_t land) const;
  // Names the pieces that show over a world rectangle: the same set, the same land there.
  uint64_t landSignature(const eng::Rect& world) const;

  std::shared_ptr<const GroundMap> map_;
  uint64_t serial_;  // tells this layer's pictures from those of an earlier farm
  bool caching_ = true;
  bool refused_ = false;  // the backend could not make a layer: drawn directly from then on
  float lastPpu_ = 0;
  float gridPpu_ = 0;  // the zoom the pictures' grid was laid for
  eng::Vec2 phase_{};  // the fraction of a pixel world (0, 0) fell on then
  uint64_t frame_ = 0;
  std::vector<Slot> slots_;
  std::vector<GroundPiece*> pieces_;  // this scene's, gathered each frame
  int lastTiles_ = 0, lastRedrawn_ = 0, lastCopied_ = 0, lastDirect_ = 0;
};

}  // namespace game
