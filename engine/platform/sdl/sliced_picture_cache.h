// Nine-sliced pictures (panels, buttons) drawn once at the size and place they keep, then copied
// whole: one copy at its own size, which a clip cuts exactly and the software renderer makes fast.
// As with pre-scaled sprites, a picture is made once it is asked for on a second frame, so sizes
// that change every frame (a dialog scaling in) never churn the cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/sdl_handles.h"

namespace eng {

class SlicedPictureCache {
 public:
  explicit SlicedPictureCache(SDL_Renderer* renderer);

  void beginFrame() { ++frame_; }
  // While keeping, no picture is made that would drop another: what is cached stays cached.
  void setKeeping(bool keeping) { keeping_ = keeping; }
  // The picture kept under the key. Without `make`, null when none is kept; with it, a picture
  // asked for on an earlier frame is made: `paint` draws it into a cleared width x height target.
  SDL_Texture* find(const std::string& key, int width, int height, bool make,
                    const std::function<void()>& paint);

 private:
  struct Entry {
    TexturePtr texture;
    uint64_t used = 0;  // the last frame that asked for it
  };
  SDL_Renderer* renderer_;
  LruCache<Entry> pictures_;      // cost: bytes of pixels
  LruCache<uint64_t> sightings_;  // the frame a key was last asked for, before it is made
  uint64_t frame_ = 0;
  bool keeping_ = false;
};

}  // namespace eng
