// Drawing without a window: a backend that renders into memory with SDL's software renderer, for
// headless runs, screenshots and tests. Free of SDL headers so the headless platform can use it.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace eng {

// Null when SDL cannot make the surface.
std::unique_ptr<RenderBackend> makeOffscreenRenderBackend(int width, int height);

}  // namespace eng
