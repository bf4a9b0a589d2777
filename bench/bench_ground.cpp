// The drawn frame of a large saved farm (farm_fixture.h: 300 crop plots, the main house, the barn,
// the land and the HUD) with the ground drawn from its cached pictures, drawn directly, and not
// drawn at all (the least a frame can cost), on the headless platform's offscreen software renderer
// at 1280x720: at the view the game opens on, zoomed out fully, and panning across the opening view
// by 3 pixels a frame. Each iteration runs one frame of the game untimed, then draws it the three
// ways in turn (Engine::draw: the world and the interface), timing each, so a loaded machine weighs
// on the three alike. The counters give medians and 99th percentiles; the end prints the ratio of
// the medians, direct over cached, and what drawing pictures again costs (the slowest frame while
// they are drawn, after the land changed and after a zoom came to rest). BM_GroundRecordedFrame
// times the frame the game draws aside to learn whether anything changed, direct and cached.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "farm_fixture.h"
#include "game/world/GroundLayer.h"
#include "game/world/GroundPiece.h"

namespace {

using namespace farm_fixture;

enum View { kOpening = 0, kZoomedOut = 1, kPanning = 2 };
const char* const kViewNames[] = {"opening view", "zoomed out", "panning"};
enum Ground { kDirect = 0, kCached = 1, kNone = 2 };
constexpr float kPanPixels = 3;

struct Summary {
  double direct = 0, cached = 0, none = 0, redrawLand = 0, redrawAll = 0;
};
std::map<int, Summary>& summaries() {
  static std::map<int, Summary> s;
  return s;
}

std::pair<double, double>& recordedMedians() {
  static std::pair<double, double> m;
  return m;
}

game::GroundLayer& groundOf(FarmRun& run) {
  eng::Node* node = run.scene().find("Ground");
  if (!node) throw std::runtime_error("the farm has no ground");
  return *node->getComponent<game::GroundLayer>();
}

void showGround(game::GroundLayer& ground, Ground how) {
  ground.setCaching(how == kCached);
  ground.node()->setActive(how != kNone);
  for (game::GroundPiece* piece : game::GroundPiece::all()) piece->setEnabled(how != kNone);
}

// The slowest frame while the pictures are drawn again, a few a frame, until every one in view is.
double worstUntilSettled(FarmRun& run, game::GroundLayer& ground) {
  double worst = 0;
  for (int frame = 0; frame < 30; ++frame) {
    auto t = Clock::now();
    run.draw();
    worst = std::max(worst, millisSince(t));
    if (ground.lastRedrawn() == 0 && ground.lastDrawnDirectly() == 0) break;
  }
  return worst;
}

// After one parcel's look changed (its shading switched off, one parcel after another): the pictures
// it lies in are drawn again, with sprites whose sizes the renderer has seen. Parcels out of view
// change nothing and are left out.
double redrawLand(FarmRun& run, game::GroundLayer& ground) {
  showGround(ground, kCached);
  std::vector<double> ms;
  std::vector<game::GroundPiece*> pieces = game::GroundPiece::all();
  for (game::GroundPiece* piece : pieces) {
    if (!piece->shows()) continue;
    piece->setEnabled(false);
    double worst = 0;
    for (int frame = 0; frame < 30; ++frame) {
      auto t = Clock::now();
      run.draw();
      if (ground.lastRedrawn() > 0) worst = std::max(worst, millisSince(t));
      if (ground.lastRedrawn() == 0 && ground.lastDrawnDirectly() == 0) break;
    }
    if (worst > 0) ms.push_back(worst);
    piece->setEnabled(true);
    run.draw();
  }
  return ms.empty() ? 0 : spreadOf(ms).median;
}

// After a zoom came to rest, every picture drawn again, at sizes the renderer has not pre-scaled
// yet. Each zoom a little off the last makes new pictures.
double redrawAll(FarmRun& run, game::GroundLayer& ground, eng::Camera& camera) {
  showGround(ground, kCached);
  const float size = camera.orthographicSize();
  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    camera.setOrthographicSize(size * (1 + 0.002f * float(i + 1)));
    run.draw();  // drawn directly: the zoom just moved
    ms.push_back(worstUntilSettled(run, ground));
  }
  camera.setOrthographicSize(size);
  return spreadOf(ms).median;
}

