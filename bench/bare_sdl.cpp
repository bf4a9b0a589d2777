// The yardstick for bench_frame as a program of its own: the bare SDL drawing of bare_frame.h, with
// no engine, timed frame by frame. Prints one line:
//   median_ms=... p99_ms=... cpu_median_ms=... first_frame_ms=...
// Usage: bare_sdl offscreen|window SPRITES [prescaled]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bare_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set before main begins, so first_frame_ms counts SDL's start, the renderer and the making of the
// textures as well as the first draw.
const Clock::time_point kStart = Clock::now();

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
  bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
  int count = argc > 2 ? std::atoi(argv[2]) : 2000;
  bool matched = argc > 3 && std::strcmp(argv[3], "prescaled") == 0;
  // Drawing into a surface needs no video subsystem, so offscreen runs start SDL without one.
  SDL_Init(window ? SDL_INIT_VIDEO : 0);
  SDL_Window* win = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  if (window) {
    win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame_scene::kWidth,
                           frame_scene::kHeight, 0);
    r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  } else {
    // The same format that upload() converts the pictures to.
    target = SDL_CreateRGBSurfaceWithFormat(0, frame_scene::kWidth, frame_scene::kHeight, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(target);
  }
  if (!r) {
    std::fprintf(stderr, "bare_sdl: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  auto scene = std::make_unique<bare::BareScene>(r, count, matched);
  scene->draw();
  double first = msSince(kStart);
  std::vector<double> times, cpu;
  // The warm-up frames are drawn but not recorded, so framesFor(count) timings remain.
  for (int i = 0; i < frame_scene::framesFor(count) + frame_scene::kWarmFrames; ++i) {
    auto t = Clock::now();
    double c = frame_scene::cpuMillis();
    scene->draw();
    if (i >= frame_scene::kWarmFrames) {
      times.push_back(msSince(t));
      cpu.push_back(frame_scene::cpuMillis() - c);
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(cpu.begin(), cpu.end());
  // Both lists are sorted by now, each by itself, so the two medians may come from different
  // frames. With 200 timings the median is entry 100 and the 99th percentile entry 197, from 199 *
  // 0.99 = 197.01 cut down.
  std::printf("median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f first_frame_ms=%.1f\n", times[times.size() / 2],
              times[size_t(double(times.size() - 1) * 0.99)], cpu[cpu.size() / 2], first);
  // The scene goes first because it destroys textures that belong to the renderer; the renderer in
  // turn goes before the surface or window it draws to.
  scene.reset();
  SDL_DestroyRenderer(r);
  if (target) SDL_FreeSurface(target);
  if (win) SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
