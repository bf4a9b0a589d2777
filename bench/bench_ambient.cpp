// What the ambient scenery costs: the farm's frame (logic and drawing) with a construction yard,
// vehicles, walking characters, fences, a forest, twitching flower groups and blinking markers,
// with their sorting and ambient components running, against the same frame with those
// components switched off, and the frame with the forest's trees against the same frame without
// them. The counters give the medians and their ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "farm_fixture.h"
#include "game/world/AmbientLife.h"
#include "game/world/FarmScene.h"

namespace {

using namespace farm_fixture;

eng::Node* piece(eng::Scene& scene, eng::Node* parent, const std::string& name, eng::Vec2 at,
                 const char* sprite) {
  eng::Node* n = scene.createNode(name, parent);
  n->setPosition({at.x, at.y, 0});
  if (sprite) n->addComponent<eng::SpriteRenderer>(sprite)->setSize({0.8f, 0.8f});
  return n;
}

// The scenery around the view's centre; returns the behaviours that bring it to life.
std::vector<eng::Behaviour*> buildScenery(eng::Scene& scene, eng::Vec2 c) {
  std::vector<eng::Behaviour*> life;
  eng::Node* yard = scene.createNode("Yard");
  for (int i = 0; i < 16; ++i)
    piece(scene, yard, std::to_string(i), {c.x - 6 + 0.4f * float(i), c.y + 3}, "emoji:🧱");
  life.push_back(yard->addComponent<game::SetOderXay>());
  for (int i = 0; i < 20; ++i) {
    eng::Node* car =
        piece(scene, nullptr, "car" + std::to_string(i), {c.x - 8 + 0.8f * float(i), c.y - 3}, "emoji:🚜");
    life.push_back(car->addComponent<game::setOderXe>());
  }
  for (int i = 0; i < 30; ++i) {
    eng::Node* walker =
        piece(scene, nullptr, "walker" + std::to_string(i), {c.x - 6 + 0.4f * float(i), c.y}, nullptr);
    piece(scene, walker, "body", {c.x - 6 + 0.4f * float(i), c.y}, "emoji:🧑‍🌾");
    piece(scene, walker, "hat", {c.x - 6 + 0.4f * float(i), c.y + 0.5f}, "emoji:👒");
    life.push_back(walker->addComponent<game::setOderChar>());
  }
  eng::Node* fence = scene.createNode("Fence");
  for (int i = 0; i < 40; ++i)
    piece(scene, fence, "post" + std::to_string(i), {c.x - 8 + 0.4f * float(i), c.y + 5}, "shape:fence");
  life.push_back(fence->addComponent<game::SetOderHangRao>());
  eng::Node* forest = scene.createNode("Forest");
  for (int i = 0; i < 60; ++i) {
    eng::Node* tree =
        piece(scene, forest, "tree" + std::to_string(i), {c.x - 9 + 0.3f * float(i), c.y + 6}, nullptr);
    piece(scene, tree, "top", {c.x - 9 + 0.3f * float(i), c.y + 6.6f}, "emoji:🌳");
    piece(scene, tree, "trunk", {c.x - 9 + 0.3f * float(i), c.y + 6}, "emoji:🪵");
  }
  life.push_back(forest->addComponent<game::SetOderRung>());
  for (int g = 0; g < 8; ++g) {
    eng::Node* group = scene.createNode("Flowers" + std::to_string(g));
    for (int i = 0; i < 5; ++i)
      piece(scene, group, std::to_string(i), {c.x - 5 + float(g) + 0.2f * float(i), c.y - 1},
            i % 2 ? "emoji:🌷" : "emoji:🐦");
    life.push_back(group->addComponent<game::RandomAnim>());
  }
  eng::Node* canvas = eng::makeCanvas(scene, "Markers", 5)->node();
  for (int i = 0; i < 5; ++i) {
    eng::Image* dot = eng::makeImage(canvas, "Dot" + std::to_string(i),
                                     eng::RectSpec::centered({40, 40}, {float(i) * 60, 0}), "shape:circle");
    life.push_back(dot->node()->addComponent<game::DotTwinkEffect>());
  }
  return life;
}

std::vector<double> frames(FarmRun& run, int n) {
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    auto t = Clock::now();
    run.frame();
    run.draw();
    ms.push_back(millisSince(t));
  }
  return ms;
}

