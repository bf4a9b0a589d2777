// The start-up a player waits through: from the start of a new process to the first farm frame
// presented in a window, the loading scene included (it lasts its few seconds of real time, as it
// does for a player). Each run is a new process of this program that starts the game as the game's
// own main does in a window (window platform, engine, game install, loading scene, then the frame
// loop) and stops at the first farm frame presented; this program times it from just before it
// starts the process. Three farms alternate, three rounds: a new player's first start, and a
// returning player with a farm of 300 and of 3 000 objects of every kind (full_farm.h). Prints the
// median, the fastest and the slowest run of each in ms, and the median of the last frame alone (the
// one that builds the farm, starts it and draws it). Needs a display (./farm bench gives it a
// virtual one); Google Benchmark's flags are ignored.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl/window.h"
#include "full_farm.h"

extern char** environ;

namespace {

constexpr int kRounds = 3;

int64_t monotonicNanos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The child: the game in a window until its first farm frame is on screen.
int once(const std::string& dataDir) {
  auto platform = eng::makeWindowPlatform(dataDir);
  if (!platform) return 1;
  eng::Engine engine(*platform, eng::EngineConfig{ISOFARM_DATA_DIR});
  game::install(engine);
  if (!engine.startError().empty()) {
    std::fprintf(stderr, "bench_startup: %s\n", engine.startError().c_str());
    return 1;
  }
  engine.scene().loadNow(full_farm::kLoadingScene);
  platform->paceFrame();
  for (int frames = 0; frames < 60 * 60; ++frames) {
    uint64_t presented = engine.framesPresented();
    double dt = platform->paceFrame();
    int64_t began = monotonicNanos();
    engine.frame(float(dt));
    if (engine.scene().currentIndex() == full_farm::kFarmScene && engine.framesPresented() > presented) {
      int64_t now = monotonicNanos();
      std::printf("farm_frame_ns=%lld last_frame_ns=%lld frames=%d\n", static_cast<long long>(now),
                  static_cast<long long>(now - began), frames + 1);
      std::fflush(stdout);
      return 0;
    }
  }
  std::fprintf(stderr, "bench_startup: no farm frame in a minute\n");
  return 1;
}

struct Run {
  double total = -1;      // ms from just before the process starts to its first farm frame
  double lastFrame = -1;  // ms of that frame alone: the farm built, started and drawn
};

// Runs `self --once DIR`.
Run timeOnce(const std::string& self, const std::string& dataDir) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string once = "--once";
  char* argv[] = {const_cast<char*>(self.c_str()), once.data(), const_cast<char*>(dataDir.c_str()), nullptr};
  pid_t pid = 0;
  int64_t start = monotonicNanos();
  int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  long long at = 0, last = 0;
  if (!failed) {
    if (FILE* f = fdopen(out[0], "r")) {
      if (std::fscanf(f, "farm_frame_ns=%lld last_frame_ns=%lld", &at, &last) != 2) at = 0;
      std::fclose(f);
    }
  } else {
    close(out[0]);
  }
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == 0) return {};
  return {double(at - start) / 1e6, double(last) / 1e6};
}

double realNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  eng::log::setMinLevel(eng::log::Level::Warn);
  if (argc >= 3 && std::strcmp(argv[1], "--once") == 0) return once(argv[2]);
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_startup: needs a display (./farm bench runs it on a virtual one)\n");
    return 0;
  }
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  full_farm::TempFolder work;
  struct Farm {
    const char* label;
    int objects;  // 0: no save, a new player
    std::string save;
    std::vector<double> ms, last;
  };
  std::vector<Farm> farms{{"new player, first start", 0, {}, {}, {}},
                          {"returning, 300 objects", 300, {}, {}, {}},
                          {"returning, 3 000 objects", 3000, {}, {}, {}}};
  for (Farm& farm : farms) {
    farm.save = work.path() + "/save" + std::to_string(farm.objects);
    std::filesystem::create_directories(farm.save);
    if (farm.objects > 0) full_farm::makeSave(farm.save, farm.objects, realNow());
  }
  for (int round = 0; round < kRounds; ++round) {
    for (Farm& farm : farms) {
      std::string run = work.path() + "/run";
      std::filesystem::remove_all(run);
      std::filesystem::copy(farm.save, run, std::filesystem::copy_options::recursive);
      Run r = timeOnce(self, run);
      farm.ms.push_back(r.total);
      farm.last.push_back(r.lastFrame);
    }
  }
  std::printf("process start to the first farm frame presented, loading scene included, ms (%d runs)\n",
              kRounds);
  std::printf("%-26s %8s %8s %8s   %s\n", "farm", "median", "fastest", "slowest",
              "the farm's frame (built, started, drawn), median");
  for (Farm& farm : farms) {
    std::sort(farm.ms.begin(), farm.ms.end());
    std::sort(farm.last.begin(), farm.last.end());
    if (farm.ms.front() < 0) {
      std::printf("%-26s failed\n", farm.label);
      continue;
    }
    std::printf("%-26s %8.0f %8.0f %8.0f   %8.0f\n", farm.label, farm.ms[farm.ms.size() / 2], farm.ms.front(),
                farm.ms.back(), farm.last[farm.last.size() / 2]);
  }
  return 0;
}
