// A large saved farm for the game-level benchmarks, and the real game run over it on the headless
// platform. The save holds 300 crop plots, half growing and half ripe, beside the main house, the
// barn and the HUD: the plots' placement keys are written as a confirmed placement leaves them,
// then the crops are planted and finished through the game's own operations and the game is closed,
// so every crop key is the game's own. Runs that must start from the same save copy it first.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/GameData.h"
#include "game/core/PlayerInfo.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/Odat.h"
#include "game/game.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"

namespace farm_fixture {

constexpr int kLoadingScene = 0, kFarmScene = 1;
constexpr float kFrame = 1.f / 60.f;
constexpr int kPlots = 300, kRipePlots = 150;
constexpr int kPlotsAlongI = 20;  // the plots stand in a block of 20 x 15 beds of 2 x 2 cells,
constexpr int kFirstCellI = 17, kFirstCellJ = 0;  // beside the barn, clear of the fixed buildings
constexpr int kLevel = 30;                        // every crop of the catalogue unlocked
constexpr int kLongGrowthSeconds = 3600;          // growing plots stay growing through every run

constexpr float kWidestZoom = 7;  // the camera's largest orthographic size, the farm's widest view

using Clock = std::chrono::steady_clock;

// The world point of the bottom corner of cell (i, j) of the running farm's grid.
inline eng::Vec3 cellCorner(int i, int j) {
  const game::Manager& grid = *game::Manager::instance;
  eng::Vec2 local = grid.NodeToLocalPos(i, j);
  return grid.node()->localToWorld({local.x, local.y, 0});
}

inline double millisSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The median, the 99th percentile and the largest of a set of times.
struct Spread {
  double median = 0, p99 = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values[size_t(double(values.size() - 1) * 0.99)], values.back()};
}

// The spread of times in milliseconds as counters NAME_median and NAME_p99 (and NAME_max when
// asked), in milliseconds or microseconds.
enum class Shown { ms, us };
inline void setSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms,
                      Shown shown, bool withMax = false) {
  Spread s = spreadOf(ms);
  double scale = shown == Shown::us ? 1000 : 1;
  std::string unit = shown == Shown::us ? "_us" : "_ms";
  state.counters[name + "_median" + unit] = s.median * scale;
  state.counters[name + "_p99" + unit] = s.p99 * scale;
  if (withMax) state.counters[name + "_max" + unit] = s.max * scale;
}