void BM_AmbientFrame(benchmark::State& state) {
  TempFolder folder;
  FarmRun run(folder.path(), eng::FakeClock().utcNow());
  run.start(kLoadingScene);
  run.untilFarm();
  run.frames(60);
  eng::Vec3 view = run.engine().mainCamera()->node()->position();
  std::vector<eng::Behaviour*> life = buildScenery(run.scene(), {view.x, view.y});
  run.frames(180);  // past the delayed sorting passes
  std::vector<double> on, off;
  for (auto _ : state) {
    // Short turns each way, so that the machine's load weighs on both alike.
    for (int turn = 0; turn < 30; ++turn) {
      for (eng::Behaviour* b : life) b->setEnabled(true);
      std::vector<double> a = frames(run, 10);
      for (eng::Behaviour* b : life) b->setEnabled(false);
      std::vector<double> b = frames(run, 10);
      on.insert(on.end(), a.begin(), a.end());
      off.insert(off.end(), b.begin(), b.end());
    }
    state.SetIterationTime(spreadOf(on).median / 1000);
  }
  state.counters["on_median_ms"] = spreadOf(on).median;
  state.counters["off_median_ms"] = spreadOf(off).median;
  state.counters["ratio"] = spreadOf(on).median / spreadOf(off).median;
}
BENCHMARK(BM_AmbientFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the forest's trees cost, each a sprite of its own sorted among the farm's: the farm's frame
// with the forest against the same frame without it, at the opening view (the forest's edge in sight:
// drawing the trees in view included) and over the middle of the farm (no tree in sight: what the
// 1 500 off-screen trees cost the frame).
void BM_ForestFrame(benchmark::State& state) {
  TempFolder folder;
  FarmRun run(folder.path(), eng::FakeClock().utcNow());
  run.start(kLoadingScene);
  run.untilFarm();
  run.frames(120);
  eng::Node* forest = run.scene().find(game::kForestName);
  if (!forest) {
    state.SkipWithError("the farm has no forest");
    return;
  }
  eng::Node* camera = run.engine().mainCamera()->node();
  const eng::Vec3 opening = camera->position();
  const eng::Vec3 middle{0, 30, opening.z};  // grid cell (30, 30)
  std::vector<double> with[2], without[2];
  double drawn[2][2] = {};
  for (auto _ : state) {
    for (int view = 0; view < 2; ++view) {
      camera->setPosition(view == 0 ? opening : middle);
      // Short turns each way, so that the machine's load weighs on both alike.
      for (int turn = 0; turn < 20; ++turn) {
        forest->setActive(true);
        std::vector<double> a = frames(run, 10);
        drawn[view][0] = double(run.engine().renderer().lastWorldCount());
        forest->setActive(false);
        std::vector<double> b = frames(run, 10);
        drawn[view][1] = double(run.engine().renderer().lastWorldCount());
        with[view].insert(with[view].end(), a.begin(), a.end());
        without[view].insert(without[view].end(), b.begin(), b.end());
      }
    }
    state.SetIterationTime(spreadOf(with[0]).median / 1000);
  }
  forest->setActive(true);
  state.counters["trees"] = double(forest->childCount());
  const char* names[2] = {"opening", "middle"};
  for (int view = 0; view < 2; ++view) {
    std::string n = names[view];
    state.counters[n + "_with_ms"] = spreadOf(with[view]).median;
    state.counters[n + "_without_ms"] = spreadOf(without[view]).median;
    state.counters[n + "_ratio"] = spreadOf(with[view]).median / spreadOf(without[view]).median;
    state.counters[n + "_trees_drawn"] = drawn[view][0] - drawn[view][1];
  }
}
BENCHMARK(BM_ForestFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
