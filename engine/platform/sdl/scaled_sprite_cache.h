// Sprites pre-scaled to the whole-pixel sizes they keep being drawn at, for the software renderer,
// whose scaled blended copies are slow. A size is cached once it is asked for on a second frame, so
// sizes that change every frame (zooms, tweens) never churn the cache.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sprite_library.h"

namespace eng {

struct ScaledSpriteKey {
  std::string_view sprite;
  int width = 0, height = 0;
  bool flipX = false, flipY = false;
};

class ScaledSpriteCache {
 public:
  explicit ScaledSpriteCache(SDL_Renderer* renderer);

  void beginFrame() { ++frame_; }
  // The sprite scaled (and mirrored) as the key says; null while its size is not yet steady or when
  // it cannot be made.
  SDL_Texture* find(const ScaledSpriteKey& key, const SpriteTexture& source);

 private:
  void spell(const ScaledSpriteKey& key);
  TexturePtr render(const ScaledSpriteKey& key, const SpriteTexture& source);

  SDL_Renderer* renderer_;
  LruCache<TexturePtr> textures_;  // cost: bytes of pixels
  LruCache<uint64_t> sightings_;   // the frame a size was last asked for, before it is cached
  uint64_t frame_ = 0;
  std::string spelled_;  // the key as text, reused so a lookup does not allocate
};

}  // namespace eng