// The benchmarks' main: the game logs every start; only warnings and errors are worth a line here.
inline void runBenchmarks(int argc, char** argv) {
  eng::log::setMinLevel(eng::log::Level::Warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

// A fresh folder under /tmp, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "isofarm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The catalogue rows a level-30 player may plant, all of them or those growing at least an hour.
inline std::vector<int> plantableCrops(int minSeconds = 0) {
  std::vector<int> rows;
  const std::vector<game::NongSan>& crops = game::DataNongSan::mmmGet()->data;
  for (size_t i = 0; i < crops.size(); ++i)
    if (crops[i].capmo <= kLevel && crops[i].time >= minSeconds) rows.push_back(int(i));
  if (rows.empty()) throw std::runtime_error("no crop to plant");
  return rows;
}

inline std::string plotName(int n) {
  return "congtrinh" + std::to_string(game::DataCongTrinh::kOdat) + std::to_string(n);
}

// The game over one headless platform. Every start is a new Engine, as a start of the program is;
// the platform, its fake clock and its offscreen renderer stay.
class FarmRun {
 public:
  FarmRun(const std::string& dataDir, double utc) : platform_(dataDir) { platform_.fakeClock().setUtc(utc); }
  ~FarmRun() { close(); }

  // A new Engine with the game installed and the scene built; the scene's objects start in the
  // next frame. Marks around the game's end-of-frame work time the profile save and the commit.
  void start(int scene) {
    open();
    engine_->scene().loadNow(scene);
  }
  // The farm scene past its first two seconds, when the loading notices and camera moves are over.
  void startSettled() {
    start(kFarmScene);
    frames(120);
  }
  // The first half of start: the Engine and the game's install, no scene yet.
  void open() {
    engine_ = std::make_unique<eng::Engine>(platform_, eng::EngineConfig{ISOFARM_DATA_DIR});
    engine_->addEndOfFrame([this] { hooksBegin_ = Clock::now(); });
    game::install(*engine_);
    engine_->addEndOfFrame([this] { hooksEnd_ = Clock::now(); });
    if (!engine_->startError().empty()) throw std::runtime_error("cannot start: " + engine_->startError());
  }
  // Through the loading scene to the farm; returns the loading frames it took.
  int untilFarm() {
    int frames = 0;
    for (; scene().currentIndex() != kFarmScene; ++frames) {
      if (frames > 60 * 30) throw std::runtime_error("the farm scene never loaded");
      frame();
    }
    return frames;
  }
  // Saves and closes as on quit.
  void close() { engine_.reset(); }

  void frame() {
    platform_.fakeClock().advance(kFrame);
    engine_->frame(kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void draw() { engine_->draw(); }
  // The camera over the corner of cell (i, j), zoomed out fully.
  void viewFromAbove(int i, int j) {
    eng::Vec3 over = cellCorner(i, j);
    eng::Camera& camera = *engine_->mainCamera();
    camera.node()->setPosition({over.x, over.y, camera.node()->position().z});
    camera.setOrthographicSize(kWidestZoom);
  }
  void send(int plot, const char* operation, const eng::Arg& arg = {}) {
    if (!scene().send(plotName(plot), operation, arg)) throw std::runtime_error("no plot " + plotName(plot));
  }

  eng::Engine& engine() { return *engine_; }
  eng::Scene& scene() { return engine_->scene(); }
  eng::Prefs& prefs() { return engine_->prefs(); }
  eng::HeadlessPlatform& platform() { return platform_; }
  game::Odat* plot(int n) {
    eng::Node* node = scene().find(plotName(n));
    return node ? node->getComponent<game::Odat>() : nullptr;
  }
  // The end-of-frame work of the last frame: the game's hooks (the profile save) and the commit.
  double lastHooksMillis() const {
    return std::chrono::duration<double, std::milli>(hooksEnd_ - hooksBegin_).count();
  }
  double lastCommitMillis(Clock::time_point frameEnd) const {
    return std::chrono::duration<double, std::milli>(frameEnd - hooksEnd_).count();
  }

 private:
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::Engine> engine_;
  Clock::time_point hooksBegin_{}, hooksEnd_{};
};

// The keys a confirmed, built object leaves behind, its corner on cell (i, j).
inline void savePlaced(eng::Prefs& prefs, const std::string& name, int i, int j) {
  eng::Vec3 corner = cellCorner(i, j);
  prefs.setFloat("x" + name, corner.x);
  prefs.setFloat("y" + name, corner.y);
  for (const char* keyword : {"quay", "lv", "lvupgrade"}) prefs.setInt(keyword + name, 1);
}

// A player who has played for a while: level 30, money for whatever a benchmark buys.
inline void setSeasonedPlayer(int usd = 1000000) {
  game::PlayerInfo& player = *game::GameData::mPlayer();
  player.mmmItemSet(game::Items::Level, kLevel);
  player.mmmItemSet(game::Items::Usd, usd);
  player.mmmItemSet(game::Items::Coin, 10000);
}

// Sows plots 0 to plots - 1 of a running farm: the ripe ones with any crop, finished at once, the
// others with crops that grow for an hour or more; pick(n) is the plot's turn in its list.
inline void sowPlots(FarmRun& run, int plots, const std::function<bool(int n)>& ripe,
                     const std::function<int(int n)>& pick) {
  const std::vector<int> any = plantableCrops(), slow = plantableCrops(kLongGrowthSeconds);
  for (int n = 0; n < plots; ++n) {
    bool isRipe = ripe(n);
    const std::vector<int>& crops = isRipe ? any : slow;
    run.send(n, "trongCay", crops[size_t(pick(n)) % crops.size()]);
    if (isRipe) run.send(n, "DungVangQuaNhanh");
  }
}

// A saved game in a folder of its own, made once; runs copy it first.
class Save {
 public:
  Save() = default;
  Save(const Save&) = delete;
  Save& operator=(const Save&) = delete;

  // Copies the save (store and device id) into an empty folder.
  void copyTo(const std::string& folder) const {
    std::filesystem::copy(
        folder_.path(), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // The fake clock's time when the game was closed.
  double closedAt() const { return closedAt_; }

 protected:
  const std::string& folder() const { return folder_.path(); }
  void closed(FarmRun& run) {
    run.close();
    setClosedAt(run.platform().fakeClock().utcNow());
  }
  void setClosedAt(double utc) { closedAt_ = utc; }

 private:
  TempFolder folder_;
  double closedAt_ = 0;
};

// The one save of each size a program makes (S is built from the size).
template <class S>
const S& savePerSize(int size) {
  static std::map<int, std::unique_ptr<S>> saves;
  std::unique_ptr<S>& save = saves[size];
  if (!save) save = std::make_unique<S>(size);
  return *save;
}

// A save of crop plots in beds of 2 x 2 cells from the first cell: rows of `bedsAlong` beds, and
// past `bedsInBlock` beds the next plots stand on the first ones again. A returning player at
// level 30; ripe(n) tells which plots are ripe, pick(n) each plot's crop, as sowPlots does.
struct PlotsSave : Save {
  struct Layout {
    int bedsAlong = kPlotsAlongI;
    int bedsInBlock = kPlots;
    int usd = 1000000;
    bool roomyBarn = false;  // every harvest finds room
    std::function<bool(int n)> ripe;
    std::function<int(int n)> pick = [](int n) { return n; };
  };

  PlotsSave(int plots, const Layout& layout) {
    FarmRun run(folder(), eng::FakeClock().utcNow());
    run.start(kLoadingScene);
    run.untilFarm();
    run.frame();
    placePlots(run, plots, layout);
    run.close();
    run.start(kFarmScene);
    run.frames(2);
    sowPlots(run, plots, layout.ripe, layout.pick);
    run.frames(3 * 60);  // the sowing and the first growth steps are over
    closed(run);
  }

 private:
  static void placePlots(FarmRun& run, int plots, const Layout& layout) {
    eng::Prefs& prefs = run.prefs();
    for (int n = 0; n < plots; ++n) {
      int bed = n % layout.bedsInBlock;
      savePlaced(prefs, plotName(n), kFirstCellI + 2 * (bed % layout.bedsAlong),
                 kFirstCellJ + 2 * (bed / layout.bedsAlong));
    }
    prefs.setInt("slcongtrinh" + std::to_string(game::DataCongTrinh::kOdat), plots);
    if (layout.roomyBarn) prefs.setInt(std::string(game::Inventory::kCapacity), 1 << 30);
    setSeasonedPlayer(layout.usd);
    run.frame();  // the profile is saved at the end of a frame
  }
};

// A returning player's farm at level 30 with the keys `write` adds (nothing more when none),
// closed after the frame that saves them.
struct PlayerSave : Save {
  explicit PlayerSave(const std::function<void(FarmRun&)>& write) {
    FarmRun run(folder(), eng::FakeClock().utcNow());
    run.start(kLoadingScene);
    run.untilFarm();
    run.frame();
    game::GameData::mPlayer()->mmmItemSet(game::Items::Level, kLevel);
    if (write) write(run);
    run.frame();
    closed(run);
  }
};

// The save, made once per program: a returning player at level 30 with the 300 plots, the first
// half ripe.
class SavedFarm {
 public:
  static const Save& get() {
    static const PlotsSave farm(kPlots, {.ripe = [](int n) { return n < kRipePlots; }});
    return farm;
  }
};

// The plots growing when it is made; how many of them took a growth step since the last call
// (steps fall on one frame a second, so a frame with none is a quiet one).
class GrowthSteps {
 public:
  GrowthSteps(FarmRun& run, int plots) {
    for (int n = 0; n < plots; ++n)
      if (game::Odat* plot = run.plot(n); plot && plot->time > 0) plots_.emplace_back(plot, plot->time);
  }
  int count() {
    int stepped = 0;
    for (auto& [plot, time] : plots_) {
      stepped += plot->time != time;
      time = plot->time;
    }
    return stepped;
  }
  int growing() const { return int(plots_.size()); }

 private:
  std::vector<std::pair<game::Odat*, int>> plots_;
};

// A run over a fresh copy of a save (the 300 plots unless told), opened the given seconds after it
// was closed.
class FarmCopy {
 public:
  explicit FarmCopy(double secondsAway = 60) : FarmCopy(SavedFarm::get(), secondsAway) {}
  FarmCopy(const Save& save, double secondsAway)
      : run_(filled(folder_, save), save.closedAt() + secondsAway) {}
  FarmRun& run() { return run_; }

 private:
  static const std::string& filled(const TempFolder& folder, const Save& save) {
    save.copyTo(folder.path());
    return folder.path();
  }

  TempFolder folder_;
  FarmRun run_;
};

// One frame of the run per iteration of the benchmark, drawn too when asked, each timed by hand;
// returns the times in milliseconds.
inline std::vector<double> timedIterations(benchmark::State& state, FarmRun& run, bool drawn) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto t = Clock::now();
    run.frame();
    if (drawn) run.draw();
    ms.push_back(millisSince(t));
    state.SetIterationTime(ms.back() / 1000);
  }
  return ms;
}

// The time of each of `frames` frames of a run, and the same less the frame's settings-store commit.
struct FrameTimes {
  std::vector<double> ms, withoutCommit;
  void append(const FrameTimes& more) {
    ms.insert(ms.end(), more.ms.begin(), more.ms.end());
    withoutCommit.insert(withoutCommit.end(), more.withoutCommit.begin(), more.withoutCommit.end());
  }
};
inline FrameTimes timeFrames(FarmRun& run, int frames) {
  FrameTimes times;
  for (int i = 0; i < frames; ++i) {
    auto t = Clock::now();
    run.frame();
    auto end = Clock::now();
    times.ms.push_back(std::chrono::duration<double, std::milli>(end - t).count());
    times.withoutCommit.push_back(times.ms.back() - run.lastCommitMillis(end));
  }
  return times;
}

// What a farm's objects add to its frames: medians and 99th percentiles with and without the
// commit, in microseconds, against the frames of the same farm without them.
inline void setAdded(benchmark::State& state, const FrameTimes& with, const FrameTimes& without) {
  auto added = [&state](const std::string& name, const std::vector<double>& a, const std::vector<double>& b) {
    state.counters["added" + name + "_median_us"] = (spreadOf(a).median - spreadOf(b).median) * 1000;
    state.counters["added" + name + "_p99_us"] = (spreadOf(a).p99 - spreadOf(b).p99) * 1000;
  };
  added("", with.ms, without.ms);
  added("_no_commit", with.withoutCommit, without.withoutCommit);
}

}  // namespace farm_fixture
