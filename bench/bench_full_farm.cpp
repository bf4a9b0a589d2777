// The game's frame on a saved farm with every kind of object (full_farm.h: plots, pens with their
// animals, orchards, factories with queues, decorations, small houses, the main house, the barn and
// the HUD) at 300 and 3 000 objects, the truck on its road, on the headless platform with its
// offscreen software renderer at 1280x720:
//  - BM_FullFarmLogic: Engine::frame without drawing, the quiet frames and the frame a second in
//    which every restored plot, pen, orchard and factory takes its step (the store's commit of
//    what they wrote included);
//  - BM_FullFarmLogicDrawn: the same quiet frames in a run that draws every frame (the drawing is
//    not timed), the logic a window's frame carries;
//  - BM_FullFarmDrawn: Engine::frame and Engine::draw, on the view the game opens on (arg 1 = 0)
//    and zoomed out over the objects (1).
// ./farm bench runs it pinned to two cores (taskset -c 0,1), as a phone gives the game. Every
// iteration is one frame, timed by hand; the counters give medians, 99th percentiles and the worst
// frame (_us in microseconds, _ms in milliseconds).
//
// `bench_full_farm --save-to DIR [OBJECTS]` writes the farm (3 000 objects unless told) into an
// empty DIR, made with the clock at the real time, for opening in the game (bench/window_idle.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "full_farm.h"
#include "game/orders/ControlXe.h"

namespace {

using namespace full_farm;

// A fresh copy of the save, opened a minute after it was closed, past its first two seconds, the
// truck sent on its road (a trip outlasts every run here).
class OpenFarm {
 public:
  explicit OpenFarm(int objects) : copy_(FullFarm::get(objects), 60), run_(copy_.run()) {
    run_.startSettled();
    game::ControlXe& truck = *game::ControlXe::instance;
    truck.batdauVanchuyen();
    truck.chatHang(10, 0, 1);
    run_.frames(2);
  }
  FarmRun& run() { return run_; }
  bool truckMoving() const {
    const game::ControlXe& truck = *game::ControlXe::instance;
    return truck.chohang || truck.chotien;
  }
  int nodes() {
    int n = 0;
    run_.scene().visit([&n](eng::Node&) { ++n; }, false);
    return n;
  }

 private:
  FarmCopy copy_;
  FarmRun& run_;
};

void BM_FullFarmLogic(benchmark::State& state) {
  int objects = int(state.range(0));
  OpenFarm farm(objects);
  FarmRun& run = farm.run();
  GrowthSteps steps(run, Mix(objects).plots);
  std::vector<double> quiet, second;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    (steps.count() > 0 ? second : quiet).push_back(ms);
  }
  setSpread(state, "quiet", quiet, Shown::us, true);
  setSpread(state, "second", second, Shown::ms, true);
  state.counters["objects"] = Mix(objects).total();
  state.counters["nodes"] = farm.nodes();
  state.counters["truck_moving"] = farm.truckMoving();
}
BENCHMARK(BM_FullFarmLogic)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The logic as a window runs it: every frame is drawn (untimed here), so what the last drawn frame
// left off the view rests, as it does in the game.
void BM_FullFarmLogicDrawn(benchmark::State& state) {
  int objects = int(state.range(0));
  OpenFarm farm(objects);
  FarmRun& run = farm.run();
  GrowthSteps steps(run, Mix(objects).plots);
  run.draw();
  std::vector<double> quiet;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    double ms = millisSince(t);
    state.SetIterationTime(ms / 1000);
    if (steps.count() == 0) quiet.push_back(ms);
    run.draw();
  }
  setSpread(state, "quiet", quiet, Shown::us, true);
  state.counters["objects"] = Mix(objects).total();
}
BENCHMARK(BM_FullFarmLogicDrawn)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The camera over the middle of the block of objects, zoomed out fully.
void viewTheObjects(FarmRun& run) {
  run.viewFromAbove(kFirstI + kStep * kAlong / 2, kFirstJ + kStep * kRows / 2);
}

void BM_FullFarmDrawn(benchmark::State& state) {
  int objects = int(state.range(0));
  OpenFarm farm(objects);
  FarmRun& run = farm.run();
  if (state.range(1) == 1) viewTheObjects(run);
  for (int i = 0; i < 3; ++i) {  // the software renderer's caches fill on a picture's second frame
    run.frame();
    run.draw();
  }
  std::vector<double> all = timedIterations(state, run, true);
  setSpread(state, "frame", all, Shown::ms, true);
  int over = 0;
  for (double ms : all) over += ms > 1000.0 / 60;
  state.counters["frames_over_16.7ms"] = over;
  state.counters["world_sprites"] = double(run.engine().renderer().lastWorldCount());
  state.counters["truck_moving"] = farm.truckMoving();
}
BENCHMARK(BM_FullFarmDrawn)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Iterations(240)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int saveTo(const char* folder, int objects) {
  double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  try {
    makeSave(folder, objects, now);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_full_farm: %s\n", e.what());
    return 1;
  }
  std::printf("a farm of %d objects saved in %s\n", Mix(objects).total(), folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--save-to") == 0) {
    eng::log::setMinLevel(eng::log::Level::Warn);
    return saveTo(argv[2], argc >= 4 ? std::atoi(argv[3]) : 3000);
  }
  runBenchmarks(argc, argv);
}
