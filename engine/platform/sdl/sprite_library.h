// The textures behind sprite names for one SDL renderer: "emoji:<glyph>" rendered once from Noto
// Color Emoji, "shape:<name>" painted once (shape_art.h). Unknown names are logged once and skipped.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/string_hash.h"
#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/shape_art.h"

namespace eng {

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  Vec2 size{};        // natural size in pixels
  Vec2 texels{};      // texture size
  SliceInsets slice;  // natural pixels
};

class SpriteLibrary {
 public:
  SpriteLibrary(SDL_Renderer* renderer, FontSet& fonts);

  // Null for a name that names no picture.
  const SpriteTexture* find(std::string_view name);

 private:
  struct Entry {
    TexturePtr owner;
    SpriteTexture sprite;
  };
  Entry make(std::string_view name);
  Entry makeEmoji(std::string_view glyph);
  Entry makeShape(std::string_view shape);
  TexturePtr upload(SDL_Surface* surface);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
};

}  // namespace eng
