// What pens and orchards cost: a saved farm with 100 pens (every livestock kind in turn; half of
// them eating, a quarter hungry, a quarter ready) and 100 orchards growing, against the same farm
// without them. Logic per frame (Engine::frame without drawing): the eating and growth ticks, which
// all fall in one frame a second, the animals' skeletons and the settings-store commit of what the
// ticks wrote. Every iteration is 600 frames timed one by one; the counters give medians and 99th
// percentiles and what the pens and orchards add (_us in microseconds).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "full_farm.h"

namespace {

using namespace full_farm;

constexpr int kPens = 100, kOrchards = 100;

// A returning player's farm, with or without the pens and orchards (side by side, the pens first);
// made once per program.
const PlayerSave& save(bool withProducers) {
  static const PlayerSave without({}), with([](FarmRun&run) {
    Writer writer(run);
    writer.pens(kPens);
    writer.orchards(kOrchards);
  });
  return withProducers ? with : without;
}

// Frames of the farm after its first seconds; `objects` counts the pens and orchards on it.
FrameTimes logicFrames(bool withProducers, int frames, int& objects) {
  FarmCopy copy(save(withProducers), 5);
  FarmRun& run = copy.run();
  run.startSettled();
  objects = 0;
  run.scene().visit(
      [&objects](eng::Node& node) {
        objects += node.getComponent<game::Placeable>() != nullptr && node.name().rfind("congtrinh", 0) != 0;
      },
      false);
  return timeFrames(run, frames);
}

void BM_PensAndOrchardsLogicFrame(benchmark::State& state) {
  bool with = state.range(0) == 1;
  FrameTimes all;
  int objects = 0;
  for (auto _ : state) {
    FrameTimes times = logicFrames(with, 600, objects);
    all.append(times);
    state.SetIterationTime(spreadOf(times.ms).median / 1000);
  }
  setSpread(state, "frame", all.ms, Shown::us);
  setSpread(state, "no_commit", all.withoutCommit, Shown::us);
  state.counters["pens_and_orchards"] = objects;
  if (!with) return;
  int none = 0;
  setAdded(state, all, logicFrames(false, 600, none));
}
BENCHMARK(BM_PensAndOrchardsLogicFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
