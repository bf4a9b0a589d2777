// The bare SDL drawing of the frame benchmark's picture: plain SDL with no engine, making the same
// textures the same way (emoji from the font, shapes from the same painter) and drawing the same
// rectangles with the same calls. Prescaled, it is given what the engine's software-renderer caches
// give the engine: each world picture scaled once, at start, to the whole-pixel size it is drawn
// at, and then copied unscaled from the whole pixel below its corner, as the engine places it; and
// each nine-sliced panel drawn whole once and copied at its place.
// Used by bare_sdl (a program of its own) and by bench_frame (beside the engine, frame by frame).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/shape_art.h"
#include "frame_scene.h"

namespace bare {

// In the targets' format, as the engine keeps its pictures (SDL blends other formats through other
// routines).
inline SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted) {
      SDL_FreeSurface(s);
      s = converted;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_FreeSurface(s);
  return t;
}

// A shape painted by the engine's painter, uploaded as the engine uploads it.
inline SDL_Texture* shapeTexture(SDL_Renderer* r, const char* spriteName) {
  std::optional<eng::ShapeImage> image = eng::paintShape(std::string_view(spriteName).substr(6), 2);
  eng::Pixmap& px = image->pixels;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), px.width(), px.height(), 32, px.width() * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  return upload(r, s);
}

inline SDL_Texture* emojiTexture(SDL_Renderer* r, TTF_Font* font, const char* glyph) {
  return upload(r, TTF_RenderUTF8_Blended(font, glyph, SDL_Color{255, 255, 255, 255}));
}

struct Draw {
  SDL_Texture* texture;
  SDL_FRect dst;
};

// The nine pieces of a panel, shifted by (-dx[0], -dy[0]) when drawn into a picture of the panel.
inline void drawPanel(SDL_Renderer* r, SDL_Texture* t, const frame_scene::Panel& p,
                      bool intoPicture = false) {
  const float* s = frame_scene::kPanelSlice;
  const float texels = frame_scene::kPanelSize * 2;
  const float sx[4] = {0, s[0] * 2, texels - s[2] * 2, texels},
              sy[4] = {0, s[1] * 2, texels - s[3] * 2, texels};
  // Edges on whole pixels, as the engine puts them.
  const float dx[4] = {std::round(p.x), std::round(p.x + s[0]), std::round(p.x + p.w - s[2]),
                       std::round(p.x + p.w)};
  const float dy[4] = {std::round(p.y), std::round(p.y + s[1]), std::round(p.y + p.h - s[3]),
                       std::round(p.y + p.h)};
  const float ox = intoPicture ? dx[0] : 0, oy = intoPicture ? dy[0] : 0;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]), int(sy[row + 1] - sy[row])};
      SDL_FRect dst{dx[col] - ox, dy[row] - oy, dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      SDL_RenderCopyF(r, t, &src, &dst);
    }
}

