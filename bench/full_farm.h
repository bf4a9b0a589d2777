// A saved farm with every kind of object, for the full-farm benchmark and the window's idle figure:
// in every ten objects four crop plots (half ripe, half growing), a pen with its animals (eating,
// hungry or ready in turn), an orchard growing, a factory with a full queue and goods on its tray,
// two decorations and a small house, beside the main house, the barn and the HUD of any farm. The
// objects stand in rows of 13 places of 3 x 3 cells beside the barn: the first 208 fill the block
// the grid has room for, and further rows run on past the grid's edge, as a farm larger than the
// grid would lie (the view shows part of it, as a player sees a big farm). Made as a saved game is
// restored: the placement and state keys are written as the game leaves them, the game is started
// on them, the crops are planted through the game's own operations and the game is closed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "farm_fixture.h"
#include "game/build/DataTrangTri.h"
#include "game/core/ElapsedTime.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/orchards/DataCayLauNam.h"

namespace full_farm {

using namespace farm_fixture;

constexpr int kAlong = 13, kRows = 16, kFirstI = 17, kFirstJ = 0, kStep = 3;  // kRows: those on the grid
constexpr int kLongSeconds = 36000;  // growth, meals and production go on through every run
constexpr int kQueued = 3, kOnTray = 2;

// How many objects of each kind a farm of `objects` holds.
struct Mix {
  int plots = 0, pens = 0, orchards = 0, factories = 0, decorations = 0, houses = 0;
  explicit Mix(int objects) {
    plots = objects * 4 / 10;
    pens = objects / 10;
    orchards = objects / 10;
    factories = objects / 10;
    decorations = objects * 2 / 10;
    houses = objects - plots - pens - orchards - factories - decorations;
  }
  int total() const { return plots + pens + orchards + factories + decorations + houses; }
};

// Writes the keys of objects in the block, one place after another, `along` places a row.
class Writer {
 public:
  explicit Writer(FarmRun& run, int along = kAlong) : run_(run), prefs_(run.prefs()), along_(along) {}

  void write(const Mix& mix) {
    for (int n = 0; n < mix.plots; ++n) place(plotName(n));
    counter("slcongtrinh" + std::to_string(game::DataCongTrinh::kOdat), mix.plots);
    for (int n = 0; n < mix.houses; ++n)
      place("congtrinh" + std::to_string(game::DataCongTrinh::kSmallHouse) + std::to_string(n));
    counter("slcongtrinh" + std::to_string(game::DataCongTrinh::kSmallHouse), mix.houses);
    pens(mix.pens);
    orchards(mix.orchards);
    factories(mix.factories);
    decorations(mix.decorations);
  }

  // Pens of every kind in turn, eating, hungry or ready.
  void pens(int count) {
    int kinds = game::DataVatNuoi::mmmGet()->rowCount();
    std::map<int, int> of;
    for (int n = 0; n < count; ++n) {
      int kind = n % kinds;
      std::string name = "chuong" + std::to_string(kind) + std::to_string(of[kind]++);
      place(name);
      const char* state = n % 2 == 0 ? "an" : (n % 4 == 1 ? "doi" : "thuhoach");
      prefs_.setString("trangthai" + name, state);
      if (n % 2 == 0) {
        prefs_.setInt("timevatnuoi" + name, kLongSeconds);
        stamp("timevatnuoithoat" + name);
      }
    }
    for (auto [kind, n] : of) counter("slchuong" + std::to_string(kind), n);
  }

  // Orchards of every kind in turn, growing.
  void orchards(int count) {
    int kinds = game::DataCayLauNam::mmmGet()->rowCount();
    std::map<int, int> of;
    for (int n = 0; n < count; ++n) {
      int kind = n % kinds;
      std::string name = "caylaunam" + std::to_string(kind) + std::to_string(of[kind]++);
      place(name);
      prefs_.setInt("dungphanbon" + name, 0);
      prefs_.setInt("timevuon" + name, kLongSeconds);
      stamp("timethoat" + name);
    }
    for (auto [kind, n] : of) counter("slcaylaunam" + std::to_string(kind), n);
  }

