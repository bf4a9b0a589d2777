// The store's journal is copied into its file by a checkpointer beside the writer: commits go on
// while it runs, close waits for it, and the journal stays bounded.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_checkpointer.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough that only a deadlock outlasts it; no figure of speed.
constexpr auto kStuck = 20s;

// A disk under the checkpointer's connection alone: counts its writes into the store's file and,
// when armed, holds the first of them until released, as a slow disk would hold the checkpoint.
class SlowDisk {
 public:
  static constexpr const char* kName = "isofarm-slow-disk";

  SlowDisk() {
    std::call_once(registered_, [] {
      real_ = sqlite3_vfs_find(nullptr);
      vfs_ = *real_;
      vfs_.zName = kName;
      vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
      vfs_.xOpen = open;
      sqlite3_vfs_register(&vfs_, 0);
    });
    state().reset();
    PrefsCheckpointer::setVfs(kName);
  }
  ~SlowDisk() {
    release();
    PrefsCheckpointer::setVfs(nullptr);
  }

  void arm() {
    std::lock_guard lock(state().mutex);
    state().armed = true;
  }
  // Waits until a write is held; false when none came.
  bool waitUntilHolding() {
    std::unique_lock lock(state().mutex);
    return state().changed.wait_for(lock, kStuck, [] { return state().holding; });
  }
  void release() {
    {
      std::lock_guard lock(state().mutex);
      state().armed = false;
      state().released = true;
    }
    state().changed.notify_all();
  }
  bool holding() {
    std::lock_guard lock(state().mutex);
    return state().holding;
  }
  // Writes into the store's file that have ended.
  int writesDone() {
    std::lock_guard lock(state().mutex);
    return state().writesDone;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, holding = false, released = false;
    int writesDone = 0;
    void reset() {
      std::lock_guard lock(mutex);
      armed = holding = released = false;
      writesDone = 0;
    }
  };
  static State& state() {
    static State s;
    return s;
  }

  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool storeFile;
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->storeFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    int code = real_->xOpen(real_, name, file->real, flags, outFlags);
    f->pMethods = file->real->pMethods ? &methods() : nullptr;
    return code;
  }

  static int write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    bool storeFile = reinterpret_cast<File*>(f)->storeFile;
    if (storeFile) {
      std::unique_lock lock(state().mutex);
      if (state().armed) {
        state().holding = true;
        state().changed.notify_all();
        state().changed.wait(lock, [] { return state().released; });
        state().holding = false;
      }
    }
    int code = real(f)->pMethods->xWrite(real(f), data, size, offset);
    if (storeFile) {
      std::lock_guard lock(state().mutex);
      ++state().writesDone;
    }
    return code;
  }

  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
          return real(f)->pMethods->xRead(real(f), data, size, offset);
        },
        write,
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
          return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
          return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 offset, int size, void** out) {
          return real(f)->pMethods->xFetch(real(f), offset, size, out);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
          return real(f)->pMethods->xUnfetch(real(f), offset, page);
        },
    };
    return m;
  }

  static inline std::once_flag registered_;
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
};

// Every commit rewrites `keys` keys of a kilobyte each, so that the journal fills quickly.
void writeRound(Prefs& prefs, int round, int keys = 400) {
  std::string text(1000, char('a' + round % 26));
  for (int k = 0; k < keys; ++k) prefs.setString("big" + std::to_string(k), text + std::to_string(round));
  prefs.setInt("round", round);
}

std::uintmax_t journalBytes(const std::string& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path + "-wal", ec);
  return ec ? 0 : size;
}

std::string readBack(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    value = sqlite3_step(select) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0))
                                               : "missing";
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

// Runs a commit on a thread of its own; false, with the disk let go, when it was held.
bool commitsInTime(SlowDisk& disk, const std::function<void()>& commit) {
  auto committed = std::async(std::launch::async, commit);
  if (committed.wait_for(kStuck) == std::future_status::ready) return true;
  disk.release();
  return false;
}

// Commits until the checkpointer is holding a copy; false when it never began one or a commit
// waited for it.
bool commitUntilACheckpointIsHeld(Prefs& prefs, SlowDisk& disk, int& round) {
  disk.arm();
  for (int tries = 0; tries < 40 && !disk.holding(); ++tries) {
    bool inTime = commitsInTime(disk, [&] {
      writeRound(prefs, ++round);
      prefs.flush();
    });
    if (!inTime) return false;
  }
  bool held = disk.waitUntilHolding();
  if (!held) disk.release();  // or the store's close would be held instead
  return held;
}

