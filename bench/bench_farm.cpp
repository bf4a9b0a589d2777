// The game's own frame on a large saved farm (farm_fixture.h: 300 crop plots, half growing and half
// ripe, the main house, the barn and the HUD), on the headless platform with its offscreen software
// renderer at 1280x720: logic per frame, the drawn frame, start-up and restart with that save, and
// the end-of-frame save. Every iteration is one frame or one start, timed by hand; the counters give
// medians and 99th percentiles (_ms in milliseconds, _us in microseconds).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "farm_fixture.h"

namespace {

using namespace farm_fixture;

int nodeCount(FarmRun& run) {
  int nodes = 0;
  run.scene().visit([&nodes](eng::Node&) { ++nodes; }, false);
  return nodes;
}

// Engine::frame without drawing. The restored growing plots all started their one-second step in
// the same frame, so one frame a second carries all 150 steps and the others carry none.
void BM_FarmLogicFrame(benchmark::State& state) {
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  GrowthSteps ticks(run, kPlots);
  std::vector<double> all, quiet, stepping;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    all.push_back(ms);
    (ticks.count() > 0 ? stepping : quiet).push_back(ms);
  }
  setSpread(state, "frame", all, Shown::us);
  setSpread(state, "no_step", quiet, Shown::us);
  setSpread(state, "step_frame", stepping, Shown::us);
  state.counters["growing"] = ticks.growing();
  state.counters["nodes"] = nodeCount(run);
}
BENCHMARK(BM_FarmLogicFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The view of the fields: the camera over the middle of the block of plots, zoomed out fully.
void viewTheFields(FarmRun& run) {
  run.viewFromAbove(kFirstCellI + kPlotsAlongI, kFirstCellJ + kPlots / kPlotsAlongI);
}

// Engine::frame and Engine::draw; arg 0 is the view the game opens on, 1 the view of the fields.
void BM_FarmDrawnFrame(benchmark::State& state) {
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  if (state.range(0) == 1) viewTheFields(run);
  run.frame();
  run.draw();
  std::vector<double> all = timedIterations(state, run, true);
  setSpread(state, "frame", all, Shown::ms);
  state.counters["max_ms"] = spreadOf(all).max;
  state.counters["world_sprites"] = double(run.engine().renderer().lastWorldCount());
}
BENCHMARK(BM_FarmDrawnFrame)->Arg(0)->Arg(1)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);

// From a new Engine to the first farm frame drawn, each time on a new platform (a cold offscreen
// renderer) over a fresh copy of the save, opened a minute after it was closed. Arg 0 builds the
// farm scene at once; arg 1 goes through the loading scene, whose frames run undrawn and as fast as
// they can (a player waits its four seconds of game time), and builds the farm at its end.
void BM_StartUp(benchmark::State& state) {
  bool throughLoading = state.range(0) == 1;
  std::vector<double> total, engine, build, loading, firstFrame, firstDraw;
  for (auto _ : state) {
    FarmCopy copy;
    FarmRun& run = copy.run();
    auto t = Clock::now();
    run.open();
    engine.push_back(millisSince(t));
    auto mark = Clock::now();
    run.scene().loadNow(throughLoading ? kLoadingScene : kFarmScene);
    if (throughLoading) state.counters["loading_frames"] = run.untilFarm();
    (throughLoading ? loading : build).push_back(millisSince(mark));
    mark = Clock::now();
    run.frame();
    firstFrame.push_back(millisSince(mark));
    mark = Clock::now();
    run.draw();
    firstDraw.push_back(millisSince(mark));
    total.push_back(millisSince(t));
    state.SetIterationTime(total.back() / 1000);
  }
  state.counters["total_median_ms"] = spreadOf(total).median;
  state.counters["total_max_ms"] = spreadOf(total).max;
  state.counters["engine_ms"] = spreadOf(engine).median;
  state.counters[throughLoading ? "loading_ms" : "build_ms"] =
      spreadOf(throughLoading ? loading : build).median;
  state.counters["first_frame_ms"] = spreadOf(firstFrame).median;
  state.counters["first_draw_ms"] = spreadOf(firstDraw).median;
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// Save and close as on quit, then start again on the same platform (as the driver's restart does)
// straight into the farm, through its first frame drawn. The renderer has drawn the farm before,
// as it has in a running program.
void BM_Restart(benchmark::State& state) {
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  run.draw();
  std::vector<double> close, start;
  for (auto _ : state) {
    auto t = Clock::now();
    run.close();
    close.push_back(millisSince(t));
    run.platform().fakeClock().advance(10);
    auto mark = Clock::now();
    run.start(kFarmScene);
    run.frame();
    run.draw();
    start.push_back(millisSince(mark));
    state.SetIterationTime(millisSince(t) / 1000);
  }
  state.counters["close_median_ms"] = spreadOf(close).median;
  state.counters["close_max_ms"] = spreadOf(close).max;
  state.counters["start_median_ms"] = spreadOf(start).median;
  state.counters["start_max_ms"] = spreadOf(start).max;
}
BENCHMARK(BM_Restart)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

// A plot planted half a second after the restored ones step alone in its own frame.
void plantOutOfStep(FarmRun& run, int ripePlot) {
  run.frames(30);
  run.send(ripePlot, "ThuHoach");
  if (run.plot(ripePlot)->checkTrong) throw std::runtime_error("the ripe plot was not harvested");
  run.send(ripePlot, "trongCay", plantableCrops(kLongGrowthSeconds).front());
}

// The end-of-frame save: the game's hooks (the profile save) and the settings commit, split by the
// growth steps the frame carried. Each growth step writes its plot's keys.
void BM_EndOfFrameSave(benchmark::State& state) {
  FarmCopy copy;
  FarmRun& run = copy.run();
  run.startSettled();
  plantOutOfStep(run, 0);
  GrowthSteps ticks(run, kPlots);
  std::vector<double> one, all, none, hooks;
  for (auto _ : state) {
    run.frame();
    double commit = run.lastCommitMillis(Clock::now());
    state.SetIterationTime((commit + run.lastHooksMillis()) / 1000);
    hooks.push_back(run.lastHooksMillis());
    int stepped = ticks.count();
    (stepped == 0 ? none : stepped == 1 ? one : all).push_back(commit);
  }
  setSpread(state, "commit_no_step", none, Shown::us);
  setSpread(state, "commit_1_step", one, Shown::us);
  setSpread(state, "commit_150_steps", all, Shown::us);
  state.counters["frames_1_step"] = double(one.size());
  state.counters["frames_150_steps"] = double(all.size());
  state.counters["profile_save_median_us"] = spreadOf(hooks).median * 1000;
}
BENCHMARK(BM_EndOfFrameSave)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(argc, argv);
}
