// The cost of a big farm's frame with what is off screen: a saved farm of 300 or 3 000 crop plots
// (half growing, half ripe with their idle animation), on the headless platform with its offscreen
// software renderer at 1280x720. Measured: the quiet logic frame (Engine::frame without drawing, in
// the frames that carry no growth step), and the drawn frame (Engine::frame and Engine::draw) at the
// opening view and zoomed out over the fields. Every iteration is one frame, timed by hand; the
// counters give medians and 99th percentiles.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "farm_fixture.h"

namespace {

using namespace farm_fixture;

constexpr int kBedsAlongI = 60;  // beds of 2 x 2 cells, in rows of 60 from the fixture's first cell

// A save of `plots` crop plots, every other one ripe, made once per size and program.
struct BigFarm : PlotsSave {
  explicit BigFarm(int plots)
      : PlotsSave(plots, {.bedsAlong = kBedsAlongI,
                          .bedsInBlock = plots,
                          .ripe = [](int n) { return n % 2 == 0; },
                          .pick = [](int n) { return n / 2; }}) {}
};

// A run over a fresh copy of a big save, a minute after it was closed, past its first seconds.
class BigCopy {
 public:
  explicit BigCopy(int plots) : copy_(savePerSize<BigFarm>(plots), 60) { copy_.run().startSettled(); }
  FarmRun& run() { return copy_.run(); }

 private:
  FarmCopy copy_;
};

// Looping animators at work, and those asleep off the view.
std::pair<int, int> animators(FarmRun& run) {
  int awake = 0, asleep = 0;
  run.scene().visit(
      [&](eng::Node& n) {
        if (auto* a = n.getComponent<eng::Animator>(); a && a->isPlaying()) ++(a->asleep() ? asleep : awake);
      },
      true);
  return {awake, asleep};
}

int nodeCount(FarmRun& run) {
  int nodes = 0;
  run.scene().visit([&nodes](eng::Node&) { ++nodes; }, false);
  return nodes;
}

void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms, double scale,
               const char* unit) {
  Spread s = spreadOf(ms);
  state.counters[name + "_median" + unit] = s.median * scale;
  state.counters[name + "_p99" + unit] = s.p99 * scale;
}

// Engine::frame alone; args: plots, whether every frame is drawn after it (as in a window, where
// what the drawing leaves off the view may rest), the drawing not timed, and whether the drawing
// culls by the nodes' bounds (off, it walks every node and nothing is judged off the view).
void BM_QuietLogicFrame(benchmark::State& state) {
  const int plots = int(state.range(0));
  const bool drawn = state.range(1) == 1;
  BigCopy copy(plots);
  FarmRun& run = copy.run();
  run.engine().renderer().setCulling(state.range(2) == 1);
  GrowthSteps steps(run, plots);
  std::vector<double> quiet;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    if (steps.count() == 0) quiet.push_back(ms);
    if (drawn) run.draw();
  }
  setSpread(state, "quiet", quiet, 1000, "_us");
  state.counters["nodes"] = nodeCount(run);
  auto [awake, asleep] = animators(run);
  state.counters["animating"] = awake;
  state.counters["asleep"] = asleep;
}
BENCHMARK(BM_QuietLogicFrame)
    ->Args({300, 0, 1})
    ->Args({3000, 0, 1})
    ->Args({300, 1, 0})
    ->Args({300, 1, 1})
    ->Args({3000, 1, 0})
    ->Args({3000, 1, 1})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The camera over the middle of the block of plots, zoomed out fully.
void viewTheFields(FarmRun& run, int plots) {
  run.viewFromAbove(kFirstCellI + kBedsAlongI, kFirstCellJ + (plots + kBedsAlongI - 1) / kBedsAlongI);
}

// Engine::frame and Engine::draw; args: plots, the view (0 the opening one, 1 the fields), and
// whether the drawing culls by the nodes' bounds.
void BM_DrawnFrame(benchmark::State& state) {
  const int plots = int(state.range(0));
  BigCopy copy(plots);
  FarmRun& run = copy.run();
  run.engine().renderer().setCulling(state.range(2) == 1);
  if (state.range(1) == 1) viewTheFields(run, plots);
  run.frame();
  run.draw();
  std::vector<double> all, draw;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    auto d = Clock::now();
    run.draw();
    draw.push_back(millisSince(d));
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    all.push_back(ms);
  }
  setSpread(state, "frame", all, 1, "_ms");
  setSpread(state, "draw", draw, 1, "_ms");
  state.counters["world_sprites"] = double(run.engine().renderer().lastWorldCount());
  state.counters["nodes_walked"] = double(run.engine().renderer().lastVisitedCount());
}
BENCHMARK(BM_DrawnFrame)
    ->Args({300, 0, 0})
    ->Args({300, 0, 1})
    ->Args({3000, 0, 0})
    ->Args({3000, 0, 1})
    ->Args({3000, 1, 0})
    ->Args({3000, 1, 1})
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a window does ten times a second while the picture stays the same: the frame's logic, then
// the frame drawn into the recorder and digested (nothing is replayed or presented). Args: plots,
// and the view. The cores counter is that work at ten frames a second.
void BM_RestingFrame(benchmark::State& state) {
  const int plots = int(state.range(0));
  BigCopy copy(plots);
  FarmRun& run = copy.run();
  if (state.range(1) == 1) viewTheFields(run, plots);
  eng::RenderBackend& backend = *run.platform().renderer();
  eng::FrameRecorder recorder(backend);
  std::vector<double> all;
  uint64_t digests = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    run.engine().renderer().drawFrame(run.scene(), run.engine().mainCamera(), recorder);
    digests += recorder.mainDigest() ^ recorder.ambientDigest();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    all.push_back(ms);
  }
  benchmark::DoNotOptimize(digests);
  setSpread(state, "frame", all, 1, "_ms");
  state.counters["cores_at_10_per_s"] = spreadOf(all).median * 10 / 1000;
}
BENCHMARK(BM_RestingFrame)
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(argc, argv);
}
