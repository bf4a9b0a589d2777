// What pens and orchards cost: a saved farm with 100 pens (every livestock kind in turn; half of
// them eating, a quarter hungry, a quarter ready) and 100 orchards growing, against the same farm
// without them. Logic per frame (Engine::frame without drawing): the eating and growth ticks, which
// all fall in one frame a second, the animals' skeletons and the settings-store commit of what the
// ticks wrote. Every iteration is 600 frames timed one by one; the counters give medians and 99th
// percentiles and what the pens and orchards add (_us in microseconds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "farm_fixture.h"
#include "game/core/ElapsedTime.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/orchards/DataCayLauNam.h"

namespace {

using namespace farm_fixture;

constexpr int kPens = 100, kOrchards = 100;
constexpr int kAlongI = 13, kFirstI = 17, kFirstJ = 0, kStep = 3;  // 3 x 3 cells each, side by side
constexpr int kLongSeconds = 36000;                                // meals and growth go on through every run

eng::Vec3 cornerOf(int n) {
  const game::Manager& grid = *game::Manager::instance;
  eng::Vec2 local = grid.NodeToLocalPos(kFirstI + kStep * (n % kAlongI), kFirstJ + kStep * (n / kAlongI));
  return grid.node()->localToWorld({local.x, local.y, 0});
}

void place(eng::Prefs& prefs, const std::string& name, int n) {
  eng::Vec3 corner = cornerOf(n);
  prefs.setFloat("x" + name, corner.x);
  prefs.setFloat("y" + name, corner.y);
  for (const char* keyword : {"quay", "lv", "lvupgrade"}) prefs.setInt(keyword + name, 1);
}

// The keys confirmed pens and orchards leave behind, meals and growth under way.
void saveProducers(FarmRun& run) {
  eng::Prefs& prefs = run.prefs();
  int kinds = game::DataVatNuoi::mmmGet()->rowCount(), gardens = game::DataCayLauNam::mmmGet()->rowCount();
  std::vector<int> pensOf(size_t(kinds), 0), orchardsOf(size_t(gardens), 0);
  for (int n = 0; n < kPens; ++n) {
    int kind = n % kinds;
    std::string name = "chuong" + std::to_string(kind) + std::to_string(pensOf[size_t(kind)]++);
    place(prefs, name, n);
    const char* state = n % 2 == 0 ? "an" : (n % 4 == 1 ? "doi" : "thuhoach");
    prefs.setString("trangthai" + name, state);
    if (n % 2 == 0) {
      prefs.setInt("timevatnuoi" + name, kLongSeconds);
      game::ElapsedTime::saveTimerStamp(prefs, "timevatnuoithoat" + name, run.engine().clock());
    }
  }
  for (int n = 0; n < kOrchards; ++n) {
    int kind = n % gardens;
    std::string name = "caylaunam" + std::to_string(kind) + std::to_string(orchardsOf[size_t(kind)]++);
    place(prefs, name, kPens + n);
    prefs.setInt("dungphanbon" + name, 0);
    prefs.setInt("timevuon" + name, kLongSeconds);
    game::ElapsedTime::saveTimerStamp(prefs, "timethoat" + name, run.engine().clock());
  }
  for (int k = 0; k < kinds; ++k) prefs.setInt("slchuong" + std::to_string(k), pensOf[size_t(k)]);
  for (int k = 0; k < gardens; ++k) prefs.setInt("slcaylaunam" + std::to_string(k), orchardsOf[size_t(k)]);
}

class ProducerSave {
 public:
  explicit ProducerSave(bool withProducers) {
    FarmRun run(folder_.path(), eng::FakeClock().utcNow());
    run.start(kLoadingScene);
    run.untilFarm();
    run.frame();
    game::GameData::mPlayer()->mmmItemSet(game::Items::Level, kLevel);
    if (withProducers) saveProducers(run);
    run.frame();
    run.close();
    closedAt_ = run.platform().fakeClock().utcNow();
  }
  const std::string& path() const { return folder_.path(); }
  double closedAt() const { return closedAt_; }

 private:
  TempFolder folder_;
  double closedAt_ = 0;
};

const ProducerSave& save(bool withProducers) {
  static const ProducerSave without(false), with(true);
  return withProducers ? with : without;
}

void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
  Spread s = spreadOf(ms);
  state.counters[name + "_median_us"] = s.median * 1000;
  state.counters[name + "_p99_us"] = s.p99 * 1000;
}

// Frames of the farm after its first seconds, with and without the settings-store commit.
std::vector<double> logicFrames(bool withProducers, int frames, std::vector<double>& withoutCommit,
                                int& objects) {
  TempFolder copy;
  std::filesystem::copy(save(withProducers).path(), copy.path(), std::filesystem::copy_options::recursive);
  FarmRun run(copy.path(), save(withProducers).closedAt() + 5);
  run.start(kFarmScene);
  run.frames(120);
  objects = 0;
  run.scene().visit(
      [&objects](eng::Node& node) {
        objects += node.getComponent<game::Placeable>() != nullptr && node.name().rfind("congtrinh", 0) != 0;
      },
      false);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    auto t = Clock::now();
    run.frame();
    auto end = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - t).count());
    withoutCommit.push_back(ms.back() - run.lastCommitMillis(end));
  }
  return ms;
}

void BM_PensAndOrchardsLogicFrame(benchmark::State& state) {
  bool with = state.range(0) == 1;
  std::vector<double> all, logic;
  int objects = 0;
  for (auto _ : state) {
    std::vector<double> ms = logicFrames(with, 600, logic, objects);
    all.insert(all.end(), ms.begin(), ms.end());
    state.SetIterationTime(spreadOf(ms).median / 1000);
  }
  setSpread(state, "frame", all);
  setSpread(state, "no_commit", logic);
  state.counters["pens_and_orchards"] = objects;
  if (!with) return;
  std::vector<double> bareLogic;
  int none = 0;
  std::vector<double> bare = logicFrames(false, 600, bareLogic, none);
  state.counters["added_median_us"] = (spreadOf(all).median - spreadOf(bare).median) * 1000;
  state.counters["added_p99_us"] = (spreadOf(all).p99 - spreadOf(bare).p99) * 1000;
  state.counters["added_no_commit_median_us"] = (spreadOf(logic).median - spreadOf(bareLogic).median) * 1000;
  state.counters["added_no_commit_p99_us"] = (spreadOf(logic).p99 - spreadOf(bareLogic).p99) * 1000;
}
BENCHMARK(BM_PensAndOrchardsLogicFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
