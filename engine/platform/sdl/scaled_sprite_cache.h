// Sprites pre-scaled to the whole-pixel sizes they keep being drawn at, for the software renderer,
// whose scaled blended copies are slow. A size is cached once it is asked for on a second frame, so
// sizes that change every frame (zooms, tweens) never churn the cache. When a frame asks for more
// sizes than the cache holds, the sizes it holds stay and the rest are drawn directly: evicting a
// picture the same frame used would make it again on the next, every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  struct Limits {
    size_t bytes = size_t(48) << 20;  // pixels of the cached pictures
    size_t textures = 1024;
    size_t sightings = 4096;  // sizes seen once, waiting for a second frame
  };

  explicit ScaledSpriteCache(SDL_Renderer* renderer) : ScaledSpriteCache(renderer, Limits{}) {}
  ScaledSpriteCache(SDL_Renderer* renderer, const Limits& limits);

  // Where a picture sits in the cache, so that it can be drawn again without a look-up by name. It
  // holds while the cache's epoch stays the same (nothing was dropped since).
  struct Ref {
    const void* entry = nullptr;
    const void* texture = nullptr;  // the entry's picture
    uint64_t epoch = 0;
  };

  void beginFrame();
  // The sprite scaled (and mirrored) as the key says; null while its size is not yet steady or when
  // it cannot be made. A found picture's place goes to `ref`.
  SDL_Texture* find(const ScaledSpriteKey& key, const SpriteTexture& source, Ref* ref = nullptr);
  // The picture when it is cached already; null otherwise (find makes it).
  SDL_Texture* cached(const ScaledSpriteKey& key, Ref* ref = nullptr);
  // The picture a ref found, counted as used this frame as a look-up would; null when the ref is
  // from another epoch.
  SDL_Texture* recall(const Ref& ref);
  // Moves on whenever a picture is dropped.
  uint64_t epoch() const { return textures_.removals(); }
  // While keeping, no picture is made that would drop another: what is cached stays cached.
  void setKeeping(bool keeping) { keeping_ = keeping; }
  // Whether the picture is cached, leaving the cache's order as it is.
  bool holds(const ScaledSpriteKey& key);
  // Pictures scaled since the cache was made.
  uint64_t made() const { return made_; }

 private:
  void spell(const ScaledSpriteKey& key);
  TexturePtr render(const ScaledSpriteKey& key, const SpriteTexture& source);

  SDL_Renderer* renderer_;
  struct Entry {
    TexturePtr texture;
    uint64_t used = 0;  // the last frame that drew it
  };
  void touch(Entry& entry);
  // Moves the entries recalled since the last look-up up the list, in the order they were drawn.
  void settle();
  LruCache<Entry> textures_;      // cost: bytes of pixels
  LruCache<uint64_t> sightings_;  // the frame a size was last asked for, before it is cached
  uint64_t frame_ = 0, made_ = 0;
  bool keeping_ = false;
  std::string spelled_;  // the key as text, reused so a lookup does not allocate
  std::vector<Entry*> recalled_;
};

}  // namespace eng
