// The store's writer thread: takes one batch of changes at a time and writes it to the file while
// the game goes on. One batch at most is in flight; whoever hands over the next one first waits for
// the last, so a killed game loses at most the batch of its last commit.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/prefs/prefs_database.h"

namespace eng {

class PrefsWriter {
 public:
  PrefsWriter() = default;
  // Finishes the batch in flight, then stops the thread.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Hands a batch over to be written to database, which the caller leaves alone until finish()
  // has given the batch back, and which must outlive the writer (after a batch, the thread may
  // still ask for the journal to be copied into the file). Only when nothing is in flight. The thread starts
  // with the first.
  void start(PrefsDatabase& database, PrefsBatch batch);
  bool inFlight() const { return inFlight_; }

  struct Outcome {
    PrefsBatch batch;  // its keys are left only when it did not reach the file
    bool written = false;
  };
  // Waits for the batch in flight and gives it back; nothing when none is in flight.
  std::optional<Outcome> finish();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  // Under mutex_:
  PrefsDatabase* database_ = nullptr;
  PrefsBatch batch_;
  bool queued_ = false, done_ = false, written_ = false, stopping_ = false;
  // The caller's own view: a batch was handed over and not yet given back.
  bool inFlight_ = false;
};

}  // namespace eng
