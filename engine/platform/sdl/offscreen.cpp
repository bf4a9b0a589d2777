/*
 * Forwards to SdlRenderBackend, whose header the callers of this function need not include.
 */
#include "engine/platform/sdl/offscreen.h"

#include "engine/platform/sdl/sdl_render_backend.h"

namespace eng {

std::unique_ptr<RenderBackend> makeOffscreenRenderBackend(int width, int height) {
  return SdlRenderBackend::offscreen(width, height);
}

}  // namespace eng
