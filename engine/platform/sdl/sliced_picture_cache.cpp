/*
 * Paints a picture into a target texture once its key comes back on a later frame, then hands out
 * that texture. A key waits among the sightings until it is painted and moves to the pictures.
 * Both rely on the frame counter, so without beginFrame between frames nothing is made.
 */
#include "engine/platform/sdl/sliced_picture_cache.h"

namespace eng {

namespace {
constexpr size_t kBudgetBytes = size_t(32) << 20;
constexpr size_t kMostPictures = 256;
constexpr size_t kMostSightings = 1024;
}  // namespace

SlicedPictureCache::SlicedPictureCache(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(kBudgetBytes, kMostPictures), sightings_(kMostSightings, kMostSightings) {}

SDL_Texture* SlicedPictureCache::find(const std::string& key, int width, int height, bool make,
                                      const std::function<void()>& paint) {
  if (Entry* held = make ? pictures_.find(key) : pictures_.peek(key)) {
    if (make) held->used = frame_;
    return held->texture.get();
  }
  if (!make || width <= 0 || height <= 0) return nullptr;
  uint64_t* seen = sightings_.find(key);
  if (!seen) {
    sightings_.insert(key, frame_, 1);
    return nullptr;
  }
  if (*seen == frame_) return nullptr;
  // Four bytes per ARGB8888 pixel: 1024x1024 costs 4 MiB, so eight such pictures fill the budget.
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (pictures_.wouldEvict(bytes)) {
    const Entry* oldest = pictures_.oldest();
    // An oldest picture used this frame is still needed, so nothing is dropped for the newcomer,
    // whose sighting moves to this frame to retry later.
    if (keeping_ || (oldest && oldest->used == frame_)) {
      *seen = frame_;
      return nullptr;
    }
  }
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  // SDL_RenderClear fills with the draw colour, so transparent black stands in until the caller's
  // colour returns for paint.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  paint();
  SDL_SetRenderTarget(renderer_, previous);
  SDL_RenderSetClipRect(renderer_, clip.w > 0 && clip.h > 0 ? &clip : nullptr);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // An evicted picture must therefore be sighted afresh before it is remade.
  sightings_.erase(key);
  return pictures_.insert(key, Entry{std::move(texture), frame_}, bytes).texture.get();
}

}  // namespace eng
