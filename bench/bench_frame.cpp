// Frame time of the engine's renderer against bare SDL doing the same drawing (bare_frame.h, the
// drawing of the bare_sdl program, in this process): 2 000 and 10 000 world sprites, each with its
// own picture, position and order, under 200 nine-sliced interface panels, offscreen on the software
// renderer and, when DISPLAY is set, 2 000 in a window on the software and the OpenGL renderers
// (one window each side). Two pairings:
//  - caches off: the engine draws every sprite as a scaled copy, as the bare drawing does;
//  - matched: the engine's pre-scaled sprites and kept panels (software renderer only) against the
//    bare drawing given the same pictures pre-scaled, and the panels drawn whole, once at its start.
// The two sides draw in turn, frame by frame (which goes first alternates), so a burst of load on
// the machine lands on both. Printed: the medians and 99th percentiles of the frame's wall time, the
// median CPU time of the process a frame (what the frame costs apart from the time other programs
// take the core), the ratios of the CPU medians both ways (engine / bare and bare / engine) and the
// median of the frame-by-frame ratios. A run without drawing shows the engine's own work.
// Google Benchmark's flags (./farm bench passes some) are ignored.
// `bench_frame --engine plain|prescaled SPRITES` runs the engine's side alone, offscreen, and prints
// the line `bare_sdl offscreen SPRITES [prescaled]` prints for the other side (for a profiler);
// `--engine none|cold SPRITES` the engine's own work without drawing, with the processor's caches
// as the last frame left them or emptied first, as a drawn frame's blitting empties them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bare_frame.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame_scene.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Timing {
  double median = 0, p99 = 0, cpu = 0, firstFrame = 0;  // cpu: median CPU time of the process a frame
  bool ok = false;
};

Timing summarize(std::vector<double> ms, std::vector<double> cpu, double firstFrame) {
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  return {ms[ms.size() / 2], ms[size_t(double(ms.size() - 1) * 0.99)], cpu[cpu.size() / 2], firstFrame, true};
}

class Panels final : public eng::OverlayLayer {
 public:
  int overlayOrder() const override { return 0; }
  bool overlayVisible() const override { return true; }
  void drawOverlay(eng::RenderBackend& backend, eng::Vec2) override {
    for (int i = 0; i < frame_scene::kPanels; ++i) {
      frame_scene::Panel p = frame_scene::panel(i);
      // Each with its handle, as the interface's images keep theirs.
      backend.drawSprite({.sprite = "shape:panel",
                          .center = {p.x + p.w / 2, p.y + p.h / 2},
                          .size = {p.w, p.h},
                          .handle = &handles_[size_t(i)]});
    }
  }

 private:
  std::vector<eng::SpriteHandle> handles_ = std::vector<eng::SpriteHandle>(frame_scene::kPanels);
};

// Draws nothing: what remains is the engine's own work per frame (walk, sort, projection).
class NullBackend final : public eng::RenderBackend {
 public:
  eng::Vec2 outputSize() const override { return {frame_scene::kWidth, frame_scene::kHeight}; }
  void beginFrame(eng::Color) override {}
  void setClip(const eng::Rect*) override {}
  void drawSprite(const eng::SpriteDraw&) override {}
  void drawTriangles(const eng::ColorVertex*, int) override {}
  void drawText(const eng::TextDraw&) override {}
  void endFrame() override {}
  eng::Vec2 spriteSize(std::string_view) override { return {136, 128}; }
  eng::Vec2 measureText(std::string_view, const eng::TextStyle&, float) override { return {}; }
  void setLanguage(std::string_view) override {}
  bool saveScreenshot(const std::string&) override { return false; }
};

eng::Camera* buildScene(eng::Scene& scene, int count) {
  auto* camera = scene.createNode("Main Camera")->addComponent<eng::Camera>();
  camera->setOrthographicSize(frame_scene::kOrthographicSize);
  camera->setBackground(eng::Color::black());
  for (int i = 0; i < count; ++i) {
    frame_scene::WorldSprite w = frame_scene::worldSprite(i);
    eng::Node* n = scene.createNode("sprite");
    n->setLocalPosition({w.x, w.y, 0});
    n->setLocalScale({w.scale, w.scale, 1});
    n->addComponent<eng::SpriteRenderer>(frame_scene::kPictures[w.picture].name)->setSortingOrder(w.order);
  }
  return camera;
}

