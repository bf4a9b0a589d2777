// What factories cost: a saved farm with 50 factories (every factory kind in turn), each with a full
// queue of three items and finished goods on its tray, against the same farm without them. Logic
// per frame (Engine::frame without drawing), and the restore at start (the scene built and its
// first frame, in which every object restores itself). Every iteration is one frame or one start,
// timed by hand; the counters give medians and 99th percentiles, and the difference the factories
// make (_ms in milliseconds, _us in microseconds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "farm_fixture.h"
#include "game/core/ElapsedTime.h"

namespace {

using namespace farm_fixture;

constexpr int kFactories = 50;
constexpr int kAlongI = 10, kFirstI = 17, kFirstJ = 0, kStep = 3;
constexpr int kQueued = 3, kOnTray = 2;
constexpr int kHeadSeconds = 36000;  // the heads keep working through every run

std::string factoryName(int n, int row) {
  return "congtrinh" + std::to_string(row) + std::to_string(n / 6);
}

int rowOf(int n) {
  return game::DataCongTrinh::kFirstFactory + n % 6;
}

// The keys a confirmed factory with a full queue and a tray leaves behind.
void saveFactories(FarmRun& run) {
  eng::Prefs& prefs = run.prefs();
  const game::Manager& grid = *game::Manager::instance;
  const game::DataCongTrinh& buildings = *game::DataCongTrinh::mmmGet();
  for (int n = 0; n < kFactories; ++n) {
    int row = rowOf(n);
    std::string name = factoryName(n, row);
    eng::Vec2 local = grid.NodeToLocalPos(kFirstI + kStep * (n % kAlongI), kFirstJ + kStep * (n / kAlongI));
    eng::Vec3 corner = grid.node()->localToWorld({local.x, local.y, 0});
    prefs.setFloat("x" + name, corner.x);
    prefs.setFloat("y" + name, corner.y);
    for (const char* keyword : {"quay", "lv", "lvupgrade"}) prefs.setInt(keyword + name, 1);
    prefs.setInt("slosanxuat" + name, kQueued);
    prefs.setInt("dangsanxuat" + name, kQueued);
    int recipes = int(buildings.data[size_t(row)].vp.size());
    for (int k = 1; k <= kQueued; ++k) {
      prefs.setInt("idtrongnhamay" + std::to_string(k) + name, (k - 1) % recipes);
      prefs.setInt("time" + std::to_string(k) + name,
                   buildings.data[size_t(row)].vp[size_t((k - 1) % recipes)].timesanxuat);
    }
    prefs.setInt("time1" + name, kHeadSeconds);
    game::ElapsedTime::saveTimerStamp(prefs, "timethoat" + name, run.engine().clock());
    prefs.setInt("hoanthanh" + name, kOnTray);
    for (int i = 1; i <= kOnTray; ++i) {
      prefs.setInt("idhoanthanh" + std::to_string(i) + name, buildings.data[size_t(row)].vp[0].idvatpham);
      prefs.setInt("soluonghoanthanh" + std::to_string(i) + name, 1);
    }
  }
  for (int row = game::DataCongTrinh::kFirstFactory; row <= game::DataCongTrinh::kLastFactory; ++row)
    prefs.setInt("slcongtrinh" + std::to_string(row), (kFactories + 5) / 6);
}

// A returning player's farm, with or without the factories.
class FactorySave {
 public:
  explicit FactorySave(bool withFactories) {
    FarmRun run(folder_.path(), eng::FakeClock().utcNow());
    run.start(kLoadingScene);
    run.untilFarm();
    run.frame();
    game::GameData::mPlayer()->mmmItemSet(game::Items::Level, kLevel);
    if (withFactories) saveFactories(run);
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

const FactorySave& save(bool withFactories) {
  static const FactorySave without(false), with(true);
  return withFactories ? with : without;
}

void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms, bool micros) {
  Spread s = spreadOf(ms);
  double scale = micros ? 1000 : 1;
  std::string unit = micros ? "_us" : "_ms";
  state.counters[name + "_median" + unit] = s.median * scale;
  state.counters[name + "_p99" + unit] = s.p99 * scale;
}

// Frames of the farm after its first seconds; Arg(1) with the factories, Arg(0) without. Also the
// same frames less their settings-store commit, which writes what the ticks stored.
std::vector<double> logicFrames(bool withFactories, int frames,
                                std::vector<double>* withoutCommit = nullptr) {
  TempFolder copy;
  std::filesystem::copy(save(withFactories).path(), copy.path(), std::filesystem::copy_options::recursive);
  FarmRun run(copy.path(), save(withFactories).closedAt() + 5);
  run.start(kFarmScene);
  run.frames(120);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    auto t = Clock::now();
    run.frame();
    auto end = Clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - t).count());
    if (withoutCommit) withoutCommit->push_back(ms.back() - run.lastCommitMillis(end));
  }
  return ms;
}

void BM_FactoryLogicFrame(benchmark::State& state) {
  std::vector<double> all, logic;
  for (auto _ : state) {
    std::vector<double> ms = logicFrames(state.range(0) == 1, 600, &logic);
    all.insert(all.end(), ms.begin(), ms.end());
    state.SetIterationTime(spreadOf(ms).median / 1000);
  }
  setSpread(state, "frame", all, true);
  setSpread(state, "no_commit", logic, true);
  if (state.range(0) == 1) {
    std::vector<double> bareLogic;
    std::vector<double> bare = logicFrames(false, 600, &bareLogic);
    state.counters["added_median_us"] = (spreadOf(all).median - spreadOf(bare).median) * 1000;
    state.counters["added_p99_us"] = (spreadOf(all).p99 - spreadOf(bare).p99) * 1000;
    state.counters["added_no_commit_p99_us"] = (spreadOf(logic).p99 - spreadOf(bareLogic).p99) * 1000;
  }
}
BENCHMARK(BM_FactoryLogicFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Building the farm scene and its first frame, in which every saved object restores itself.
double restoreMillis(bool withFactories) {
  TempFolder copy;
  std::filesystem::copy(save(withFactories).path(), copy.path(), std::filesystem::copy_options::recursive);
  FarmRun run(copy.path(), save(withFactories).closedAt() + 600);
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
