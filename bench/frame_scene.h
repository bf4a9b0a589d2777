// The picture both frame benchmarks draw, described without the engine so that bench_frame (through
// the engine) and bare_sdl (plain SDL calls) draw exactly the same rectangles: world sprites, each
// with its own picture, position, scale and order, and interface panels on top.
#pragma once

#include <time.h>

#include <cstdint>

namespace frame_scene {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kOrthographicSize = 5;  // 72 pixels per world unit at 1280x720
constexpr float kPixelsPerUnit = kHeight / (2 * kOrthographicSize);
// Frames timed per run: fewer for the big run, which is slow on the software renderer.
constexpr int framesFor(int sprites) {
  return sprites > 5000 ? 50 : 120;
}
constexpr int kWarmFrames = 5;  // drawn before timing: caches fill on a sprite's second frame
constexpr int kPanels = 200;

// CPU time of the whole process in ms (the software renderer draws on the calling thread; OpenGL on
// a CPU rasteriser draws on its own threads, which count too). On a shared machine it tells the work
// a frame does apart from the time others take the core.
inline double cpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Picture {
  const char* name;   // engine sprite name
  const char* glyph;  // emoji glyph, or null for a shape
  int width, height;  // natural pixels (shapes have twice as many texels)
};

inline constexpr Picture kPictures[] = {
    {"emoji:🌽", "🌽", 136, 128},          {"emoji:🐄", "🐄", 136, 128},        {"emoji:🌱", "🌱", 136, 128},
    {"emoji:🏠", "🏠", 136, 128},          {"emoji:🐔", "🐔", 136, 128},        {"emoji:🌳", "🌳", 136, 128},
    {"shape:grass0", nullptr, 200, 100}, {"shape:soil", nullptr, 200, 100}, {"shape:fence", nullptr, 100, 90},
    {"shape:shadow", nullptr, 120, 60},
};
constexpr int kPictureCount = sizeof(kPictures) / sizeof(kPictures[0]);

struct WorldSprite {
  int picture;
  float x, y;  // world position of the centre
  float scale;
  int order;
};

inline uint32_t mixBits(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352du;
  v ^= v >> 15;
  v *= 0x846ca68bu;
  return v ^ (v >> 16);
}

inline float unit(uint32_t seed) {
  return float(mixBits(seed) >> 8) / 16777216.f;
}

// Sprite i of a run: always fully inside the 17.8 x 10 world units in view.
inline WorldSprite worldSprite(int i) {
  uint32_t s = uint32_t(i) * 4u;
  WorldSprite w;
  w.picture = int(mixBits(s) % kPictureCount);
  w.x = -7.9f + 15.8f * unit(s + 1);
  w.y = -4.2f + 8.4f * unit(s + 2);
  w.scale = 0.4f + 0.3f * unit(s + 3);
  w.order = int((40 - w.y) * 100);
  return w;
}

struct Panel {
  float x, y, w, h;  // window pixels, top-left
};

inline Panel panel(int i) {
  uint32_t s = 0x9e3779b9u + uint32_t(i) * 3u;
  float w = 90 + 150 * unit(s), h = 60 + 90 * unit(s + 1);
  return {(kWidth - w) * unit(s + 2), (kHeight - h) * unit(s + 3), w, h};
}

// The panel picture's nine-slice borders in natural pixels (left, top, right, bottom) and size.
constexpr float kPanelSlice[4] = {28, 26, 28, 30};
constexpr int kPanelSize = 96;

}  // namespace frame_scene
