#include "engine/platform/sdl/sdl_render_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/log.h"

namespace eng {

// The nine-slice grid of a sprite: edges on screen and the matching texel edges, mirrored for flips.
struct SliceGrid {
  std::array<float, 4> x, y, u, v;
};

namespace {

// The part of a sprite a horizontal or vertical fill leaves visible, as fractions of its unflipped
// screen rectangle (y down).
struct Visible {
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Visible visiblePart(const SpriteDraw& d) {
  float f = std::clamp(d.fillAmount, 0.f, 1.f);
  Visible v;
  if (d.fill == FillMethod::Horizontal) {
    if (d.fillFromEnd)
      v.x0 = 1 - f;
    else
      v.x1 = f;
  } else if (d.fill == FillMethod::Vertical) {
    if (d.fillFromEnd)
      v.y1 = f;
    else
      v.y0 = 1 - f;
  }
  return v;
}

SDL_Rect texelRect(float x0, float y0, float x1, float y1) {
  int l = int(std::lround(x0)), t = int(std::lround(y0));
  return {l, t, int(std::lround(x1)) - l, int(std::lround(y1)) - t};
}

// The point on a unit square's edge seen from its centre at an angle clockwise from twelve o'clock.
Vec2 squareEdgePoint(float degrees) {
  float r = degrees * kRadiansPerDegree;
  Vec2 dir{std::sin(r), -std::cos(r)};
  float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
  return {0.5f + dir.x * t, 0.5f + dir.y * t};
}

// Corners keep their size (times borderScale), edges stretch one way, the middle both. A horizontal
// or vertical fill shrinks the whole sliced picture towards its anchored side.
SliceGrid sliceGrid(const SpriteTexture& s, const SpriteDraw& d, const Visible& vis) {
  Vec2 origin{d.center.x - d.size.x / 2 + vis.x0 * d.size.x, d.center.y - d.size.y / 2 + vis.y0 * d.size.y};
  Vec2 size{(vis.x1 - vis.x0) * d.size.x, (vis.y1 - vis.y0) * d.size.y};
  float l = s.slice.left * d.borderScale, r = s.slice.right * d.borderScale;
  float t = s.slice.top * d.borderScale, b = s.slice.bottom * d.borderScale;
  if (d.flipX) std::swap(l, r);
  if (d.flipY) std::swap(t, b);
  if (float k = size.x / (l + r); l + r > size.x) l *= k, r *= k;
  if (float k = size.y / (t + b); t + b > size.y) t *= k, b *= k;
  float texel = s.texels.x / s.size.x;
  SliceGrid g{{origin.x, origin.x + l, origin.x + size.x - r, origin.x + size.x},
              {origin.y, origin.y + t, origin.y + size.y - b, origin.y + size.y},
              {0, s.slice.left * texel, s.texels.x - s.slice.right * texel, s.texels.x},
              {0, s.slice.top * texel, s.texels.y - s.slice.bottom * texel, s.texels.y}};
  if (d.flipX) std::reverse(g.u.begin(), g.u.end());
  if (d.flipY) std::reverse(g.v.begin(), g.v.end());
  return g;
}

}  // namespace

SdlRenderBackend::TtfSession::TtfSession() {
  if (TTF_Init() != 0) log::error(std::string("SDL_ttf: ") + TTF_GetError());
}

SdlRenderBackend::TtfSession::~TtfSession() {
  TTF_Quit();
}

namespace {

// Never 0 (an empty handle) and never reused, so that a handle outliving its backend names nothing.
uint32_t newBackendId() {
  static std::atomic<uint32_t> next{0};
  return ++next;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : id_(newBackendId()),
      renderer_(renderer),
      fonts_(std::make_unique<FontSet>()),
      sprites_(std::make_unique<SpriteLibrary>(renderer, *fonts_)),
      text_(std::make_unique<TextRenderer>(renderer, *fonts_, *sprites_)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && std::strcmp(info.name, "software") == 0) {
    prescaled_ = std::make_unique<ScaledSpriteCache>(renderer_);
    sliced_ = std::make_unique<SlicedPictureCache>(renderer_);
  }
}

SdlRenderBackend::SdlRenderBackend(SurfacePtr surface, RendererPtr renderer)
    : SdlRenderBackend(renderer.get()) {
  surface_ = std::move(surface);
  ownedRenderer_ = std::move(renderer);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    log::error(std::string("offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    log::error(std::string("software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(std::move(surface), std::move(renderer));
}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::setPrescaling(bool on) {
  prescaling_ = on;
}

Vec2 SdlRenderBackend::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderBackend::beginFrame(Color clear) {
  if (inLayer_) endLayer();
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = toSdlColor(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  if (prescaled_) prescaled_->beginFrame();
  if (sliced_) sliced_->beginFrame();
}

void SdlRenderBackend::setClip(const Rect* clip) {
  if (!clip) {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r = texelRect(clip->x, clip->y, clip->x + clip->w, clip->y + clip->h);
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::drawSprite(const SpriteDraw& d) {
  if (dropping_ || d.tint.a <= 0 || d.size.x == 0 || d.size.y == 0) return;
  SpriteHandle* handle = claim(d.handle);
  if (handle && drawRecalled(*handle, d)) return;
  const auto* known = handle ? static_cast<const SpriteTexture*>(handle->picture) : nullptr;
  // A nine-sliced picture is never pre-scaled: no look-up for one.
  if (!(known && known->slice.any()) && drawCached(d, handle)) return;
  const SpriteTexture* s = known ? known : sprites_->find(d.sprite);
  if (!s) return;
  if (handle && !handle->picture) {
    handle->picture = s;
    handle->refilled = true;
  }
  if (d.fill == FillMethod::Radial && d.fillAmount < 1)
    drawRadial(*s, d);
  else if (s->slice.any()) {
    if (!drawSlicedWhole(*s, d)) drawSliced(*s, d);
  } else
    drawPlain(*s, d, handle);
}

// A handle filled by another backend (or none) names nothing here: it starts again empty, as ours.
// Pictures in the library are never dropped, so a handle of ours names a live one.
SpriteHandle* SdlRenderBackend::claim(SpriteHandle* handle) const {
  if (!handle || handle->backend == id_) return handle;
  *handle = SpriteHandle{};
  handle->backend = id_;
  handle->refilled = true;
  return handle;
}

namespace {

uint8_t flipsOf(const SpriteDraw& d) {
  return uint8_t((d.flipX ? 1 : 0) | (d.flipY ? 2 : 0));
}

}  // namespace

void SdlRenderBackend::keepScaled(SpriteHandle* handle, const ScaledSpriteCache::Ref& ref,
                                  const SpriteDraw& d, int w, int h) {
  if (!handle) return;
  handle->scaled = ref.entry;
  handle->scaledPicture = ref.texture;
  handle->scaledEpoch = ref.epoch;
  handle->scaledWidth = w;
  handle->scaledHeight = h;
  handle->scaledFlips = flipsOf(d);
  handle->refilled = true;
}

// The picture this sprite was last drawn from pre-scaled, when it is still cached and the size and
// flips are the same: drawn with no look-up.
bool SdlRenderBackend::drawRecalled(const SpriteHandle& handle, const SpriteDraw& d) {
  if (!handle.scaled || !prescaling() || d.fill != FillMethod::None || d.rotation != 0) return false;
  int w = int(d.size.x), h = int(d.size.y);
  if (w != handle.scaledWidth || h != handle.scaledHeight || flipsOf(d) != handle.scaledFlips) return false;
  SDL_Texture* scaled = prescaled_->recall({handle.scaled, handle.scaledPicture, handle.scaledEpoch});
  if (!scaled) return false;
  copyPrescaled(scaled, d, w, h);
  return true;
}

// The tint of a copy of the sprite's own texture (the meshes colour their vertices instead).
void SdlRenderBackend::tintSource(const SpriteTexture& s, const SpriteDraw& d) {
  SDL_Color tint = toSdlColor(d.tint);
  SDL_SetTextureColorMod(s.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(s.texture, tint.a);
}

void SdlRenderBackend::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                            const SpriteDraw& d) {
  if (d.rotation == 0 && !d.flipX && !d.flipY) {
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return;
  }
  SDL_FPoint centre{d.center.x - dst.x, d.center.y - dst.y};
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, d.rotation, &centre, SDL_RendererFlip(flip));
}

void SdlRenderBackend::drawPlain(const SpriteTexture& s, const SpriteDraw& d, SpriteHandle* handle) {
  if (drawPrescaled(s, d, handle)) return;
  tintSource(s, d);
  SDL_FRect dst{d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
  if (d.fill == FillMethod::None && d.rotation == 0 && !d.flipX && !d.flipY) {
    if (prescaling()) dst.x = std::floor(dst.x), dst.y = std::floor(dst.y);  // as drawPrescaled places it
    SDL_RenderCopyF(renderer_, s.texture, nullptr, &dst);
    return;
  }
  Visible v = visiblePart(d);
  if (v.empty()) return;
  float sx0 = d.flipX ? 1 - v.x1 : v.x0, sx1 = d.flipX ? 1 - v.x0 : v.x1;
  float sy0 = d.flipY ? 1 - v.y1 : v.y0, sy1 = d.flipY ? 1 - v.y0 : v.y1;
  SDL_Rect src = texelRect(sx0 * s.texels.x, sy0 * s.texels.y, sx1 * s.texels.x, sy1 * s.texels.y);
  if (src.w <= 0 || src.h <= 0) return;
  SDL_FRect part{dst.x + v.x0 * dst.w, dst.y + v.y0 * dst.h, (v.x1 - v.x0) * dst.w, (v.y1 - v.y0) * dst.h};
  copy(s.texture, src, part, d);
}

// The software renderer truncates a copy's size to whole pixels, so the cached picture has that size
// and lands where a direct copy would. Its corner goes to the pixel below it, also left of the
// window's edge, where the renderer's truncation would move it one pixel on: a picture at a
// fraction of a pixel lands the same wherever it is drawn into (a layer, the window).
bool SdlRenderBackend::drawPrescaled(const SpriteTexture& s, const SpriteDraw& d, SpriteHandle* handle) {
  if (!prescaling() || d.fill != FillMethod::None || d.rotation != 0) return false;
  int w = int(d.size.x), h = int(d.size.y);
  bool unscaled = w == int(s.texels.x) && h == int(s.texels.y) && !d.flipX && !d.flipY;
  if (w <= 0 || h <= 0 || unscaled) return false;
  ScaledSpriteCache::Ref ref;
  SDL_Texture* scaled = prescaled_->find({d.sprite, w, h, d.flipX, d.flipY}, s, &ref);
  if (!scaled) return false;
  keepScaled(handle, ref, d, w, h);
  copyPrescaled(scaled, d, w, h);
  return true;
}

// A size already pre-scaled needs no look-up of the sprite itself: only plain sprites are cached.
bool SdlRenderBackend::drawCached(const SpriteDraw& d, SpriteHandle* handle) {
  if (!prescaling() || d.fill != FillMethod::None || d.rotation != 0) return false;
  int w = int(d.size.x), h = int(d.size.y);
  if (w <= 0 || h <= 0) return false;
  ScaledSpriteCache::Ref ref;
  SDL_Texture* scaled = prescaled_->cached({d.sprite, w, h, d.flipX, d.flipY}, &ref);
  if (!scaled) return false;
  keepScaled(handle, ref, d, w, h);
  copyPrescaled(scaled, d, w, h);
  return true;
}

void SdlRenderBackend::copyPrescaled(SDL_Texture* scaled, const SpriteDraw& d, int w, int h) {
  SDL_Color tint = toSdlColor(d.tint);
  SDL_SetTextureColorMod(scaled, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(scaled, tint.a);
  SDL_FRect dst{std::floor(d.center.x - d.size.x / 2), std::floor(d.center.y - d.size.y / 2), float(w),
                float(h)};
  SDL_RenderCopyF(renderer_, scaled, nullptr, &dst);
}

// Upright, the pieces are copied with their edges on whole pixels so that no seam shows between them.
void SdlRenderBackend::drawSliced(const SpriteTexture& s, const SpriteDraw& d) {
  Visible vis = visiblePart(d);
  if (vis.empty()) return;
  SliceGrid g = sliceGrid(s, d, vis);
  if (d.rotation != 0) {
    drawSlicedTurned(s, d, g);
    return;
  }
  tintSource(s, d);
  for (float& e : g.x) e = std::round(e);
  for (float& e : g.y) e = std::round(e);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_FRect dst{g.x[col], g.y[row], g.x[col + 1] - g.x[col], g.y[row + 1] - g.y[row]};
      SDL_Rect src = texelRect(std::min(g.u[col], g.u[col + 1]), std::min(g.v[row], g.v[row + 1]),
                               std::max(g.u[col], g.u[col + 1]), std::max(g.v[row], g.v[row + 1]));
      if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
      copy(s.texture, src, dst, d);
    }
  }
}

// Upright and unmirrored, the pieces land on whole pixels found from the sprite's place: the whole
// picture is kept by that place and size and drawn as drawSliced draws it, its copy at its own size.
SDL_Texture* SdlRenderBackend::slicedWhole(const SpriteTexture& s, const SpriteDraw& d, bool make,
                                           SDL_Rect& at) {
  if (!sliced_ || !prescaling() || d.fill != FillMethod::None || d.rotation != 0 || d.flipX || d.flipY)
    return nullptr;
  SliceGrid g = sliceGrid(s, d, Visible{});
  for (float& e : g.x) e = std::round(e);
  for (float& e : g.y) e = std::round(e);
  at = {int(g.x[0]), int(g.y[0]), int(g.x[3] - g.x[0]), int(g.y[3] - g.y[0])};
  if (at.w <= 0 || at.h <= 0) return nullptr;
  slicedKey_.assign(d.sprite);
  const float place[5] = {d.center.x, d.center.y, d.size.x, d.size.y, d.borderScale};
  slicedKey_.append(reinterpret_cast<const char*>(place), sizeof place);
  return sliced_->find(slicedKey_, at.w, at.h, make, [&] {
    PlainCopy plain(s.texture);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_FRect dst{g.x[col] - g.x[0], g.y[row] - g.y[0], g.x[col + 1] - g.x[col], g.y[row + 1] - g.y[row]};
        SDL_Rect src = texelRect(g.u[col], g.v[row], g.u[col + 1], g.v[row + 1]);
        if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) continue;
        SDL_RenderCopyF(renderer_, s.texture, &src, &dst);
      }
    }
  });
}

bool SdlRenderBackend::drawSlicedWhole(const SpriteTexture& s, const SpriteDraw& d) {
  SDL_Rect at;
  SDL_Texture* whole = slicedWhole(s, d, true, at);
  if (!whole) return false;
  SDL_Color tint = toSdlColor(d.tint);
  SDL_SetTextureColorMod(whole, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(whole, tint.a);
  SDL_FRect dst{float(at.x), float(at.y), float(at.w), float(at.h)};
  SDL_RenderCopyF(renderer_, whole, nullptr, &dst);
  return true;
}

// Turned, the grid becomes one mesh so the pieces stay joined.
void SdlRenderBackend::drawSlicedTurned(const SpriteTexture& s, const SpriteDraw& d, const SliceGrid& g) {
  SDL_Color tint = toSdlColor(d.tint);
  SDL_SetTextureColorMod(s.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.texture, 255);
  vertices_.clear();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      Vec2 p = d.center + rotated(Vec2{g.x[col], g.y[row]} - d.center, d.rotation);
      vertices_.push_back({{p.x, p.y}, tint, {g.u[col] / s.texels.x, g.v[row] / s.texels.y}});
    }
  }
  indices_.clear();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      int a = row * 4 + col, b = a + 1, c = a + 4, e = a + 5;
      indices_.insert(indices_.end(), {a, b, e, a, e, c});
    }
  }
  SDL_RenderGeometry(renderer_, s.texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
}

// A fan from the centre, clockwise from twelve o'clock (anticlockwise when filling from the end),
// through the square's corners that the fill passes.
void SdlRenderBackend::drawRadial(const SpriteTexture& s, const SpriteDraw& d) {
  float end = std::clamp(d.fillAmount, 0.f, 1.f) * 360;
  if (end <= 0) return;
  std::vector<float> angles{0};
  for (float corner : {45.f, 135.f, 225.f, 315.f})
    if (corner < end) angles.push_back(corner);
  angles.push_back(end);
  SDL_Color tint = toSdlColor(d.tint);
  SDL_SetTextureColorMod(s.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.texture, 255);
  auto vertex = [&](Vec2 uv) {
    if (d.fillFromEnd) uv.x = 1 - uv.x;
    Vec2 local = rotated({(uv.x - 0.5f) * d.size.x, (uv.y - 0.5f) * d.size.y}, d.rotation);
    Vec2 tex{d.flipX ? 1 - uv.x : uv.x, d.flipY ? 1 - uv.y : uv.y};
    return SDL_Vertex{{d.center.x + local.x, d.center.y + local.y}, tint, {tex.x, tex.y}};
  };
  vertices_.clear();
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    vertices_.push_back(vertex({0.5f, 0.5f}));
    vertices_.push_back(vertex(squareEdgePoint(angles[i])));
    vertices_.push_back(vertex(squareEdgePoint(angles[i + 1])));
  }
  SDL_RenderGeometry(renderer_, s.texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

void SdlRenderBackend::drawTriangles(const ColorVertex* vertices, int count) {
  if (dropping_ || count < 3) return;
  vertices_.resize(size_t(count));
  for (int i = 0; i < count; ++i)
    vertices_[size_t(i)] = {{vertices[i].pos.x, vertices[i].pos.y}, toSdlColor(vertices[i].color), {0, 0}};
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), count - count % 3, nullptr, 0);
}

void SdlRenderBackend::drawText(const TextDraw& d) {
  if (dropping_) return;
  text_->draw(d);
}

void SdlRenderBackend::endFrame() {
  SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::makeLayer(int layer, Vec2 size) {
  int w = int(size.x), h = int(size.y);
  if (w <= 0 || h <= 0) return false;
  Layer& held = layers_[layer];
  if (held.texture && held.width == w && held.height == h) return true;
  held = {};
  held.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!held.texture) {
    log::error(std::string("layer texture: ") + SDL_GetError());
    layers_.erase(layer);
    return false;
  }
  // Its pictures are opaque: copying them is a plain copy, the fastest on the software renderer.
  SDL_SetTextureBlendMode(held.texture.get(), SDL_BLENDMODE_NONE);
  held.width = w;
  held.height = h;
  return true;
}

bool SdlRenderBackend::layerHolds(int layer, uint64_t key) {
  auto it = layers_.find(layer);
  return it != layers_.end() && it->second.key == key;
}

// A layer that does not exist, or a target that cannot be set, drops the draws up to endLayer: they
// were meant for the layer's pixels, not the frame's. The layer then holds no picture.
void SdlRenderBackend::beginLayer(int layer, uint64_t key, Color clear) {
  if (inLayer_) endLayer();
  inLayer_ = dropping_ = true;
  auto it = layers_.find(layer);
  if (it == layers_.end()) return;
  it->second.key.reset();
  drawnBeforeLayer_ = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, it->second.texture.get()) != 0) {
    log::error(std::string("layer target: ") + SDL_GetError());
    return;
  }
  dropping_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = toSdlColor(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  it->second.key = key;
}