// Writes over more memory than the processor's caches hold, as a frame's drawing does between the
// engine's walks: the engine's own work then meets its data where a drawn frame meets it.
void coolCaches() {
  static std::vector<unsigned char> sweep(size_t(64) << 20);
  // A line at a time through the caches (a large memset would write around them).
  for (size_t i = 0; i < sweep.size(); i += 64) ++sweep[i];
}

Timing runEngine(eng::RenderBackend& backend, int count, eng::Platform* window,
                 int frames = frame_scene::framesFor(0), bool cold = false) {
  eng::Scene scene;
  eng::Camera* camera = buildScene(scene, count);
  eng::Renderer renderer;
  Panels panels;
  renderer.addOverlay(&panels);
  std::vector<eng::PlatformEvent> events;
  renderer.drawFrame(scene, camera, backend);
  double first = msSince(kStart);
  std::vector<double> times, cpu;
  for (int i = 0; i < frames + frame_scene::kWarmFrames; ++i) {
    if (window) window->pollEvents(events);
    if (cold) coolCaches();
    auto t = Clock::now();
    double c = frame_scene::cpuMillis();
    renderer.drawFrame(scene, camera, backend);
    if (i >= frame_scene::kWarmFrames) {
      times.push_back(msSince(t));
      cpu.push_back(frame_scene::cpuMillis() - c);
    }
  }
  return summarize(times, cpu, first);
}

struct Pair {
  Timing engine, bare;
  double pairedRatio = 0;  // median of engine / bare CPU time, frame by frame
};

// The engine and the bare drawing in turn, frame by frame, on their own renderers.
Pair pairUp(eng::SdlRenderBackend& backend, eng::Platform* window, SDL_Renderer* bareRenderer, int count,
            bool cached) {
  backend.setPrescaling(cached);
  eng::Scene scene;
  eng::Camera* camera = buildScene(scene, count);
  eng::Renderer renderer;
  Panels panels;
  renderer.addOverlay(&panels);
  bare::BareScene bareScene(bareRenderer, count, cached);
  std::vector<eng::PlatformEvent> events;
  std::vector<double> engineMs, engineCpu, bareMs, bareCpu, ratios;
  for (int i = 0; i < frame_scene::framesFor(count) + frame_scene::kWarmFrames; ++i) {
    if (window) window->pollEvents(events);
    double e = 0, b = 0, eWall = 0, bWall = 0;
    auto drawEngine = [&] {
      auto t = Clock::now();
      double c = frame_scene::cpuMillis();
      renderer.drawFrame(scene, camera, backend);
      e = frame_scene::cpuMillis() - c;
      eWall = msSince(t);
    };
    auto drawBare = [&] {
      auto t = Clock::now();
      double c = frame_scene::cpuMillis();
      bareScene.draw();
      b = frame_scene::cpuMillis() - c;
      bWall = msSince(t);
    };
    if (i % 2 == 0) {
      drawEngine();
      drawBare();
    } else {
      drawBare();
      drawEngine();
    }
    if (i < frame_scene::kWarmFrames) continue;
    engineMs.push_back(eWall);
    engineCpu.push_back(e);
    bareMs.push_back(bWall);
    bareCpu.push_back(b);
    if (b > 0) ratios.push_back(e / b);
  }
  if (renderer.lastWorldCount() != size_t(count)) std::fprintf(stderr, "bench_frame: sprites were culled\n");
  backend.setPrescaling(true);
  std::sort(ratios.begin(), ratios.end());
  return {summarize(engineMs, engineCpu, 0), summarize(bareMs, bareCpu, 0),
          ratios.empty() ? 0 : ratios[ratios.size() / 2]};
}

void report(const char* where, const char* pairing, int count, const Timing& engine, const Pair* pair) {
  std::printf("%-18s %-11s %6d   %7.2f %7.2f %7.2f   ", where, pairing, count, engine.median, engine.p99,
              engine.cpu);
  if (pair) {
    const Timing& bare = pair->bare;
    std::printf("%7.2f %7.2f %7.2f   %6.3fx %6.3fx %6.3fx\n", bare.median, bare.p99, bare.cpu,
                engine.cpu / bare.cpu, bare.cpu / engine.cpu, pair->pairedRatio);
  } else {
    std::printf("\n");
  }
}

