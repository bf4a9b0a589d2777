// Frame time of the engine's renderer against bare SDL (bare_sdl, beside this program) doing the same
// drawing: 2 000 and 10 000 world sprites, each with its own picture, position and order, under 200
// nine-sliced interface panels, offscreen on the software renderer and, when DISPLAY is set, in a
// window on the software and the OpenGL renderers. Two pairings:
//  - caches off: the engine draws every sprite as a scaled copy, as the bare program does;
//  - matched: the engine's pre-scaled sprites (software renderer only) against the bare program
//    given the same pictures pre-scaled once at its start.
// Each pairing alternates engine and bare runs and keeps the faster median of each side, so that a
// burst of load on the machine does not land on one side only; it prints the medians and 99th
// percentiles of the frame's wall time, the median CPU time of the process a frame (what the frame
// costs apart from the time other programs take the core), and the ratios of the medians both ways
// (engine / bare and bare / engine), of wall time and of CPU time. A run without drawing shows
// the engine's own work, and the last line the time from program start to the first frame
// presented. Google Benchmark's flags (./farm bench passes some) are ignored.
// `bench_frame --engine plain|prescaled SPRITES` runs the engine's side alone, offscreen, and prints
// the line `bare_sdl offscreen SPRITES [prescaled]` prints for the other side (for a profiler).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
      backend.drawSprite(
          {.sprite = "shape:panel", .center = {p.x + p.w / 2, p.y + p.h / 2}, .size = {p.w, p.h}});
    }
  }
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

Timing runEngine(eng::RenderBackend& backend, int count, eng::Platform* window) {
  eng::Scene scene;
  eng::Camera* camera = buildScene(scene, count);
  eng::Renderer renderer;
  Panels panels;
  renderer.addOverlay(&panels);
  std::vector<eng::PlatformEvent> events;
  renderer.drawFrame(scene, camera, backend);
  double first = msSince(kStart);
  std::vector<double> times, cpu;
  for (int i = 0; i < frame_scene::framesFor(count) + frame_scene::kWarmFrames; ++i) {
    if (window) window->pollEvents(events);
    auto t = Clock::now();
    double c = frame_scene::cpuMillis();
    renderer.drawFrame(scene, camera, backend);
    if (i >= frame_scene::kWarmFrames) {
      times.push_back(msSince(t));
      cpu.push_back(frame_scene::cpuMillis() - c);
    }
  }
  if (renderer.lastWorldCount() != size_t(count)) std::fprintf(stderr, "bench_frame: sprites were culled\n");
  return summarize(times, cpu, first);
}

Timing runBare(const std::string& program, const char* where, int count, bool prescaled) {
  std::string command = program + " " + where + " " + std::to_string(count) + (prescaled ? " prescaled" : "");
  Timing t;
  if (FILE* out = popen(command.c_str(), "r")) {
    t.ok = std::fscanf(out, "median_ms=%lf p99_ms=%lf cpu_median_ms=%lf first_frame_ms=%lf", &t.median,
                       &t.p99, &t.cpu, &t.firstFrame) == 4;
    t.ok = pclose(out) == 0 && t.ok;
  }
  return t;
}

// Alternating rounds per sprite count: the small run is quick enough to repeat.
int rounds(int count) {
  return count > 5000 ? 1 : 2;
}

// The faster round of one side, by each measure on its own.
Timing faster(const Timing& a, const Timing& b) {
  if (!a.ok) return b;
  if (!b.ok) return a;
  Timing t = a.median <= b.median ? a : b;
  t.cpu = std::min(a.cpu, b.cpu);
  t.firstFrame = a.firstFrame;
  return t;
}

void report(const char* where, const char* pairing, int count, const Timing& engine, const Timing& bare) {
  std::printf("%-18s %-11s %6d   %7.2f %7.2f %7.2f   ", where, pairing, count, engine.median, engine.p99,
              engine.cpu);
  if (bare.ok)
    std::printf("%7.2f %7.2f %7.2f   %6.3fx %6.3fx   %6.3fx %6.3fx\n", bare.median, bare.p99, bare.cpu,
                engine.median / bare.median, bare.median / engine.median, engine.cpu / bare.cpu,
                bare.cpu / engine.cpu);
  else
    std::printf("\n");
}

