// Isofarm: the command line, the platform (a window or headless) and the main loop.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/headless/driver.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/window.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace {

// Reads the command line into Options, settles the data folder, then runs the game in one of two
// ways. With a script, eng::Driver plays it on a headless platform, which is also shown in a
// window unless --headless was given; without one, the engine runs in a window until its loop
// returns. Exit code 2 means a bad command line or a script that cannot be opened, and 1 a folder,
// window, store or engine that stops the start; a script run otherwise returns what the driver
// returns.
struct Options {
  bool headless = false;
  std::string dataDir;
  std::string script;
  uint32_t seed = 0;
};

void usage() {
  std::cerr << "usage: isofarm [--data-dir DIR] [--headless] [--script FILE|-] [--seed N]\n";
}

// A seed from 1 to 2^32 - 1; 0 would mean "unseeded".
bool parseSeed(const std::string& text, uint32_t& seed) {
  // Wider than the seed, so that 4294967296 is read whole and fails the range check instead of
  // wrapping to 0. Text such as "12x" fails because parsing ends before the text does.
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > UINT32_MAX) return false;
  seed = uint32_t(value);
  return true;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but comes last matches no branch and is refused. A value is
    // taken as it stands, even if it begins with dashes.
    bool hasValue = i + 1 < argc;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--data-dir" && hasValue)
      o.dataDir = argv[++i];
    else if (a == "--script" && hasValue)
      o.script = argv[++i];
    else if (a == "--seed" && hasValue) {
      if (!parseSeed(argv[++i], o.seed)) return false;
    } else
      return false;
  }
  // --headless alone is refused, since main takes an empty script to mean the window run.
  return !o.headless || !o.script.empty();  // a script without --headless runs in a window
}

// A relative XDG_DATA_HOME is ignored, as the base-directory rules ask.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/isofarm";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/isofarm";
}

eng::EngineConfig engineConfig(const Options& o) {
  eng::EngineConfig config{ISOFARM_DATA_DIR};
  config.randomSeed = o.seed;
  return config;
}

// Without a folder there is nowhere to save: say where and why, and stop before anything starts.
bool makeDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // is_directory writes ec anew, so the reason below is either its own error or, with ec clear,
  // the fixed text.
  if (!ec && std::filesystem::is_directory(dir, ec)) return true;
  std::string reason = ec ? ec.message() : "it is not a folder";
  std::cerr << "isofarm: cannot create the data folder " << dir << ": " << reason << "\n";
  return false;
}

// A second copy on the same farm: the player reads why nothing opens.
int refuseSecondCopy(eng::Engine& engine, bool window) {
  std::string text = game::startMessage(engine, "farmalreadyopen");
  std::cerr << "isofarm: " << text << "\n";
  if (window) eng::showMessageBox("Isofarm", text);
  return 1;
}

int runScript(const Options& o) {
  eng::log::setEcho(false);  // stderr carries the driver's errors and warnings only
  eng::HeadlessPlatform platform(o.dataDir);
  if (!o.headless) {
    auto window = eng::makeWindowPlatform(o.dataDir);
    if (!window) return 1;
    platform.showIn(std::move(window));
  }
  std::ifstream file;
  if (o.script != "-") {
    std::error_code ec;
    // On Linux a folder can be opened for reading and fails only at the first read, so the check
    // on the stream below would miss it. A missing path is not a folder and is reported there.
    if (std::filesystem::is_directory(o.script, ec)) {
      std::cerr << "error: cannot read script " << o.script << ": it is a folder\n";
      return 2;
    }
    file.open(o.script);
    if (!file) {
      std::cerr << "error: cannot read script " << o.script << "\n";
      return 2;
    }
  }
  eng::Driver driver(platform, engineConfig(o), game::install, std::cout, std::cerr);
  // The engine lives inside the driver, so the store can be asked about only once the driver is
  // built.
  if (driver.engine().storeTaken()) return refuseSecondCopy(driver.engine(), !o.headless);
  return driver.run(o.script == "-" ? std::cin : file);
}

int runWindow(const Options& o) {
  auto platform = eng::makeWindowPlatform(o.dataDir);
  if (!platform) return 1;
  eng::Engine engine(*platform, engineConfig(o));
  if (engine.storeTaken()) return refuseSecondCopy(engine, true);
  game::install(engine);
  if (engine.startError().empty()) engine.scene().loadNow(0);
  // Asked a second time because loading scene 0 can fail too; an error from before it skips the
  // load and also ends here.
  if (!engine.startError().empty()) {
    std::cerr << "isofarm cannot start: " << engine.startError() << "\n";
    return 1;
  }
  engine.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    usage();
    return 2;
  }
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  if (!makeDataDir(o.dataDir)) return 1;
  // Opened after makeDataDir, as the log lies in that folder.
  eng::log::openFile(o.dataDir + "/isofarm.log");
  return o.script.empty() ? runWindow(o) : runScript(o);
}
