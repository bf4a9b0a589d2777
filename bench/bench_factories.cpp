// What factories cost: a saved farm with 50 factories (every factory kind in turn), each with a full
// queue of three items and finished goods on its tray, against the same farm without them. Logic
// per frame (Engine::frame without drawing), and the restore at start (the scene built and its
// first frame, in which every object restores itself). Every iteration is one frame or one start,
// timed by hand; the counters give medians and 99th percentiles, and the difference the factories
// make (_ms in milliseconds, _us in microseconds).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "full_farm.h"

namespace {

using namespace full_farm;

constexpr int kFactories = 50;
constexpr int kAlongI = 10;  // places of 3 x 3 cells a row

// A returning player's farm, with or without the factories; made once per program.
const PlayerSave& save(bool withFactories) {
  static const PlayerSave without({}), with([](FarmRun&run) { Writer(run, kAlongI).factories(kFactories); });
  return withFactories ? with : without;
}

// Frames of the farm after its first seconds, with the factories or without.
FrameTimes logicFrames(bool withFactories, int frames) {
  FarmCopy copy(save(withFactories), 5);
  copy.run().startSettled();
  return timeFrames(copy.run(), frames);
}

// Arg(1) with the factories, Arg(0) without. Also the same frames less their settings-store commit,
// which writes what the ticks stored.
void BM_FactoryLogicFrame(benchmark::State& state) {
  FrameTimes all;
  for (auto _ : state) {
    FrameTimes times = logicFrames(state.range(0) == 1, 600);
    all.append(times);
    state.SetIterationTime(spreadOf(times.ms).median / 1000);
  }
  setSpread(state, "frame", all.ms, Shown::us);
  setSpread(state, "no_commit", all.withoutCommit, Shown::us);
  if (state.range(0) == 1) setAdded(state, all, logicFrames(false, 600));
}
BENCHMARK(BM_FactoryLogicFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Building the farm scene and its first frame, in which every saved object restores itself.
double restoreMillis(bool withFactories) {
  FarmCopy copy(save(withFactories), 600);
  FarmRun& run = copy.run();
  run.open();
  auto t = Clock::now();
  run.scene().loadNow(kFarmScene);
  run.frame();
  return millisSince(t);
}

void BM_FactoryRestore(benchmark::State& state) {
  std::vector<double> with, without;
  for (auto _ : state) {
    with.push_back(restoreMillis(true));
    without.push_back(restoreMillis(false));
    state.SetIterationTime(with.back() / 1000);
  }
  state.counters["with_median_ms"] = spreadOf(with).median;
  state.counters["without_median_ms"] = spreadOf(without).median;
  state.counters["added_median_ms"] = spreadOf(with).median - spreadOf(without).median;
}
BENCHMARK(BM_FactoryRestore)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