// A panel drawn whole once, its pieces copied without blending into a clear picture of its size,
// as the engine's software renderer keeps a nine-sliced picture it keeps drawing at one place.
inline Draw panelPicture(SDL_Renderer* r, SDL_Texture* panel, const frame_scene::Panel& p) {
  const float x0 = std::round(p.x), y0 = std::round(p.y);
  const int w = int(std::round(p.x + p.w) - x0), h = int(std::round(p.y + p.h) - y0);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return {nullptr, {}};
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetTextureBlendMode(panel, SDL_BLENDMODE_NONE);
  drawPanel(r, panel, p, true);
  SDL_SetTextureBlendMode(panel, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return {t, {x0, y0, float(w), float(h)}};
}

// The picture copied once, blending off, to a target of the size a copy would truncate it to: what
// the engine's cache of pre-scaled sprites makes.
inline SDL_Texture* prescale(SDL_Renderer* r, SDL_Texture* source, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_SetRenderTarget(r, t);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect whole{0, 0, w, h};
  SDL_RenderCopy(r, source, nullptr, &whole);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

class Prescaled {
 public:
  explicit Prescaled(SDL_Renderer* r) : r_(r) {}
  ~Prescaled() { clear(); }
  void clear() {
    for (auto& [key, t] : made_) SDL_DestroyTexture(t);
    made_.clear();
  }
  Prescaled(const Prescaled&) = delete;
  Prescaled& operator=(const Prescaled&) = delete;
  SDL_Texture* get(SDL_Texture* source, int w, int h) {
    SDL_Texture*& t = made_[{source, w, h}];
    if (!t) t = prescale(r_, source, w, h);
    return t;
  }

 private:
  SDL_Renderer* r_;
  std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> made_;
};

inline std::vector<Draw> worldDraws(const std::vector<SDL_Texture*>& textures, int count,
                                    Prescaled* prescaled) {
  std::vector<frame_scene::WorldSprite> sprites;
  for (int i = 0; i < count; ++i) sprites.push_back(frame_scene::worldSprite(i));
  std::stable_sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.order < b.order; });
  std::vector<Draw> draws;
  const float ppu = frame_scene::kPixelsPerUnit;
  for (const auto& s : sprites) {
    const auto& pic = frame_scene::kPictures[s.picture];
    float w = pic.width / 100.f * s.scale * ppu, h = pic.height / 100.f * s.scale * ppu;
    float cx = frame_scene::kWidth / 2.f + s.x * ppu, cy = frame_scene::kHeight / 2.f - s.y * ppu;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_Texture* t = textures[size_t(s.picture)];
    if (prescaled && int(w) > 0 && int(h) > 0) {
      t = prescaled->get(t, int(w), int(h));
      dst = {std::floor(dst.x), std::floor(dst.y), float(int(w)), float(int(h))};
    }
    draws.push_back({t, dst});
  }
  return draws;
}

// Panels from their pictures when there are some, else piece by piece.
inline void drawFrame(SDL_Renderer* r, const std::vector<Draw>& draws, SDL_Texture* panel,
                      const std::vector<Draw>& panelPictures) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect view{0, 0, frame_scene::kWidth, frame_scene::kHeight};
  SDL_RenderSetClipRect(r, &view);
  for (const Draw& d : draws) {
    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.texture, 255);
    SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
  }
  SDL_RenderSetClipRect(r, nullptr);
  for (const Draw& d : panelPictures) {
    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(d.texture, 255);
    SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
  }
  if (panelPictures.empty())
    for (int i = 0; i < frame_scene::kPanels; ++i) drawPanel(r, panel, frame_scene::panel(i));
  SDL_RenderPresent(r);
}

// Everything the bare drawing needs on one renderer, made as the program starts.
class BareScene {
 public:
  BareScene(SDL_Renderer* r, int count, bool prescaled) : r_(r), prescaled_(r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    TTF_Init();
    emoji_ = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    for (const auto& pic : frame_scene::kPictures)
      textures_.push_back(pic.glyph ? emojiTexture(r, emoji_, pic.glyph) : shapeTexture(r, pic.name));
    panel_ = shapeTexture(r, "shape:panel");
    draws_ = worldDraws(textures_, count, prescaled ? &prescaled_ : nullptr);
    if (prescaled)
      for (int i = 0; i < frame_scene::kPanels; ++i)
        panelPictures_.push_back(panelPicture(r, panel_, frame_scene::panel(i)));
  }
  ~BareScene() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    SDL_DestroyTexture(panel_);
    for (const Draw& d : panelPictures_) SDL_DestroyTexture(d.texture);
    prescaled_.clear();
    if (emoji_) TTF_CloseFont(emoji_);
    TTF_Quit();
  }
  BareScene(const BareScene&) = delete;
  BareScene& operator=(const BareScene&) = delete;

  void draw() { drawFrame(r_, draws_, panel_, panelPictures_); }

 private:
  SDL_Renderer* r_;
  TTF_Font* emoji_ = nullptr;
  std::vector<SDL_Texture*> textures_;
  SDL_Texture* panel_ = nullptr;
  Prescaled prescaled_;
  std::vector<Draw> draws_;
  std::vector<Draw> panelPictures_;  // matched: each panel drawn whole once
};

}  // namespace bare
