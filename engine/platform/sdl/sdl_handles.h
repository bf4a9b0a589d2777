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

// While it lives, the texture copies its own pixels unchanged (no tint, no blending), as a picture
// drawn into another one must; its tint and blending come back after.
class PlainCopy {
 public:
  explicit PlainCopy(SDL_Texture* texture) : texture_(texture) {
    SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(texture_, &a_);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  ~PlainCopy() {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(texture_, a_);
  }
  PlainCopy(const PlainCopy&) = delete;
  PlainCopy& operator=(const PlainCopy&) = delete;

 private:
  SDL_Texture* texture_;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace eng
