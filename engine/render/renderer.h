// Draws a frame: world sprites sorted by layer, order and scene order through the camera, then the
// overlay layers (interface canvases) by their sorting order.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;
class Camera;
class RenderBackend;

// Something drawn above the world in window space (an interface canvas).
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual int overlayOrder() const = 0;
  virtual bool overlayVisible() const = 0;
  virtual void drawOverlay(RenderBackend& backend, Vec2 windowSize) = 0;
};

// A component drawn among the world sprites that is not a SpriteRenderer (particles, grid lines),
// sorted with them by its key.
class WorldDrawable : public Component {
 public:
  virtual SortKey sortKey() const = 0;
  virtual void drawWorld(RenderBackend& backend, const Camera& camera, Vec2 windowSize) = 0;
};

class Renderer {
 public:
  void addOverlay(OverlayLayer* layer);
  void removeOverlay(OverlayLayer* layer);

  // Draws the whole frame; the camera may be null (only overlays are drawn then).
  void drawFrame(Scene& scene, const Camera* camera, RenderBackend& backend);

 private:
  std::vector<OverlayLayer*> overlays_;
};

}  // namespace eng
