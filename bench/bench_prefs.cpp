// The settings store's end-of-frame commit on a real file: the frame budget wants 100 dirty keys
// committed well under a millisecond, and a frame with nothing changed must cost next to nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

void BM_CommitNothingDirty(benchmark::State& state) {
  StoreOnDisk store;
  for (const std::string& key : keyNames(1000)) store.prefs().setInt(key, 1);
  store.prefs().commit();
  for (auto _ : state) store.prefs().commit();
}
BENCHMARK(BM_CommitNothingDirty);

}  // namespace

BENCHMARK_MAIN();