// One pairing on one backend: engine and bare runs alternated, the faster of each side kept.
struct Pair {
  Timing engine, bare;
};

Pair pairUp(eng::SdlRenderBackend& backend, eng::Platform* window, const std::string& bare, const char* where,
            int count, bool cached) {
  backend.setPrescaling(cached);
  Pair p;
  for (int i = 0; i < rounds(count); ++i) {
    p.engine = faster(p.engine, runEngine(backend, count, window));
    p.bare = faster(p.bare, runBare(bare, where, count, cached));
  }
  return p;
}

const int kCounts[] = {2000, 10000};

// Both pairings on a backend; on a renderer with no pre-scaling the two are the same, so one.
void pairings(eng::SdlRenderBackend& backend, eng::Platform* window, const std::string& bare,
              const char* where, const char* label, double* engineFirst = nullptr,
              double* bareFirst = nullptr) {
  backend.setPrescaling(true);
  bool cache = backend.prescaling();
  for (int count : kCounts) {
    Pair off = pairUp(backend, window, bare, where, count, false);
    if (engineFirst && count == kCounts[0])
      *engineFirst = off.engine.firstFrame, *bareFirst = off.bare.firstFrame;
    report(label, cache ? "caches off" : "no cache", count, off.engine, off.bare);
    if (!cache) continue;
    Pair matched = pairUp(backend, window, bare, where, count, true);
    report(label, "matched", count, matched.engine, matched.bare);
  }
  backend.setPrescaling(true);
}

// A window on the renderer SDL_RENDER_DRIVER names; bare_sdl inherits the variable, so both sides
// draw through the same renderer.
void windowPairings(const std::string& bare, const char* driver, const char* label) {
  setenv("SDL_RENDER_DRIVER", driver, 1);
  std::string dataDir = (std::filesystem::temp_directory_path() / "isofarm-bench").string();
  eng::SdlWindowOptions options;
  options.vsync = false;
  if (auto platform = eng::SdlPlatform::create(dataDir, options)) {
    if (auto* backend = dynamic_cast<eng::SdlRenderBackend*>(platform->renderer()))
      pairings(*backend, platform.get(), bare, "window", label);
  }
  unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string bare = (std::filesystem::path(argv[0]).parent_path() / "bare_sdl").string();
  // The engine's side alone, offscreen, as bare_sdl runs the other, for a profiler.
  if (argc >= 4 && std::strcmp(argv[1], "--engine") == 0) {
    auto offscreen = eng::SdlRenderBackend::offscreen(frame_scene::kWidth, frame_scene::kHeight);
    if (!offscreen) return 1;
    offscreen->setPrescaling(std::strcmp(argv[2], "prescaled") == 0);
    Timing t = runEngine(*offscreen, std::atoi(argv[3]), nullptr);
    std::printf("median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f first_frame_ms=%.1f\n", t.median, t.p99, t.cpu,
                t.firstFrame);
    return 0;
  }
  std::printf(
      "frame time in ms, %dx%d, %d frames (%d for 10 000 sprites), %d panels over the world sprites\n",
      frame_scene::kWidth, frame_scene::kHeight, frame_scene::framesFor(0), frame_scene::framesFor(10000),
      frame_scene::kPanels);
  std::printf("%-18s %-11s %6s   %7s %7s %7s   %7s %7s %7s   %7s %7s   %7s %7s\n", "backend", "pairing",
              "sprites", "engine", "p99", "cpu", "bare", "p99", "cpu", "e/bare", "bare/e", "cpu e/b",
              "cpu b/e");
  double engineFirst = 0, bareFirst = 0;
  if (auto offscreen = eng::SdlRenderBackend::offscreen(frame_scene::kWidth, frame_scene::kHeight))
    pairings(*offscreen, nullptr, bare, "offscreen", "offscreen software", &engineFirst, &bareFirst);
  NullBackend null;
  for (int count : kCounts) report("no drawing", "", count, runEngine(null, count, nullptr), {});
  if (std::getenv("DISPLAY")) {
    windowPairings(bare, "software", "window software");
    windowPairings(bare, "opengl", "window opengl");
  }
  std::printf("program start to first frame presented: engine %.1f ms, bare SDL %.1f ms\n", engineFirst,
              bareFirst);
  return 0;
}
