// Frame time of the engine's renderer against bare SDL (bare_sdl, beside this program) drawing the
// same picture: 2 000 and 10 000 world sprites, each with its own picture, position and order, under
// 200 nine-sliced interface panels. Offscreen on the software renderer, and on a window when DISPLAY
// is set; a run without drawing shows the engine's own work. Prints the median and 99th percentile
// frame times, the ratio of the medians, and the time from program start to the first frame
// presented. Google Benchmark's flags (./farm bench passes some) are ignored.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/offscreen.h"
#include "engine/platform/sdl/sdl_platform.h"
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
  double median = 0, p99 = 0, firstFrame = 0;
  bool ok = false;
};

Timing summarize(std::vector<double> ms, double firstFrame) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[size_t(double(ms.size() - 1) * 0.99)], firstFrame, true};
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
  std::vector<double> times;
  for (int i = 0; i < frame_scene::framesFor(count) + 10; ++i) {
    if (window) window->pollEvents(events);
    auto t = Clock::now();
    renderer.drawFrame(scene, camera, backend);
    if (i >= 10) times.push_back(msSince(t));
  }
  if (renderer.lastWorldCount() != size_t(count)) std::fprintf(stderr, "bench_frame: sprites were culled\n");
  return summarize(times, first);
}

Timing runBare(const std::string& program, const char* mode, int count) {
  std::string command = program + " " + mode + " " + std::to_string(count);
  Timing t;
  if (FILE* out = popen(command.c_str(), "r")) {
    t.ok = std::fscanf(out, "median_ms=%lf p99_ms=%lf first_frame_ms=%lf", &t.median, &t.p99,
                       &t.firstFrame) == 3;
    t.ok = pclose(out) == 0 && t.ok;
  }
  return t;
}

// Alternating rounds per sprite count: the small run is quick enough to repeat.
int rounds(int count) {
  return count > 5000 ? 1 : 3;
}

Timing faster(const Timing& a, const Timing& b) {
  if (!a.ok) return b;
  if (!b.ok) return a;
  Timing t = a.median <= b.median ? a : b;
  t.firstFrame = a.firstFrame;
  return t;
}

void report(const char* mode, int count, const Timing& engine, const Timing& bare) {
  std::printf("%-10s %6d   %8.2f %8.2f   ", mode, count, engine.median, engine.p99);
  if (bare.ok)
    std::printf("%8.2f %8.2f   %6.2fx\n", bare.median, bare.p99, engine.median / bare.median);
  else
    std::printf("%8s %8s   %7s\n", "-", "-", "-");
}

}  // namespace

int main(int, char** argv) {
  const std::string bare = (std::filesystem::path(argv[0]).parent_path() / "bare_sdl").string();
  const int counts[] = {2000, 10000};
  std::printf(
      "frame time in ms, %dx%d, %d frames (%d for 10 000 sprites), %d panels over the world sprites\n",
      frame_scene::kWidth, frame_scene::kHeight, frame_scene::framesFor(0), frame_scene::framesFor(10000),
      frame_scene::kPanels);
  std::printf("%-10s %6s   %8s %8s   %8s %8s   %7s\n", "backend", "sprites", "engine", "p99", "bare", "p99",
              "ratio");
  double engineFirst = 0, bareFirst = 0;
  auto offscreen = eng::makeOffscreenRenderBackend(frame_scene::kWidth, frame_scene::kHeight);
  for (int count : counts) {
    // Engine and bare runs alternate, and the faster of each is kept, so that a burst of load on
    // the machine does not land on one side only.
    Timing e = runEngine(*offscreen, count, nullptr), b = runBare(bare, "offscreen", count);
    if (count == counts[0]) engineFirst = e.firstFrame, bareFirst = b.firstFrame;
    for (int i = 1; i < rounds(count); ++i) {
      e = faster(e, runEngine(*offscreen, count, nullptr));
      b = faster(b, runBare(bare, "offscreen", count));
    }
    report("offscreen", count, e, b);
  }
  offscreen.reset();
  NullBackend null;
  for (int count : counts) report("no drawing", count, runEngine(null, count, nullptr), {});
  if (std::getenv("DISPLAY")) {
    std::string dataDir = (std::filesystem::temp_directory_path() / "isofarm-bench").string();
    eng::SdlWindowOptions options;
    options.vsync = false;
    if (auto platform = eng::SdlPlatform::create(dataDir, options)) {
      std::vector<Timing> engine;
      for (int count : counts) engine.push_back(runEngine(*platform->renderer(), count, platform.get()));
      platform.reset();  // one window at a time
      for (size_t i = 0; i < engine.size(); ++i)
        report("window", counts[i], engine[i], runBare(bare, "window", counts[i]));
    }
  }
  std::printf("program start to first frame presented: engine %.1f ms, bare SDL %.1f ms\n", engineFirst,
              bareFirst);
  return 0;
}
