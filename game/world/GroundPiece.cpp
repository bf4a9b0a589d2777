/*
 * Keeps one list of the living pieces, which each joins on construction and leaves on destruction,
 * and lets a piece draw itself only while it is not marked as cached.
 */
#include "game/world/GroundPiece.h"

#include <algorithm>

namespace game {

namespace {

std::vector<GroundPiece*>& registry() {
  // Built on first use, so it exists before the first piece joins.
  static std::vector<GroundPiece*> pieces;
  return pieces;
}

uint64_t nextId() {
  // Counting starts at 1, so 0 never names a piece.
  static uint64_t id = 0;
  return ++id;
}

}  // namespace

GroundPiece::GroundPiece() : id_(nextId()) {
  registry().push_back(this);
}

GroundPiece::~GroundPiece() {
  std::erase(registry(), this);
}

const std::vector<GroundPiece*>& GroundPiece::all() {
  return registry();
}

void GroundPiece::activeChanged(bool active) {
  shows_ = active;
}

void GroundPiece::drawWorld(eng::RenderBackend& backend, const eng::Camera& camera, eng::Vec2 windowSize) {
  if (!cached_) drawOnGround(backend, GroundView::of(camera, windowSize));
}

}  // namespace game
