// Owning handles for SDL objects, so every texture, surface and font is released exactly once.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "engine/core/math.h"

namespace eng {

struct SdlDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// A colour component (0..1) as SDL's byte, rounded and clamped.
inline Uint8 toSdlByte(float v) {
  return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f);
}

inline SDL_Color toSdlColor(Color c) {
  return {toSdlByte(c.r), toSdlByte(c.g), toSdlByte(c.b), toSdlByte(c.a)};
}

}  // namespace eng
