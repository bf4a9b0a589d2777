// Draws the particles of the ParticleEmitter on its node among the world sprites.
#pragma once

#include "engine/render/renderer.h"

namespace eng {

class ParticleEmitter;

class ParticleRenderer : public WorldDrawable {
 public:
  explicit ParticleRenderer(const ParticleEmitter& emitter) : emitter_(&emitter) {}

  SortKey sortKey() const override;
  void drawWorld(RenderBackend& backend, const Camera& camera, Vec2 windowSize) override;

 private:
  const ParticleEmitter* emitter_;  // a component of the same node, so it lives as long
};

}  // namespace eng