const std::vector<int> kCounts{2000, 10000};
const std::vector<int> kWindowCounts{2000};  // 10 000 in a window adds minutes and tells no more

// Both pairings on a backend; on a renderer with no pre-scaling the two are the same, so one.
void pairings(eng::SdlRenderBackend& backend, eng::Platform* window, SDL_Renderer* bareRenderer,
              const char* label, const std::vector<int>& counts) {
  backend.setPrescaling(true);
  bool cache = backend.prescaling();
  for (int count : counts) {
    Pair off = pairUp(backend, window, bareRenderer, count, false);
    report(label, cache ? "caches off" : "no cache", count, off.engine, &off);
    if (!cache) continue;
    Pair matched = pairUp(backend, window, bareRenderer, count, true);
    report(label, "matched", count, matched.engine, &matched);
  }
}

// A window each side on the renderer SDL_RENDER_DRIVER names.
void windowPairings(const char* driver, const char* label) {
  setenv("SDL_RENDER_DRIVER", driver, 1);
  std::string dataDir = (std::filesystem::temp_directory_path() / "isofarm-bench").string();
  eng::SdlWindowOptions options;
  options.vsync = false;
  if (auto platform = eng::SdlPlatform::create(dataDir, options)) {
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          frame_scene::kWidth, frame_scene::kHeight, 0);
    SDL_Renderer* bareRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    auto* backend = dynamic_cast<eng::SdlRenderBackend*>(platform->renderer());
    if (backend && bareRenderer) pairings(*backend, platform.get(), bareRenderer, label, kWindowCounts);
    if (bareRenderer) SDL_DestroyRenderer(bareRenderer);
    if (window) SDL_DestroyWindow(window);
  }
  unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace

int main(int argc, char** argv) {
  // The engine's side alone, offscreen, as bare_sdl runs the other, for a profiler.
  if (argc >= 4 && std::strcmp(argv[1], "--engine") == 0) {
    if (std::strcmp(argv[2], "none") == 0 || std::strcmp(argv[2], "cold") == 0) {
      NullBackend null;
      Timing t = runEngine(null, std::atoi(argv[3]), nullptr, 2000, argv[2][0] == 'c');
      std::printf("median_ms=%.3f p99_ms=%.3f\n", t.median, t.p99);
      return 0;
    }
    auto offscreen = eng::SdlRenderBackend::offscreen(frame_scene::kWidth, frame_scene::kHeight);
    if (!offscreen) return 1;
    offscreen->setPrescaling(std::strcmp(argv[2], "prescaled") == 0);
    const int count = std::atoi(argv[3]);
    Timing t = runEngine(*offscreen, count, nullptr, frame_scene::framesFor(count));
    std::printf("median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f first_frame_ms=%.1f\n", t.median, t.p99, t.cpu,
                t.firstFrame);
    return 0;
  }
  std::printf(
      "frame time in ms, %dx%d, %d frames (%d for 10 000 sprites), %d panels over the world sprites, "
      "engine and bare drawing in turn\n",
      frame_scene::kWidth, frame_scene::kHeight, frame_scene::framesFor(0), frame_scene::framesFor(10000),
      frame_scene::kPanels);
  std::printf("%-18s %-11s %6s   %7s %7s %7s   %7s %7s %7s   %7s %7s %7s\n", "backend", "pairing", "sprites",
              "engine", "p99", "cpu", "bare", "p99", "cpu", "e/bare", "bare/e", "paired");
  {
    auto offscreen = eng::SdlRenderBackend::offscreen(frame_scene::kWidth, frame_scene::kHeight);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frame_scene::kWidth, frame_scene::kHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* bareRenderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (offscreen && bareRenderer) pairings(*offscreen, nullptr, bareRenderer, "offscreen software", kCounts);
    if (bareRenderer) SDL_DestroyRenderer(bareRenderer);
    if (target) SDL_FreeSurface(target);
  }
  NullBackend null;
  for (int count : kCounts)
    report("no drawing", "", count, runEngine(null, count, nullptr, frame_scene::framesFor(count)), nullptr);
  for (int count : kCounts)
    report("no drawing", "caches cold", count,
           runEngine(null, count, nullptr, frame_scene::framesFor(count), true), nullptr);
  if (std::getenv("DISPLAY")) {
    windowPairings("software", "window software");
    windowPairings("opengl", "window opengl");
  }
  return 0;
}
