// The growth tick and the harvest on farms of 300 and 3 000 crop plots, half growing and half ripe
// (the beds of farm_fixture.h, stacked several deep once the block is full), on the headless
// platform, logic only (Engine::frame, no drawing), every frame timed by hand.
//  - BM_GrowthSecond: the restored growing plots all step in the same frame, once a second. The
//    counters give that frame (the growth steps and the end-of-frame commit of their keys), the
//    commit alone, and the frame after it, run 1/60 s after the step frame began as a paced game
//    would run it (a commit handed to the store's writer may still be busy then).
//  - BM_HarvestOneAFrame: the player harvests one ripe plot a frame (by name, as a tap's message
//    reaches it), 150 frames 1/60 s apart, on three fresh copies; the step frames of the growing
//    half fall among them, and the counters give the worst frame with and without growth steps.
// Figures: _ms in milliseconds, medians, 99th percentiles and the worst frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "farm_fixture.h"

namespace {

using namespace farm_fixture;

constexpr int kBedsInBlock = 300;  // 20 x 15 beds beside the barn; further plots stand on them
constexpr int kHarvests = 150;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);  // frames at 60 a second

// A saved farm of `plots` crop plots, the first half ripe and the second half growing, made once
// per size per program.
struct GrowthFarm : PlotsSave {
  explicit GrowthFarm(int plots)
      : PlotsSave(plots, {.bedsInBlock = kBedsInBlock,
                          .usd = 100000000,
                          .roomyBarn = true,
                          .ripe = [plots](int n) { return n < plots / 2; }}),
        plots_(plots) {}
  static const GrowthFarm& get(int plots) { return savePerSize<GrowthFarm>(plots); }
  int plots() const { return plots_; }

 private:
  int plots_;
};

// A run over a fresh copy of a GrowthFarm, opened a minute after it was closed, past its first
// two seconds (the restored farm's notices and camera moves).
class GrowthRun {
 public:
  explicit GrowthRun(const GrowthFarm& farm) : copy_(farm, 60) { copy_.run().startSettled(); }
  FarmRun& run() { return copy_.run(); }

 private:
  FarmCopy copy_;
};

void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
  Spread s = spreadOf(ms);
  state.counters[name + "_median_ms"] = s.median;
  state.counters[name + "_p99_ms"] = s.p99;
  state.counters[name + "_max_ms"] = s.max;
}

// Arg: plots on the farm (half of them growing). One iteration is one second of game time.
void BM_GrowthSecond(benchmark::State& state) {
  GrowthRun growth(GrowthFarm::get(int(state.range(0))));
  FarmRun& run = growth.run();
  GrowthSteps steps(run, int(state.range(0)));
  std::vector<double> stepFrame, commit, after, quiet;
  for (auto _ : state) {
    double second = 0;
    for (int f = 0; f < 60; ++f) {
      auto t = Clock::now();
      run.frame();
      double ms = millisSince(t);
      second += ms;
      if (steps.count() == 0) {
        quiet.push_back(ms);
        continue;
      }
      stepFrame.push_back(ms);
      commit.push_back(run.lastCommitMillis(Clock::now()));
      std::this_thread::sleep_until(t + kFramePeriod);
      auto next = Clock::now();
      run.frame();
      after.push_back(millisSince(next));
      second += after.back();
      ++f;
    }
    state.SetIterationTime(second / 1000);
  }
  if (stepFrame.empty()) throw std::runtime_error("no growth step was seen");
  setSpread(state, "step_frame", stepFrame);
  setSpread(state, "step_commit", commit);
  setSpread(state, "frame_after", after);
  state.counters["quiet_median_ms"] = spreadOf(quiet).median;
  state.counters["growing"] = steps.growing();
}
BENCHMARK(BM_GrowthSecond)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Arg: plots on the farm. Harvests plots 0..149, one a frame, each frame timed with its harvest.
void BM_HarvestOneAFrame(benchmark::State& state) {
  const GrowthFarm& farm = GrowthFarm::get(int(state.range(0)));
  std::vector<double> frames, withSteps, withoutSteps;
  for (auto _ : state) {
    GrowthRun growth(farm);
    FarmRun& run = growth.run();
    GrowthSteps steps(run, farm.plots());
    double total = 0;
    for (int n = 0; n < kHarvests; ++n) {
      auto t = Clock::now();
      run.send(n, "ThuHoach");
      run.frame();
      double ms = millisSince(t);
      total += ms;
      frames.push_back(ms);
      (steps.count() > 0 ? withSteps : withoutSteps).push_back(ms);
      if (run.plot(n)->checkTrong)
        throw std::runtime_error("plot " + std::to_string(n) + " was not harvested");
      std::this_thread::sleep_until(t + kFramePeriod);  // a frame's time apart, as a paced game runs them
    }
    state.SetIterationTime(total / 1000);
  }
  setSpread(state, "frame", frames);
  state.counters["frame_no_step_max_ms"] = spreadOf(withoutSteps).max;
  state.counters["frame_with_steps_max_ms"] = spreadOf(withSteps).max;
  state.counters["step_frames"] = double(withSteps.size());
}
BENCHMARK(BM_HarvestOneAFrame)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(argc, argv);
}
