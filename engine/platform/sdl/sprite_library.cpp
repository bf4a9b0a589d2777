#include "engine/platform/sdl/sprite_library.h"

#include "engine/core/log.h"
#include "engine/platform/sdl/utf8.h"

namespace eng {

namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
constexpr std::string_view kShapePrefix = "shape:";
// Shapes are painted at twice their natural size so they stay crisp when zoomed in.
constexpr int kShapeTexelScale = 2;

}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}

const SpriteTexture* SpriteLibrary::find(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(name), make(name)).first;
    if (!it->second.owner) log::warn("unknown sprite \"" + std::string(name) + "\"");
  }
  return it->second.owner ? &it->second.sprite : nullptr;
}

SpriteLibrary::Entry SpriteLibrary::make(std::string_view name) {
  if (name.starts_with(kEmojiPrefix)) return makeEmoji(name.substr(kEmojiPrefix.size()));
  if (name.starts_with(kShapePrefix)) return makeShape(name.substr(kShapePrefix.size()));
  return {};
}

SpriteLibrary::Entry SpriteLibrary::makeEmoji(std::string_view glyph) {
  TTF_Font* font = fonts_.emoji();
  std::vector<CodePoint> cps = decodeUtf8(glyph);
  if (!font || cps.empty() || !fonts_.emojiProvides(cps.front().value)) return {};
  std::string text(glyph);
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface || surface->w <= 0) return {};
  Entry e;
  e.owner = upload(surface.get());
  e.sprite = {
      e.owner.get(), {float(surface->w), float(surface->h)}, {float(surface->w), float(surface->h)}, {}};
  return e;
}

SpriteLibrary::Entry SpriteLibrary::makeShape(std::string_view shape) {
  std::optional<ShapeImage> image = paintShape(shape, kShapeTexelScale);
  if (!image) return {};
  Pixmap& px = image->pixels;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(px.data(), px.width(), px.height(), 32,
                                                        px.width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return {};
  Entry e;
  e.owner = upload(surface.get());
  e.sprite = {e.owner.get(), px.naturalSize(), {float(px.width()), float(px.height())}, image->slice};
  return e;
}

// In the format of the pre-scaled pictures and of the targets, a picture blends through the same
// routine whether it is copied scaled or pre-scaled, so both give the same pixels (SDL's routines
// for other formats round partly transparent pixels otherwise).
TexturePtr SpriteLibrary::upload(SDL_Surface* surface) {
  SurfacePtr converted;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (converted) surface = converted.get();
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (!texture) {
    log::error(std::string("texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace eng
