#include "engine/anim/particle_renderer.h"

#include "engine/anim/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace eng {

SortKey ParticleRenderer::sortKey() const {
  return emitter_->sortKey();
}

void ParticleRenderer::drawWorld(RenderBackend& backend, const Camera& camera, Vec2 windowSize) {
  // The camera's map from world to window, taken once: screen = origin + (x, -y) * pixels.
  const float pixels = camera.pixelsPerUnit(windowSize);
  const Vec2 origin = camera.worldToScreen({}, windowSize);
  const Rect view = Camera::viewport(windowSize);
  for (const Particle& p : emitter_->particles()) {
    const ParticleLook look = emitter_->look(p);
    if (look.color.a <= 0 || look.size <= 0) continue;
    SpriteDraw d;
    d.center = {origin.x + look.position.x * pixels, origin.y - look.position.y * pixels};
    const float side = look.size * pixels;
    // side rather than half a side either way: room for any rotation.
    if (d.center.x + side < view.x || d.center.x - side > view.x + view.w || d.center.y + side < view.y ||
        d.center.y - side > view.y + view.h)
      continue;
    d.sprite = look.sprite;
    d.size = {side, side};
    d.rotation = -look.rotation;  // world angles turn anticlockwise, the screen's clockwise
    d.tint = look.color;
    backend.drawSprite(d);
  }
}

}  // namespace eng
