// Draws labels: lays them out, renders each distinct label once into a texture (outline or drop
// shadow included) and keeps the textures in a least-recently-used cache. Emoji inside a label are
// drawn as emoji sprites over it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sprite_library.h"
#include "engine/platform/sdl/text_layout.h"
#include "engine/render/render_backend.h"

namespace eng {

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, FontSet& fonts, SpriteLibrary& sprites);

  void draw(const TextDraw& d);
  Vec2 measure(std::string_view text, const TextStyle& style, float wrapWidth);

 private:
  struct InlineEmoji {
    std::string sprite;
    Vec2 center;  // from the content's top-left
    float height;
  };
  struct Label {
    TexturePtr texture;
    Vec2 textureSize, contentSize, contentOffset;
    std::vector<InlineEmoji> emoji;
  };
  std::string key(std::string_view text, const TextStyle& style, float wrapWidth, Align alignX) const;
  Label render(const TextLayout& layout, const TextStyle& style, Align alignX);
  void paintRun(SDL_Surface* target, const TextRun& run, Vec2 at, const TextStyle& style);
  void drawEmoji(const InlineEmoji& e, Vec2 origin, float alpha);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  SpriteLibrary& sprites_;
  LruCache<Label> labels_;
};

}  // namespace eng
