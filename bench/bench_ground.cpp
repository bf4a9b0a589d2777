// The drawn frame of a large saved farm (farm_fixture.h: 300 crop plots, the main house, the barn,
// the land and the HUD) with the ground cached in pictures and drawn directly, on the headless
// platform's offscreen software renderer at 1280x720: at the view the game opens on, zoomed out
// fully, and panning across the opening view by 3 pixels a frame. Each iteration runs one frame of
// the game untimed and times drawing it (Engine::draw: the world and the interface). The counters
// give medians and 99th percentiles; the end prints the ratio of the medians, direct over cached,
// and what drawing every picture again costs (the frame after a zoom or a change of the land).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "farm_fixture.h"
#include "game/world/GroundLayer.h"
#include "game/world/GroundPiece.h"

namespace {

using namespace farm_fixture;

enum View { kOpening = 0, kZoomedOut = 1, kPanning = 2 };
const char* const kViewNames[] = {"opening view", "zoomed out", "panning"};
constexpr float kZoomedOutSize = 7;  // the farm's widest zoom
constexpr float kPanPixels = 3;

// Medians by view and cache setting, for the summary.
std::map<std::pair<int, int>, double>& medians() {
  static std::map<std::pair<int, int>, double> m;
  return m;
}
std::map<int, double>& redrawMedians() {
  static std::map<int, double> m;
  return m;
}

game::GroundLayer& groundOf(FarmRun& run) {
  eng::Node* node = run.scene().find("Ground");
  if (!node) throw std::runtime_error("the farm has no ground");
  return *node->getComponent<game::GroundLayer>();
}

void BM_GroundDrawnFrame(benchmark::State& state) {
  const int view = int(state.range(0));
  const bool cached = state.range(1) == 1, bare = state.range(1) == 2;
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.start(kFarmScene);
  run.frames(120);
  eng::Camera& camera = *run.engine().mainCamera();
  if (view == kZoomedOut) camera.setOrthographicSize(kZoomedOutSize);
  game::GroundLayer& ground = groundOf(run);
  ground.setCaching(cached);
  if (bare) {
    ground.node()->setActive(false);
    for (game::GroundPiece* piece : game::GroundPiece::all()) piece->setEnabled(false);
  }
  eng::Node* eye = camera.node();
  const eng::Vec3 start = eye->position();
  const float panUnits = kPanPixels / camera.pixelsPerUnit(run.platform().windowSize());
  for (int i = 0; i < 3; ++i) run.draw();  // sprites settle into their pre-scaled copies
  std::vector<double> drawn, redrawn;
  int frame = 0;
  for (auto _ : state) {
    run.frame();
    if (view == kPanning) {
      // Back and forth over 600 pixels, so the run stays over the farm.
      int step = frame++ % 400;
      float offset = float(step < 200 ? step : 400 - step) * panUnits;
      eye->setPosition({start.x + offset, start.y, start.z});
    }
    auto t = Clock::now();
    run.draw();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    drawn.push_back(ms);
  }
  // Every picture drawn again: the frame after a zoom came to rest (a change of the land costs the
  // same). A zoom a hair off the last one makes new pictures.
  if (cached && view != kPanning) {
    const float size = camera.orthographicSize();
    for (int i = 0; i < 20; ++i) {
      camera.setOrthographicSize(size * (i % 2 ? 1.f : 1.001f));
      run.draw();  // drawn directly: the zoom just moved
      auto t = Clock::now();
      run.draw();
      if (ground.lastRedrawn() > 0) redrawn.push_back(millisSince(t));
    }
    if (!redrawn.empty()) {
      state.counters["redraw_all_median_ms"] = spreadOf(redrawn).median;
      redrawMedians()[view] = spreadOf(redrawn).median;
    }
  }
  Spread s = spreadOf(drawn);
  state.counters["draw_median_ms"] = s.median;
  state.counters["draw_p99_ms"] = s.p99;
  state.counters["tiles_last_frame"] = ground.lastTileCount();
  state.counters["pictures_copied"] = ground.lastCopied();
  medians()[{view, int(state.range(1))}] = s.median;
}
BENCHMARK(BM_GroundDrawnFrame)
    ->ArgsProduct({{kOpening, kZoomedOut, kPanning}, {0, 1, 2}})
    ->ArgNames({"view", "ground"})
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  eng::log::setMinLevel(eng::log::Level::Warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int view : {kOpening, kZoomedOut, kPanning}) {
    auto direct = medians().find({view, 0}), cached = medians().find({view, 1});
    auto bare = medians().find({view, 2});
    if (direct == medians().end() || cached == medians().end()) continue;
    std::printf("%-13s drawn frame median: direct %.2f ms, cached %.2f ms, %.2fx", kViewNames[view],
                direct->second, cached->second, direct->second / cached->second);
    if (bare != medians().end()) std::printf("; without the ground %.2f ms", bare->second);
    if (auto r = redrawMedians().find(view); r != redrawMedians().end())
      std::printf("; every picture drawn again %.2f ms", r->second);
    std::printf("\n");
  }
}
