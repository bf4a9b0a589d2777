/*
 * Forwards to SdlPlatform and SDL's message box, keeping SDL types out of the interface.
 */
#include "engine/platform/sdl/window.h"

#include <SDL.h>

#include "engine/platform/sdl/sdl_platform.h"

namespace eng {

std::unique_ptr<Platform> makeWindowPlatform(const std::string& dataDir) {
  return SdlPlatform::create(dataDir);
}

bool showMessageBox(const std::string& title, const std::string& text) {
  // The null parent means the box needs no existing window.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace eng
