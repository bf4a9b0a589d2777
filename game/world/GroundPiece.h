// Something flat lying on the farm ground that changes only with the land (a closed parcel's shade,
// the turned soil of one being cleared). While the ground layer keeps the ground in cached pictures
// it draws the active pieces into them as well, and the pieces draw nothing of their own; otherwise
// each draws itself in the world's order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "game/world/WorldView.h"

namespace game {

class GroundPiece : public eng::WorldDrawable {
 public:
  static constexpr int kOrder = -990000;  // over the ground layer, under every standing picture

  GroundPiece();
  ~GroundPiece() override;
  GroundPiece(const GroundPiece&) = delete;
  GroundPiece& operator=(const GroundPiece&) = delete;

  eng::SortKey sortKey() const final { return {0, kOrder}; }
  void drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) final;
  virtual void drawOnGround(eng::RenderBackend& backend, const GroundView& view) = 0;
  // The world rectangle (x, y = bottom-left) that holds everything it draws.
  virtual eng::Rect groundBounds() const = 0;

  // Every piece alive, in the order they were made.
  static const std::vector<GroundPiece*>& all();
  // A number no other piece of this run has had: what the ground layer's pictures remember it by.
  uint64_t id() const { return id_; }
  // Set by the ground layer for the frame it draws: whether this piece is in its cached pictures.
  void setCached(bool cached) { cached_ = cached; }
  // Whether it shows: active and enabled, as the world's drawing pass would find it.
  bool shows() const { return shows_; }

 protected:
  void activeChanged(bool active) override;

 private:
  uint64_t id_;
  bool cached_ = false;
  bool shows_ = false;
};

}  // namespace game
