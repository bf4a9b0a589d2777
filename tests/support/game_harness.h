// The game on the headless platform for scenario tests: a fresh temporary data dir, a fake clock,
// and the automation driver's commands (frames, wait, restart, tap, click, queries).
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/headless/driver.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "support/temp_dir.h"

class GameHarness {
 public:
  // Every random draw (orders, boat requests, walks, tips) follows this seed, so runs repeat.
  static constexpr uint32_t kRandomSeed = 20261225;

  // region is the device's two-letter region (the language of a first run follows it).
  explicit GameHarness(std::string region = "US", uint32_t seed = kRandomSeed);
  // The same with another install function in place of game::install, and another data folder
  // (catalogues, scenes, language files) in place of the authored one.
  GameHarness(eng::Driver::Install install, std::string region, std::string assetDir = ISOFARM_DATA_DIR,
              uint32_t seed = kRandomSeed);
  ~GameHarness();

  eng::Engine& engine() { return driver_->engine(); }
  eng::Scene& scene() { return engine().scene(); }
  eng::Prefs& prefs() { return engine().prefs(); }
  eng::FakeClock& clock() { return platform_->fakeClock(); }
  const std::string& dataDir() const { return dir_.path(); }

  void frames(int n) { driver_->frames(n); }
  void wait(double seconds) { frames(int(seconds * 60 + 0.5)); }
  // Saves and closes as on quit, moves the clock on, starts again from the loading scene.
  void restart(double seconds) { driver_->restart(seconds); }
  // Runs one driver command; returns false when it printed an error.
  bool run(const std::string& command);
  // Runs a query command and returns the value after "=" of the line it printed.
  std::string query(const std::string& command);
  // What the driver wrote to its error stream since the last call.
  std::string takeErrors();

  // Driver steps of the fixtures: a refused click fails the test; a click lets one frame pass for
  // what it opens.
  void click(const std::string& path);
  bool visible(const std::string& path) { return query("visible " + path) == "1"; }
  std::string text(const std::string& path) { return query("text " + path); }

 private:
  TempDir dir_;
  std::unique_ptr<eng::HeadlessPlatform> platform_;
  std::ostringstream out_, err_;
  std::unique_ptr<eng::Driver> driver_;
};
