// A large saved farm for the game-level benchmarks, and the real game run over it on the headless
// platform. The save holds 300 crop plots, half growing and half ripe, beside the main house, the
// barn and the HUD: the plots' placement keys are written as a confirmed placement leaves them,
// then the crops are planted and finished through the game's own operations and the game is closed,
// so every crop key is the game's own. Runs that must start from the same save copy it first.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/GameData.h"
#include "game/core/PlayerInfo.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/Odat.h"
#include "game/game.h"
#include "game/world/Manager.h"

namespace farm_fixture {

constexpr int kLoadingScene = 0, kFarmScene = 1;
constexpr float kFrame = 1.f / 60.f;
constexpr int kPlots = 300, kRipePlots = 150;
constexpr int kPlotsAlongI = 20;  // the plots stand in a block of 20 x 15 beds of 2 x 2 cells,
constexpr int kFirstCellI = 17, kFirstCellJ = 0;  // beside the barn, clear of the fixed buildings
constexpr int kLevel = 30;                        // every crop of the catalogue unlocked
constexpr int kLongGrowthSeconds = 3600;          // growing plots stay growing through every run

using Clock = std::chrono::steady_clock;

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

// The save, made once per program: a returning player at level 30 with the 300 plots.
class SavedFarm {
 public:
  static const SavedFarm& get() {
    static const SavedFarm farm;
    return farm;
  }

  // Copies the save (store and device id) into an empty folder.
  void copyTo(const std::string& folder) const {
    std::filesystem::copy(
        folder_.path(), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // The fake clock's time when the game was closed.
  double closedAt() const { return closedAt_; }

 private:
  SavedFarm() {
    FarmRun run(folder_.path(), eng::FakeClock().utcNow());
    run.start(kLoadingScene);
    run.untilFarm();
    run.frame();
    placePlots(run);
    run.close();
    run.start(kFarmScene);
    run.frames(2);
    plantEveryPlot(run);
    run.frames(3 * 60);  // the sowing and the first growth steps are over
    run.close();
    closedAt_ = run.platform().fakeClock().utcNow();
  }

  // The keys a confirmed, built plot leaves behind, and a player who has played for a while.
  static void placePlots(FarmRun& run) {
    eng::Prefs& prefs = run.prefs();
    const game::Manager& grid = *game::Manager::instance;
    for (int n = 0; n < kPlots; ++n) {
      eng::Vec2 local =
          grid.NodeToLocalPos(kFirstCellI + 2 * (n % kPlotsAlongI), kFirstCellJ + 2 * (n / kPlotsAlongI));
      eng::Vec3 corner = grid.node()->localToWorld({local.x, local.y, 0});
      prefs.setFloat("x" + plotName(n), corner.x);
      prefs.setFloat("y" + plotName(n), corner.y);
      for (const char* keyword : {"quay", "lv", "lvupgrade"}) prefs.setInt(keyword + plotName(n), 1);
    }
    prefs.setInt("slcongtrinh" + std::to_string(game::DataCongTrinh::kOdat), kPlots);
    game::PlayerInfo& player = *game::GameData::mPlayer();
    player.mmmItemSet(game::Items::Level, kLevel);
    player.mmmItemSet(game::Items::Usd, 1000000);
    player.mmmItemSet(game::Items::Coin, 10000);
    run.frame();  // the profile is saved at the end of a frame
  }

  // Every crop of the catalogue on the ripe half, finished at once; long crops on the growing half.
  static void plantEveryPlot(FarmRun& run) {
    const std::vector<int> any = plantableCrops(), slow = plantableCrops(kLongGrowthSeconds);
    for (int n = 0; n < kPlots; ++n) {
      bool ripe = n < kRipePlots;
      const std::vector<int>& crops = ripe ? any : slow;
      run.send(n, "trongCay", crops[size_t(n) % crops.size()]);
      if (ripe) run.send(n, "DungVangQuaNhanh");
    }
  }

  TempFolder folder_;
  double closedAt_ = 0;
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

// A run over a fresh copy of the save, opened the given seconds after it was closed.
class FarmCopy {
 public:
  explicit FarmCopy(double secondsAway = 60)
      : run_(filled(folder_), SavedFarm::get().closedAt() + secondsAway) {}
  FarmRun& run() { return run_; }

 private:
  static const std::string& filled(const TempFolder& folder) {
    SavedFarm::get().copyTo(folder.path());
    return folder.path();
  }

  TempFolder folder_;
  FarmRun run_;
};

}  // namespace farm_fixture