void BM_GroundDrawnFrame(benchmark::State& state) {
  const int view = int(state.range(0));
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  eng::Camera& camera = *run.engine().mainCamera();
  if (view == kZoomedOut) camera.setOrthographicSize(kWidestZoom);
  game::GroundLayer& ground = groundOf(run);
  eng::Node* eye = camera.node();
  const eng::Vec3 start = eye->position();
  const float panUnits = kPanPixels / camera.pixelsPerUnit(run.platform().windowSize());
  for (Ground how : {kDirect, kCached, kNone, kCached}) {  // sprites settle into their pre-scaled copies
    showGround(ground, how);
    run.draw();
    run.draw();
  }
  std::vector<double> times[3];
  int frame = 0, copied = 0;
  for (auto _ : state) {
    run.frame();
    if (view == kPanning) {
      // Back and forth over 600 pixels, so the run stays over the farm.
      int step = frame % 400;
      float offset = float(step < 200 ? step : 400 - step) * panUnits;
      eye->setPosition({start.x + offset, start.y, start.z});
    }
    for (int k = 0; k < 3; ++k) {
      Ground how = Ground((frame + k) % 3);
      showGround(ground, how);
      auto t = Clock::now();
      run.draw();
      double ms = millisSince(t);
      times[how].push_back(ms);
      if (how == kCached) {
        state.SetIterationTime(ms / 1000);
        copied = ground.lastCopied();
      }
    }
    ++frame;
  }
  Summary& s = summaries()[view];
  s.direct = spreadOf(times[kDirect]).median;
  s.cached = spreadOf(times[kCached]).median;
  s.none = spreadOf(times[kNone]).median;
  state.counters["direct_median_ms"] = s.direct;
  state.counters["direct_p99_ms"] = spreadOf(times[kDirect]).p99;
  state.counters["cached_median_ms"] = s.cached;
  state.counters["cached_p99_ms"] = spreadOf(times[kCached]).p99;
  state.counters["no_ground_median_ms"] = s.none;
  state.counters["pictures_copied"] = copied;
  if (view != kPanning) {
    state.counters["land_change_median_ms"] = s.redrawLand = redrawLand(run, ground);
    state.counters["redraw_all_median_ms"] = s.redrawAll = redrawAll(run, ground, camera);
  }
}
BENCHMARK(BM_GroundDrawnFrame)
    ->Arg(kOpening)
    ->Arg(kZoomedOut)
    ->Arg(kPanning)
    ->ArgName("view")
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The frame a running game draws aside to learn whether anything changed (FrameRecorder: the calls
// kept and hashed, nothing drawn), the ground direct and cached in turn: what a farm at rest pays
// each time it wakes.
void BM_GroundRecordedFrame(benchmark::State& state) {
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  game::GroundLayer& ground = groundOf(run);
  eng::FrameRecorder recorder(*run.platform().renderer());
  eng::Camera& camera = *run.engine().mainCamera();
  auto record = [&] { run.engine().renderer().drawFrame(run.scene(), &camera, recorder); };
  // Shown, so the pictures are made and the sprites settle.
  for (Ground how : {kDirect, kCached}) {
    showGround(ground, how);
    for (int frame = 0; frame < 30; ++frame) {
      record();
      recorder.replay();
      if (frame > 1 && ground.lastRedrawn() == 0 && ground.lastDrawnDirectly() == 0) break;
    }
  }
  std::vector<double> times[2];
  int frame = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      Ground how = Ground((frame + k) % 2);
      showGround(ground, how);
      auto t = Clock::now();
      record();
      double ms = millisSince(t);
      times[how].push_back(ms);
      if (how == kCached) state.SetIterationTime(ms / 1000);
    }
    ++frame;
  }
  state.counters["direct_median_us"] = spreadOf(times[kDirect]).median * 1000;
  state.counters["cached_median_us"] = spreadOf(times[kCached]).median * 1000;
  recordedMedians() = {spreadOf(times[kDirect]).median, spreadOf(times[kCached]).median};
}
BENCHMARK(BM_GroundRecordedFrame)->Iterations(240)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(argc, argv);
  for (const auto& [view, s] : summaries()) {
    std::printf("%-13s drawn frame median: direct %.2f ms, cached %.2f ms (%.2fx), no ground %.2f ms",
                kViewNames[view], s.direct, s.cached, s.direct / s.cached, s.none);
    if (s.redrawAll > 0)
      std::printf("; slowest frame after a change of the land %.2f ms, after a zoom %.2f ms", s.redrawLand,
                  s.redrawAll);
    std::printf("\n");
  }
  if (auto [direct, cached] = recordedMedians(); cached > 0)
    std::printf("recorded frame, opening view, median: direct %.0f us, cached %.0f us (%.2fx)\n",
                direct * 1000, cached * 1000, direct / cached);
}
