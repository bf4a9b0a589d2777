// The order board and the truck: what a stock change costs the board when all eight slots are open
// and the barn is full, and what a frame pays for the truck driving its road.
#include <benchmark/benchmark.h>

#include <vector>

#include "farm_fixture.h"
#include "game/core/Catalogues.h"
#include "game/orders/ControlXe.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/DonHang.h"
#include "game/storage/Inventory.h"

namespace {

using namespace farm_fixture;

constexpr int kBoardLevel = 12;  // all eight slots open, and the boats re-check too
constexpr int kUnitsOfEach = 99;

// A returning player's farm at level 12 with every good of every table in the barn.
class FullBarnFarm {
 public:
  FullBarnFarm() : run_(folder_.path(), 1798761600.0) {
    run_.start(kLoadingScene);
    run_.untilFarm();
    run_.close();
    run_.start(kLoadingScene);
    run_.untilFarm();
    game::PlayerInfo& player = *game::GameData::mPlayer();
    player.mmmItemSet(game::Items::HuongDan, 0);
    player.mmmItemSet(game::Items::Level, kBoardLevel);
    const game::CatalogueKind tables[] = {game::CatalogueKind::NongSan, game::CatalogueKind::CayLauNam,
                                          game::CatalogueKind::VatNuoi, game::CatalogueKind::SanPhamNhaMay};
    for (int kind = 0; kind < 4; ++kind)
      for (int id = 0; id < game::Catalogues::mmmRowCount(tables[kind]); ++id)
        game::Inventory::storeGoods(run_.prefs(), game::Loai(kind), id, kUnitsOfEach);
    run_.prefs().setInt("succhuamax", run_.prefs().getInt("succhua"));
    board().CheckDonHang();
    run_.frames(120);
  }
  FarmRun& run() { return run_; }
  game::DialogDonHang& board() { return *game::DialogDonHang::instance; }

 private:
  TempFolder folder_;
  FarmRun run_;
};

void BM_CheckDonHang(benchmark::State& state) {
  FullBarnFarm farm;
  game::DialogDonHang& board = farm.board();
  int complete = 0;
  for (auto _ : state) {
    board.CheckDonHang();
    benchmark::ClobberMemory();
  }
  for (game::DonHang* slot : board.dsDH) complete += slot->hoanThanh;
  state.counters["slots"] = double(board.dsDH.size());
  state.counters["complete"] = complete;
}
BENCHMARK(BM_CheckDonHang)->Unit(benchmark::kMicrosecond);

// Engine::frame without drawing, the truck parked (0) or on its road (1). A trip lasts longer than
// the frames measured, so every measured frame of run 1 moves the truck.
void BM_FrameWithTruck(benchmark::State& state) {
  FullBarnFarm farm;
  FarmRun& run = farm.run();
  game::ControlXe& truck = *game::ControlXe::instance;
  if (state.range(0) == 1) {
    truck.batdauVanchuyen();
    truck.chatHang(10, 0, 1);
  }
  Spread spread = spreadOf(timedIterations(state, run, false));
  state.counters["median_us"] = spread.median * 1000;
  state.counters["p99_us"] = spread.p99 * 1000;
  state.counters["moving"] = truck.chohang || truck.chotien;
}
BENCHMARK(BM_FrameWithTruck)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
