// The settings store's end-of-frame commit on a real file: the frame budget wants 100 dirty keys
// committed well under a millisecond, and a frame with nothing changed must cost next to nothing.
// BM_SetAndCommit sets and commits back to back, so from the second round on each commit also waits
// for the writer to finish the round before: it measures the store's whole throughput.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

// A store in a fresh folder under /tmp, removed afterwards.
class StoreOnDisk {
 public:
  StoreOnDisk() : folder_(makeFolder()), prefs_(folder_ + "/bench.db") {}
  ~StoreOnDisk() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  eng::Prefs& prefs() { return prefs_; }

 private:
  static std::string makeFolder() {
    std::string pattern = "/tmp/isofarm-bench-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("mkdtemp failed");
  }
  std::string folder_;
  eng::Prefs prefs_;
};

std::vector<std::string> keyNames(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("thoigian" + std::to_string(i));
  return keys;
}

void BM_SetAndCommit(benchmark::State& state) {
  StoreOnDisk store;
  const std::vector<std::string> keys = keyNames(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    ++round;  // a new value each round, so every key is dirty
    for (const std::string& key : keys) store.prefs().setInt(key, round);
    store.prefs().commit();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetAndCommit)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A large farm's once-a-second commit: a store of 30 000 keys (about 3 000 objects), of which arg
// keys change, three a growing plot. commit_us is what the game's thread pays at the end of the
// frame (copying the changes and handing them over); write_ms is the writer's transaction, waited
// for outside the timing as the next frame's commit would.
void BM_CommitAmongManyKeys(benchmark::State& state) {
  StoreOnDisk store;
  const std::vector<std::string> keys = keyNames(30000);
  for (const std::string& key : keys) store.prefs().setInt(key, 0);
  store.prefs().flush();
  const size_t changed = size_t(state.range(0));
  int round = 0;
  double commitUs = 0, writeMs = 0;
  for (auto _ : state) {
    ++round;
    for (size_t i = 0; i < changed; ++i) store.prefs().setInt(keys[i * 6 % keys.size()], round);
    auto t = std::chrono::steady_clock::now();
    store.prefs().commit();
    auto handed = std::chrono::steady_clock::now();
    store.prefs().flush();
    auto written = std::chrono::steady_clock::now();
    double commit = std::chrono::duration<double>(handed - t).count();
    commitUs += commit * 1e6;
    writeMs += std::chrono::duration<double, std::milli>(written - handed).count();
    state.SetIterationTime(commit);
  }
  state.counters["commit_us"] = commitUs / double(state.iterations());
  state.counters["write_ms"] = writeMs / double(state.iterations());
}
BENCHMARK(BM_CommitAmongManyKeys)->Arg(450)->Arg(4500)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CommitNothingDirty(benchmark::State& state) {
  StoreOnDisk store;
  for (const std::string& key : keyNames(1000)) store.prefs().setInt(key, 1);
  store.prefs().commit();
  for (auto _ : state) store.prefs().commit();
}
BENCHMARK(BM_CommitNothingDirty);

}  // namespace

BENCHMARK_MAIN();
