#include "engine/prefs/prefs_writer.h"

#include <utility>

namespace eng {

PrefsWriter::~PrefsWriter() {
  finish();
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PrefsWriter::start(PrefsDatabase& database, PrefsBatch batch) {
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  {
    std::lock_guard lock(mutex_);
    database_ = &database;
    batch_ = std::move(batch);
    queued_ = true;
    done_ = false;
  }
  inFlight_ = true;
  changed_.notify_all();
}

std::optional<PrefsWriter::Outcome> PrefsWriter::finish() {
  if (!inFlight_) return std::nullopt;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return done_; });
  done_ = false;
  inFlight_ = false;
  database_ = nullptr;
  return Outcome{std::move(batch_), written_};
}

void PrefsWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return queued_ || stopping_; });
    if (!queued_) return;  // stopping with nothing left to write
    queued_ = false;
    PrefsDatabase* database = database_;
    PrefsBatch batch = std::move(batch_);
    lock.unlock();
    bool written = database->write(batch);
    // What reached the file is not needed again; freeing it here spares the game's thread.
    if (written) batch.clear();
    lock.lock();
    batch_ = std::move(batch);
    written_ = written;
    done_ = true;
    changed_.notify_all();
    // The game goes on meanwhile; a checkpoint runs on a thread of its own.
    lock.unlock();
    database->checkpointIfDue();
    lock.lock();
  }
}

}  // namespace eng
