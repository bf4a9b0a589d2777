#include "engine/prefs/prefs_checkpointer.h"

#include <sqlite3.h>

#include <atomic>
#include <utility>

#include "engine/core/log.h"

namespace eng {
namespace {

std::atomic<const char*> vfsName{nullptr};

}  // namespace

void PrefsCheckpointer::setVfs(const char* name) {
  vfsName = name;
}

PrefsCheckpointer::PrefsCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}

PrefsCheckpointer::~PrefsCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool PrefsCheckpointer::request() {
  {
    std::lock_guard lock(mutex_);
    if (failed_) return false;
    requested_ = true;
  }
  changed_.notify_all();
  return true;
}

bool PrefsCheckpointer::requestAndWait() {
  std::unique_lock lock(mutex_);
  if (failed_) return false;
  // One that runs now may have begun before the journal's last pages: the one after it counts.
  std::uint64_t awaited = finished_ + (running_ ? 2 : 1);
  requested_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return finished_ >= awaited || failed_; });
  return !failed_;
}

void PrefsCheckpointer::run() {
  bool opened = open();
  std::unique_lock lock(mutex_);
  opening_ = false;
  failed_ = !opened;
  changed_.notify_all();
  while (opened) {
    changed_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) break;  // closing the store's own connection copies what is left
    requested_ = false;
    running_ = true;
    lock.unlock();
    checkpoint();
    lock.lock();
    running_ = false;
    ++finished_;
    changed_.notify_all();
  }
  lock.unlock();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsCheckpointer::open() {
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, vfsName.load());
  std::string mode;
  // A connection opens the journal with its first read; until then it has nothing to copy.
  if (code == SQLITE_OK)
    code = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_stmt* journal = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &journal, nullptr);
    if (code == SQLITE_OK && sqlite3_step(journal) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(journal, 0);
      if (text) mode = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(journal);
  }
  if (code == SQLITE_OK && mode == "wal") return true;
  std::string reason =
      code != SQLITE_OK ? (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) : "journal mode " + mode;
  log::warn("prefs: cannot checkpoint " + path_ + " on its own connection (" + reason +
            "); the writer copies the journal itself");
  sqlite3_close_v2(db_);
  db_ = nullptr;
  return false;
}

// Passive: copies what no reader still needs, never waits for a reader or the writer.
void PrefsCheckpointer::checkpoint() {
  int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy: another connection was checkpointing; the journal's next report asks again.
  if (code == SQLITE_OK || code == SQLITE_BUSY || warned_) return;
  warned_ = true;
  log::warn("prefs: checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
}

}  // namespace eng
