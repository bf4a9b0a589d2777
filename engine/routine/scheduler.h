// Runs the routines of every behaviour, one step of the main loop per frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/time.h"

namespace eng {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; returns none when it finished at once.
  RoutineHandle start(Behaviour* owner, Routine routine, const Time& now);
  void stop(RoutineHandle handle);
  void stopAll(const Behaviour* owner);
  bool running(RoutineHandle handle) const;
  size_t count() const { return live_; }

  // Resumes every routine whose wait is over.
  void tick(const Time& now);
  // Real seconds until the first timed wait ends (a resting loop may sleep that long); `limit` when
  // none ends sooner. Frame waits do not count: they run at whatever rate the loop runs.
  double secondsToNextWake(const Time& now, double limit) const;

 private:
  struct Entry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle handle;
    double deadline = 0;  // game or real seconds, by kind
    uint64_t frame = 0;   // for Frame waits: resume when frameCount exceeds this
    WaitKind kind = WaitKind::None;
  };
  // Resumes the entry once; returns false when the routine finished or was stopped meanwhile.
  bool resume(size_t index, const Time& now);
  static void schedule(Entry& e, const Time& now);
  static bool due(const Entry& e, const Time& now);
  void compact();

  void kill(size_t index);

  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, size_t> index_;  // id -> position in entries_
  std::unordered_map<const Behaviour*, std::vector<uint64_t>> byOwner_;
  uint64_t nextId_ = 1;
  size_t live_ = 0;
  uint64_t running_ = 0;      // id of the routine being resumed now
  bool killRunning_ = false;  // it was stopped from inside its own step
  size_t dead_ = 0;
};

}  // namespace eng