  // Factories of every kind in turn, each with a full queue at work and goods on its tray.
  void factories(int count) {
    const game::DataCongTrinh& buildings = *game::DataCongTrinh::mmmGet();
    std::map<int, int> of;
    for (int n = 0; n < count; ++n) {
      int row = game::DataCongTrinh::kFirstFactory +
                n % (game::DataCongTrinh::kLastFactory - game::DataCongTrinh::kFirstFactory + 1);
      std::string name = "congtrinh" + std::to_string(row) + std::to_string(of[row]++);
      place(name);
      const auto& recipes = buildings.data[size_t(row)].vp;
      int kinds = int(recipes.size());
      prefs_.setInt("slosanxuat" + name, kQueued);
      prefs_.setInt("dangsanxuat" + name, kQueued);
      for (int k = 1; k <= kQueued; ++k) {
        prefs_.setInt("idtrongnhamay" + std::to_string(k) + name, (k - 1) % kinds);
        prefs_.setInt("time" + std::to_string(k) + name, recipes[size_t((k - 1) % kinds)].timesanxuat);
      }
      prefs_.setInt("time1" + name, kLongSeconds);
      stamp("timethoat" + name);
      prefs_.setInt("hoanthanh" + name, kOnTray);
      for (int i = 1; i <= kOnTray; ++i) {
        prefs_.setInt("idhoanthanh" + std::to_string(i) + name, recipes[0].idvatpham);
        prefs_.setInt("soluonghoanthanh" + std::to_string(i) + name, 1);
      }
    }
    for (auto [row, n] : of) counter("slcongtrinh" + std::to_string(row), n);
  }

 private:
  // The next place of the block; the placement keys of a confirmed, built object.
  void place(const std::string& name) {
    int p = next_++;
    savePlaced(prefs_, name, kFirstI + kStep * (p % along_), kFirstJ + kStep * (p / along_));
  }
  void counter(const std::string& key, int n) { prefs_.setInt(key, n); }
  void stamp(const std::string& key) {
    game::ElapsedTime::saveTimerStamp(prefs_, key, run_.engine().clock());
  }

  void decorations(int count) {
    int kinds = game::DataTrangTri::mmmGet()->rowCount();
    std::map<int, int> of;
    for (int n = 0; n < count; ++n) {
      int kind = n % kinds;
      place("trangtri" + std::to_string(kind) + std::to_string(of[kind]++));
    }
    for (auto [kind, n] : of) counter("sltrangtri" + std::to_string(kind), n);
  }

  FarmRun& run_;
  eng::Prefs& prefs_;
  int along_;
  int next_ = 0;
};

// Makes the save in `folder` with the fake clock at `utc`; returns the clock's time when it closed.
inline double makeSave(const std::string& folder, int objects, double utc) {
  Mix mix(objects);
  FarmRun run(folder, utc);
  run.start(kLoadingScene);
  run.untilFarm();
  run.frame();
  setSeasonedPlayer();
  Writer(run).write(mix);
  run.frame();  // the profile is saved at the end of a frame
  run.close();
  run.start(kFarmScene);
  run.frames(2);
  sowPlots(
      run, mix.plots, [&mix](int n) { return n < mix.plots / 2; }, [](int n) { return n; });
  run.frames(3 * 60);  // the sowing and the first steps are over
  run.close();
  return run.platform().fakeClock().utcNow();
}

// The save of each size, made once per program.
struct FullFarm : Save {
  explicit FullFarm(int objects) { setClosedAt(makeSave(folder(), objects, eng::FakeClock().utcNow())); }
  static const FullFarm& get(int objects) { return savePerSize<FullFarm>(objects); }
};

}  // namespace full_farm