void SdlRenderBackend::endLayer() {
  if (!inLayer_) return;
  inLayer_ = false;
  if (std::exchange(dropping_, false)) return;
  SDL_SetRenderTarget(renderer_, drawnBeforeLayer_);
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void SdlRenderBackend::drawLayer(int layer, uint64_t key, const Rect& part, Vec2 at) {
  auto it = layers_.find(layer);
  if (it == layers_.end() || it->second.key != key) return;
  SDL_Rect src = texelRect(part.x, part.y, part.x + part.w, part.y + part.h);
  SDL_FRect dst{at.x, at.y, float(src.w), float(src.h)};
  SDL_RenderCopyF(renderer_, it->second.texture.get(), &src, &dst);
}

// Only the software renderer draws into pixels it keeps (a window's surface, or memory); a GPU's
// back buffer holds nothing certain after it is shown.
bool SdlRenderBackend::keepsPixels() const {
  return prescaled_ != nullptr;
}

// A pre-scaled picture is copied whole, pixel for pixel, which clips exactly, and so is a picture
// at its own size; what draws nothing does too. The same steps as drawSprite's: in a partial frame
// a size seen on a second frame is pre-scaled here, and partial frames drop no picture from the
// cache, so the answer holds for the draw.
bool SdlRenderBackend::clipsExactly(const SpriteDraw& d) {
  if (d.tint.a <= 0 || d.size.x == 0 || d.size.y == 0) return true;
  if (!prescaling() || d.fill != FillMethod::None || d.rotation != 0) return false;
  int w = int(d.size.x), h = int(d.size.y);
  if (w <= 0 || h <= 0) return false;
  const ScaledSpriteKey key{d.sprite, w, h, d.flipX, d.flipY};
  if (partial_ ? prescaled_->cached(key) != nullptr : prescaled_->holds(key)) return true;
  const SpriteTexture* s = sprites_->find(d.sprite);
  if (!s) return true;
  if (s->slice.any()) {
    SDL_Rect at;
    return slicedWhole(*s, d, partial_, at) != nullptr;
  }
  if (w == int(s->texels.x) && h == int(s->texels.y) && !d.flipX && !d.flipY) return true;
  return partial_ && prescaled_->find(key, *s) != nullptr;
}

// A label is one unscaled copy; the emoji inside a text are scaled pictures, and only text outside
// ASCII can hold one.
bool SdlRenderBackend::clipsExactly(const TextDraw& d) {
  return std::all_of(d.text.begin(), d.text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

void SdlRenderBackend::beginPartialFrame(Color clear) {
  if (inLayer_) endLayer();
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  partialClear_ = clear;
  partial_ = true;
  if (prescaled_) {
    prescaled_->setKeeping(true);
    prescaled_->beginFrame();
    sliced_->setKeeping(true);
    sliced_->beginFrame();
  }
}

void SdlRenderBackend::clearParts(const std::vector<PixelRect>& parts) {
  SDL_Color c = toSdlColor(partialClear_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // replaces the pixels, as clearing does
  for (const PixelRect& p : parts) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_RenderFillRect(renderer_, &r);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A window's software renderer draws straight into the window's surface: its changed parts alone
// go to the screen.
void SdlRenderBackend::endPartialFrame(const std::vector<PixelRect>& parts) {
  partial_ = false;
  if (prescaled_) {
    prescaled_->setKeeping(false);
    sliced_->setKeeping(false);
  }
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  if (!window) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  if (parts.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(parts.size());
  for (const PixelRect& p : parts) rects.push_back({p.x, p.y, p.w, p.h});
  if (SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) != 0)
    SDL_RenderPresent(renderer_);
}

void SdlRenderBackend::forgetLayers() {
  for (auto& [layer, held] : layers_) held.key.reset();
}

Vec2 SdlRenderBackend::spriteSize(std::string_view sprite) {
  const SpriteTexture* s = sprites_->find(sprite);
  return s ? s->size : Vec2{};
}

Vec2 SdlRenderBackend::spriteSizeOf(std::string_view sprite, SpriteHandle* handle) {
  handle = claim(handle);
  if (handle && handle->picture) return static_cast<const SpriteTexture*>(handle->picture)->size;
  const SpriteTexture* s = sprites_->find(sprite);
  if (handle && s) {
    handle->picture = s;
    handle->refilled = true;
  }
  return s ? s->size : Vec2{};
}

Vec2 SdlRenderBackend::measureText(std::string_view text, const TextStyle& style, float wrapWidth) {
  return text_->measure(text, style, wrapWidth);
}

void SdlRenderBackend::setLanguage(std::string_view code) {
  fonts_->setLanguage(code);
}

bool SdlRenderBackend::readPixels(std::vector<unsigned char>& rgba) {
  Vec2 size = outputSize();
  int w = int(size.x), h = int(size.y);
  rgba.resize(size_t(w) * size_t(h) * 4);
  return w > 0 && h > 0 &&
         SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

namespace {

bool isPngFile(const std::string& path) {
  static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  return in.read(head, sizeof head) && std::equal(head, head + 8, kSignature);
}

}  // namespace

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
  std::vector<unsigned char> rgba;
  if (!readPixels(rgba)) {
    log::error(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
    return false;
  }
  Vec2 size = outputSize();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), int(size.x), int(size.y), 32,
                                                        int(size.x) * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    log::error("screenshot: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  // The writer does not report a failed close (a full disk, a device): read the file back.
  if (!isPngFile(path)) {
    log::error("screenshot: " + path + " does not hold the picture after writing");
    return false;
  }
  return true;
}

}  // namespace eng