// A journal of over a thousand pages is copied while commits go on, back to back or a frame
// apart, by the checkpointer or, without its own connection, by the writer: either way the
// journal stays bounded and every commit reaches the file.
TEST(PrefsCheckpoint, TheJournalStaysBoundedWhileCommitsGoOn) {
  constexpr int kRounds = 150;
  struct Case {
    const char* name;
    const char* vfs;  // the checkpointer's; a missing one leaves the writer to copy
    bool backToBack;
  };
  const Case cases[] = {
      {"checkpointer, each commit flushed", SlowDisk::kName, false},
      {"checkpointer, back to back", SlowDisk::kName, true},
      {"no connection of its own", "no-such-vfs", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.path() + "/store.db";
    SlowDisk disk;
    PrefsCheckpointer::setVfs(c.vfs);
    log::setEcho(false);
    log::captureBegin();
    std::uintmax_t journal = 0;
    {
      Prefs prefs(path);
      // About 100 journal pages a round: 150 rounds put some 60 MB through the journal.
      for (int round = 1; round <= kRounds; ++round) {
        writeRound(prefs, round);
        if (c.backToBack)
          prefs.commit();
        else
          prefs.flush();
      }
      prefs.flush();
      journal = journalBytes(path);  // it never shrinks while the store is open
      EXPECT_EQ(readBack(path, "round"), std::to_string(kRounds));
    }
    std::string logged = log::captureEnd();
    log::setEcho(true);
    constexpr std::uintmax_t kMegabyte = 1 << 20;
    EXPECT_LT(journal, 24 * kMegabyte);
    bool own = std::string(c.vfs) == SlowDisk::kName;
    EXPECT_EQ(disk.writesDone() > 0, own) << "copies made by the checkpointer's connection";
    EXPECT_EQ(
        logged.find("WARN prefs: cannot checkpoint " + path + " on its own connection") != std::string::npos,
        !own)
        << logged;
    EXPECT_EQ(Prefs(path).getString("big7"),
              std::string(1000, char('a' + kRounds % 26)) + std::to_string(kRounds));
  }
}

// A checkpoint held up by a slow disk holds no commit: the writer goes on putting batches in the
// journal meanwhile, and each is read back from the file before the checkpoint ends.
TEST(PrefsCheckpoint, CommitsGoOnWhileACheckpointIsHeld) {
  TempDir dir;
  std::string path = dir.path() + "/store.db";
  SlowDisk disk;
  Prefs prefs(path);
  int round = 0;
  ASSERT_TRUE(commitUntilACheckpointIsHeld(prefs, disk, round)) << "no checkpoint began, or it held a commit";
  for (int more = 0; more < 5; ++more) {
    bool inTime = commitsInTime(disk, [&] {
      writeRound(prefs, ++round);
      prefs.flush();
    });
    ASSERT_TRUE(inTime) << "a commit waited for the checkpoint";
    EXPECT_EQ(readBack(path, "round"), std::to_string(round));
  }
  EXPECT_TRUE(disk.holding()) << "the checkpoint ended before the commits: nothing was shown";
  disk.release();
}

// Closing the store while a checkpoint runs waits for it; the file is whole afterwards and the
// journal emptied by the store's own last connection.
TEST(PrefsCheckpoint, ClosingWaitsForARunningCheckpoint) {
  TempDir dir;
  std::string path = dir.path() + "/store.db";
  SlowDisk disk;
  std::atomic<bool> released{false};
  std::thread releaser;
  int round = 0;
  {
    Prefs prefs(path);
    ASSERT_TRUE(commitUntilACheckpointIsHeld(prefs, disk, round))
        << "no checkpoint began, or it held a commit";
    writeRound(prefs, ++round);
    releaser = std::thread([&] {
      std::this_thread::sleep_for(100ms);  // the store is closing by now
      released = true;
      disk.release();
    });
  }
  EXPECT_TRUE(released) << "the store closed with its checkpoint still running";
  releaser.join();
  EXPECT_FALSE(fs::exists(path + "-wal"));
  Prefs reopened(path);
  EXPECT_EQ(reopened.getInt("round"), round);
  EXPECT_EQ(reopened.getString("big0"), std::string(1000, char('a' + round % 26)) + std::to_string(round));
}

}  // namespace
}  // namespace eng
