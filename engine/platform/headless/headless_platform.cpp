/*
 * Gives the engine the pushed events in order and a renderer chosen at each call.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/platform/sdl/offscreen.h"
#include "engine/render/render_backend.h"

namespace eng {

// device_ reads the dataDir_ member because the parameter has been moved from, so dataDir_ must
// stay declared first.
HeadlessPlatform::HeadlessPlatform(std::string dataDir, Vec2 windowSize)
    : dataDir_(std::move(dataDir)), size_(windowSize), device_(dataDir_) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& out) {
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
  if (!window_) return;
  std::vector<PlatformEvent> shown;
  window_->pollEvents(shown);
  for (auto& e : shown)
    if (std::holds_alternative<ev::Quit>(e)) out.push_back(e);
}

RenderBackend* HeadlessPlatform::renderer() {
  if (window_) return window_->renderer();
  // A null result is not kept as final: the next call tries again.
  if (!renderer_) renderer_ = makeOffscreenRenderBackend(int(size_.x), int(size_.y));
  return renderer_.get();
}

}  // namespace eng
