// The yardstick for bench_frame: plain SDL with no engine, making the same textures the same way
// (emoji from the font, shapes from the same painter) and drawing the same rectangles with the same
// calls. With "prescaled" it is given what the engine's software-renderer cache gives the engine:
// each world picture scaled once, at start, to the whole-pixel size it is drawn at, and then copied
// unscaled from the whole pixel below its corner, as the engine places it. Prints one line:
//   median_ms=... p99_ms=... cpu_median_ms=... first_frame_ms=...
// Usage: bare_sdl offscreen|window SPRITES [prescaled]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/shape_art.h"
#include "frame_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_FreeSurface(s);
  return t;
}

// A shape painted by the engine's painter, uploaded as the engine uploads it.
SDL_Texture* shapeTexture(SDL_Renderer* r, const char* spriteName) {
  std::optional<eng::ShapeImage> image = eng::paintShape(std::string_view(spriteName).substr(6), 2);
  eng::Pixmap& px = image->pixels;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), px.width(), px.height(), 32, px.width() * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  return upload(r, s);
}

SDL_Texture* emojiTexture(SDL_Renderer* r, TTF_Font* font, const char* glyph) {
  return upload(r, TTF_RenderUTF8_Blended(font, glyph, SDL_Color{255, 255, 255, 255}));
}

struct Draw {
  SDL_Texture* texture;
  SDL_FRect dst;
};

void drawPanel(SDL_Renderer* r, SDL_Texture* t, const frame_scene::Panel& p) {
  const float* s = frame_scene::kPanelSlice;
  const float texels = frame_scene::kPanelSize * 2;
  const float sx[4] = {0, s[0] * 2, texels - s[2] * 2, texels},
              sy[4] = {0, s[1] * 2, texels - s[3] * 2, texels};
  // Edges on whole pixels, as the engine puts them.
  const float dx[4] = {std::round(p.x), std::round(p.x + s[0]), std::round(p.x + p.w - s[2]),
                       std::round(p.x + p.w)};
  const float dy[4] = {std::round(p.y), std::round(p.y + s[1]), std::round(p.y + p.h - s[3]),
                       std::round(p.y + p.h)};
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{int(sx[col]), int(sy[row]), int(sx[col + 1] - sx[col]), int(sy[row + 1] - sy[row])};
      SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      SDL_RenderCopyF(r, t, &src, &dst);
    }
}

// The picture copied once, blending off, to a target of the size a copy would truncate it to: what
// the engine's cache of pre-scaled sprites makes.
SDL_Texture* prescale(SDL_Renderer* r, SDL_Texture* source, int w, int h) {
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

std::vector<Draw> worldDraws(const std::vector<SDL_Texture*>& textures, int count, Prescaled* prescaled) {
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

void drawFrame(SDL_Renderer* r, const std::vector<Draw>& draws, SDL_Texture* panel) {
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
  for (int i = 0; i < frame_scene::kPanels; ++i) drawPanel(r, panel, frame_scene::panel(i));
  SDL_RenderPresent(r);
}

}  // namespace

int main(int argc, char** argv) {
  bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  int count = argc > 2 ? std::atoi(argv[2]) : 2000;
  bool matched = argc > 3 && std::strcmp(argv[3], "prescaled") == 0;
  SDL_Init(window ? SDL_INIT_VIDEO : 0);
  TTF_Init();
  SDL_Window* win = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  if (window) {
    win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame_scene::kWidth,
                           frame_scene::kHeight, 0);
    r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    target = SDL_CreateRGBSurfaceWithFormat(0, frame_scene::kWidth, frame_scene::kHeight, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(target);
  }
  if (!r) {
    std::fprintf(stderr, "bare_sdl: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  TTF_Font* emoji = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
  std::vector<SDL_Texture*> textures;
  for (const auto& pic : frame_scene::kPictures)
    textures.push_back(pic.glyph ? emojiTexture(r, emoji, pic.glyph) : shapeTexture(r, pic.name));
  SDL_Texture* panel = shapeTexture(r, "shape:panel");
  Prescaled prescaled(r);
  std::vector<Draw> draws = worldDraws(textures, count, matched ? &prescaled : nullptr);

  drawFrame(r, draws, panel);
  double first = msSince(kStart);
  std::vector<double> times, cpu;
  for (int i = 0; i < frame_scene::framesFor(count) + frame_scene::kWarmFrames; ++i) {
    auto t = Clock::now();
    double c = frame_scene::cpuMillis();
    drawFrame(r, draws, panel);
    if (i >= frame_scene::kWarmFrames) {
      times.push_back(msSince(t));
      cpu.push_back(frame_scene::cpuMillis() - c);
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f first_frame_ms=%.1f\n", times[times.size() / 2],
              times[size_t(double(times.size() - 1) * 0.99)], cpu[cpu.size() / 2], first);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyTexture(panel);
  prescaled.clear();
  TTF_CloseFont(emoji);
  SDL_DestroyRenderer(r);
  if (target) SDL_FreeSurface(target);
  if (win) SDL_DestroyWindow(win);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
