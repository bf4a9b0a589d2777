// Scene costs per frame: many waiting routines, name lookups in a large scene, stopping the tweens
// of one node among many.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace {

class Waiter : public eng::Behaviour {
 public:
  eng::Routine everySecond() {
    for (;;) co_await eng::wait(1.0f);
  }
};

eng::Time step(eng::Time t) {
  t.deltaTime = t.unscaledDeltaTime = 1.f / 60;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  ++t.frameCount;
  return t;
}

void FrameWithWaitingRoutines(benchmark::State& state) {
  eng::Scene scene;
  for (int i = 0; i < state.range(0); ++i) {
    auto* w = scene.createNode("w" + std::to_string(i))->addComponent<Waiter>();
    w->startRoutine(w->everySecond());
  }
  eng::Time t;
  for (auto _ : state) {
    t = step(t);
    scene.frame(t);
  }
  state.counters["routines"] = double(scene.routines().count());
}
BENCHMARK(FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FindByNameAmongNodes(benchmark::State& state) {
  eng::Scene scene;
  int n = int(state.range(0));
  // A farm-like shape: objects with a few children each.
  for (int i = 0; i < n / 5; ++i) {
    eng::Node* obj = scene.createNode("congtrinh" + std::to_string(i));
    for (int c = 0; c < 4; ++c) obj->createChild(std::to_string(c));
  }
  std::string last = "congtrinh" + std::to_string(n / 5 - 1);
  for (auto _ : state) benchmark::DoNotOptimize(scene.find(last));
}
BENCHMARK(FindByNameAmongNodes)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A node that has a tween is destroyed among many live tweens (the scene stops its tweens): the
// cost should not grow with the number of tweens.
void StopTweensOfANodeAmongLiveTweens(benchmark::State& state) {
  eng::Scene scene;
  for (int i = 0; i < state.range(0); ++i)
    scene.tweens().tweenFloat(scene.createNode("t" + std::to_string(i)), 0, 1, 1, [](float) {},
                              {.loops = -1});
  eng::Node* node = scene.createNode("planted");
  for (auto _ : state) {
    scene.tweens().tweenFloat(node, 0, 1, 1, [](float) {});
    scene.tweens().stopAll(node);
  }
  state.counters["tweens"] = double(scene.tweens().count());
}
BENCHMARK(StopTweensOfANodeAmongLiveTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
