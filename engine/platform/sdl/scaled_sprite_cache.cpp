#include "engine/platform/sdl/scaled_sprite_cache.h"

namespace eng {

ScaledSpriteCache::ScaledSpriteCache(SDL_Renderer* renderer, const Limits& limits)
    : renderer_(renderer),
      textures_(limits.bytes, limits.textures),
      sightings_(limits.sightings, limits.sightings) {}

// The name, then the size and the flips as bytes: no number is written out for a lookup.
void ScaledSpriteCache::spell(const ScaledSpriteKey& key) {
  spelled_.assign(key.sprite);
  const int32_t size[2] = {key.width, key.height};
  spelled_.append(reinterpret_cast<const char*>(size), sizeof size);
  spelled_ += char((key.flipX ? 1 : 0) | (key.flipY ? 2 : 0));
}

// Recency counts in frames: a picture drawn many times a frame moves to the front once.
void ScaledSpriteCache::touch(Entry& entry) {
  if (entry.used == frame_) return;
  textures_.touch(&entry);
  entry.used = frame_;
}

void ScaledSpriteCache::settle() {
  for (Entry* entry : recalled_) touch(*entry);
  recalled_.clear();
}

void ScaledSpriteCache::beginFrame() {
  settle();
  ++frame_;
}

SDL_Texture* ScaledSpriteCache::cached(const ScaledSpriteKey& key, Ref* ref) {
  settle();
  spell(key);
  Entry* entry = textures_.peek(spelled_);
  if (!entry) return nullptr;
  touch(*entry);
  if (ref) *ref = {entry, entry->texture.get(), epoch()};
  return entry->texture.get();
}

bool ScaledSpriteCache::holds(const ScaledSpriteKey& key) {
  spell(key);
  return textures_.peek(spelled_) != nullptr;
}

// Nothing of the entry is read here: the draw goes on with the picture the ref holds, and the
// entry moves up the list before anything else looks at the order (a look-up, the next frame).
SDL_Texture* ScaledSpriteCache::recall(const Ref& ref) {
  if (!ref.entry || ref.epoch != epoch()) return nullptr;
  recalled_.push_back(static_cast<Entry*>(const_cast<void*>(ref.entry)));
  return static_cast<SDL_Texture*>(const_cast<void*>(ref.texture));
}

SDL_Texture* ScaledSpriteCache::find(const ScaledSpriteKey& key, const SpriteTexture& source, Ref* ref) {
  settle();
  spell(key);
  if (Entry* cached = textures_.find(spelled_)) {
    cached->used = frame_;
    if (ref) *ref = {cached, cached->texture.get(), epoch()};
    return cached->texture.get();
  }
  uint64_t* seen = sightings_.find(spelled_);
  if (!seen) {
    sightings_.insert(spelled_, frame_, 1);
    return nullptr;
  }
  if (*seen == frame_) return nullptr;
  size_t bytes = size_t(key.width) * size_t(key.height) * 4;
  if (textures_.wouldEvict(bytes)) {
    const Entry* oldest = textures_.oldest();
    if (keeping_ || (oldest && oldest->used == frame_)) {
      *seen = frame_;  // full of what this frame draws: stays a sighting, drawn directly
      return nullptr;
    }
  }
  sightings_.erase(spelled_);
  TexturePtr texture = render(key, source);
  if (!texture) return nullptr;
  ++made_;
  Entry& made = textures_.insert(spelled_, Entry{std::move(texture), frame_}, bytes);
  if (ref) *ref = {&made, made.texture.get(), epoch()};
  return made.texture.get();
}

// Scales with the renderer's own copy (blending off, no tint) so the picture matches a direct draw.
TexturePtr ScaledSpriteCache::render(const ScaledSpriteKey& key, const SpriteTexture& source) {
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       key.width, key.height));
  if (!texture) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
  SDL_Rect whole{0, 0, key.width, key.height};
  int flip = (key.flipX ? SDL_FLIP_HORIZONTAL : 0) | (key.flipY ? SDL_FLIP_VERTICAL : 0);
  int failed;
  {
    PlainCopy plain(source.texture);
    failed = flip ? SDL_RenderCopyEx(renderer_, source.texture, nullptr, &whole, 0, nullptr,
                                     SDL_RendererFlip(flip))
                  : SDL_RenderCopy(renderer_, source.texture, nullptr, &whole);
  }
  SDL_SetRenderTarget(renderer_, previous);
  if (failed != 0) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace eng
