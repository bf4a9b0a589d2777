// The drawing backend on an SDL renderer: sprites by name (emoji and procedural shapes, nine-sliced
// where the shape says so), tint, flips, rotation, fills, clipping, coloured triangles and text.
// Draws either through a window's renderer or into a memory surface with the software renderer.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/platform/sdl/font_set.h"
#include "engine/platform/sdl/scaled_sprite_cache.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sliced_picture_cache.h"
#include "engine/platform/sdl/sprite_library.h"
#include "engine/platform/sdl/text_renderer.h"
#include "engine/render/render_backend.h"

namespace eng {

struct SliceGrid;

class SdlRenderBackend final : public RenderBackend {
 public:
  // Draws through a renderer it does not own (the window's).
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  // Draws into a surface with the software renderer made on it (both owned).
  SdlRenderBackend(SurfacePtr surface, RendererPtr renderer);
  // Draws into a width x height memory surface; null when SDL cannot make one.
  static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height);
  ~SdlRenderBackend() override;

  Vec2 outputSize() const override;
  void beginFrame(Color clear) override;
  void setClip(const Rect* clip) override;
  void drawSprite(const SpriteDraw& d) override;
  void drawTriangles(const ColorVertex* vertices, int count) override;
  void drawText(const TextDraw& d) override;
  void endFrame() override;
  Vec2 spriteSize(std::string_view sprite) override;
  Vec2 spriteSizeOf(std::string_view sprite, SpriteHandle* handle) override;
  Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
  void setLanguage(std::string_view code) override;
  bool saveScreenshot(const std::string& path) override;
  bool readPixels(std::vector<unsigned char>& rgba) override;
  bool makeLayer(int layer, Vec2 size) override;
  bool layerHolds(int layer, uint64_t key) override;
  void beginLayer(int layer, uint64_t key, Color clear) override;
  void endLayer() override;
  void drawLayer(int layer, uint64_t key, const Rect& part, Vec2 at) override;
  bool keepsPixels() const override;
  bool clipsExactly(const SpriteDraw& d) override;
  bool clipsExactly(const TextDraw& d) override;
  void beginPartialFrame(Color clear) override;
  void clearParts(const std::vector<PixelRect>& parts) override;
  void endPartialFrame(const std::vector<PixelRect>& parts) override;
  // Forgets every layer's picture (the renderer lost its targets).
  void forgetLayers();
  // Whether repeated scaled sprites are drawn from pictures pre-scaled to their size (on by default
  // on the software renderer; off, every sprite is a scaled copy, as plain SDL code draws it).
  void setPrescaling(bool on);
  bool prescaling() const { return prescaled_ && prescaling_; }

 private:
  // Keeps SDL_ttf initialised for as long as the backend's fonts live.
  struct TtfSession {
    TtfSession();
    ~TtfSession();
  };
  void tintSource(const SpriteTexture& s, const SpriteDraw& d);
  void drawPlain(const SpriteTexture& s, const SpriteDraw& d, SpriteHandle* handle);
  // The handles the callers keep with their sprites: taken over, recalled, refilled.
  SpriteHandle* claim(SpriteHandle* handle) const;
  bool drawRecalled(const SpriteHandle& handle, const SpriteDraw& d);
  static void keepScaled(SpriteHandle* handle, const ScaledSpriteCache::Ref& ref, const SpriteDraw& d, int w,
                         int h);
  bool drawCached(const SpriteDraw& d, SpriteHandle* handle);
  bool drawPrescaled(const SpriteTexture& s, const SpriteDraw& d, SpriteHandle* handle);
  void copyPrescaled(SDL_Texture* scaled, const SpriteDraw& d, int w, int h);
  void drawSliced(const SpriteTexture& s, const SpriteDraw& d);
  // A sliced sprite drawn from its whole picture, kept for its size and place; false when none is.
  bool drawSlicedWhole(const SpriteTexture& s, const SpriteDraw& d);
  SDL_Texture* slicedWhole(const SpriteTexture& s, const SpriteDraw& d, bool make, SDL_Rect& at);
  void drawSlicedTurned(const SpriteTexture& s, const SpriteDraw& d, const SliceGrid& g);
  void drawRadial(const SpriteTexture& s, const SpriteDraw& d);
  void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SpriteDraw& d);

  struct Layer {
    TexturePtr texture;
    int width = 0, height = 0;
    std::optional<uint64_t> key;  // of the picture it holds
  };

  const uint32_t id_;          // names this backend in the sprite handles it fills
  SurfacePtr surface_;         // offscreen target, when drawing into memory
  RendererPtr ownedRenderer_;  // the software renderer on surface_
  SDL_Renderer* renderer_;
  TtfSession ttf_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<ScaledSpriteCache> prescaled_;  // software renderer only
  std::unique_ptr<SlicedPictureCache> sliced_;    // software renderer only
  std::string slicedKey_;                         // reused so a lookup does not allocate
  std::unordered_map<int, Layer> layers_;
  SDL_Texture* drawnBeforeLayer_ = nullptr;  // the target a layer's drawing returns to
  bool inLayer_ = false;
  bool dropping_ = false;         // inside a layer that could not be drawn into
  std::optional<SDL_Rect> clip_;  // the frame's clip, put back after a layer
  bool prescaling_ = true;
  bool partial_ = false;  // in a partial frame: pre-scaled pictures are made only without dropping others
  Color partialClear_{};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
