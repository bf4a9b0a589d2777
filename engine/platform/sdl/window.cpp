#include "engine/platform/sdl/window.h"

#include "engine/platform/sdl/sdl_platform.h"

namespace eng {

std::unique_ptr<Platform> makeWindowPlatform(const std::string& dataDir) { return SdlPlatform::create(dataDir); }

}  // namespace eng
