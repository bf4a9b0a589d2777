// The missions: what one report costs the mission dialog with every mission of the table listed,
// and what a farm start pays to list them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "farm_fixture.h"
#include "game/core/FarmReports.h"
#include "game/missions/DataMission.h"
#include "game/missions/DialogMission.h"
#include "game/missions/ItemNhiemVu.h"

namespace {

using namespace farm_fixture;

constexpr int kTopLevel = 30;  // every mission of the table is listed

// A returning player's farm at level 30: the second start lists every mission.
class AllMissionsFarm {
 public:
  AllMissionsFarm() : run_(folder_.path(), 1798761600.0) {
    run_.start(kLoadingScene);
    run_.untilFarm();
    game::GameData::mPlayer()->mmmItemSet(game::Items::Level, kTopLevel);
    run_.frames(2);
    run_.close();
    run_.start(kLoadingScene);
    run_.untilFarm();
    run_.frames(2);
  }
  FarmRun& run() { return run_; }

 private:
  TempFolder folder_;
  FarmRun run_;
};

// Harvests and builds go through the hub by name to the dialog, which walks its list of that kind.
void BM_MissionReport(benchmark::State& state) {
  AllMissionsFarm farm;
  eng::Scene& scene = farm.run().scene();
  for (auto _ : state) {
    if (state.range(0) == 0)
      game::report::harvested(scene, 0, game::report::kNongSan, 1);
    else
      game::report::built(scene, 0, game::report::kCongTrinh);
    benchmark::ClobberMemory();
  }
  state.counters["listed"] = double(game::DataMission::mmmGet()->rowCount());
  state.SetLabel(state.range(0) == 0 ? "harvest" : "build");
}
BENCHMARK(BM_MissionReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The entries of every unlocked mission, built again when the farm starts.
void BM_ListMissionsAtStart(benchmark::State& state) {
  AllMissionsFarm farm;
  game::DialogMission& dialog = *game::DialogMission::instance;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto* kind : {&dialog.listnvXaydung, &dialog.listnvthuhoach, &dialog.listnvnangcap,
                             &dialog.listnvsanxuat, &dialog.listnvmodat})
      for (auto* item : std::vector(*kind)) item->node()->destroy();
    farm.run().frames(1);
    state.ResumeTiming();
    dialog.sinhNhiemVuDauGame();
  }
}
BENCHMARK(BM_ListMissionsAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
