/*
 * Keeps suspended coroutines in a vector and resumes each one when its wait is over. A step leaves
 * its wait in the promise, schedule turns that into a deadline or frame number, and tick tests it
 * later. index_ finds an entry by id, and byOwner_ finds the ids of a behaviour. A killed entry
 * stays in place with id 0 until compact runs at the end of a tick, so positions hold while tick
 * walks the vector.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are sums of float steps; a wait of exactly N steps must not slip by a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.id) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine, const Time& now) {
  // The scheduler owns the coroutine frame from here on and must destroy it itself.
  Routine::Handle h = routine.release();
  if (!h) return {};
  entries_.push_back(Entry{nextId_++, owner, h});
  size_t index = entries_.size() - 1;
  uint64_t id = entries_[index].id;
  index_[id] = index;
  byOwner_[owner].push_back(id);
  ++live_;
  if (!resume(index, now)) return {};
  return {id};
}

bool RoutineScheduler::resume(size_t index, const Time& now) {
  uint64_t id = entries_[index].id;
  Routine::Handle h = entries_[index].handle;
  // A step may start another routine, which nests a resume inside this one, so the outer values
  // are saved and put back.
  uint64_t outer = running_;
  bool outerKill = killRunning_;
  running_ = id;
  killRunning_ = false;
  h.resume();
  bool stopped = killRunning_;
  running_ = outer;
  killRunning_ = outerKill;
  // The step may have started routines, so the entry is found again by id.
  auto it = index_.find(id);
  // running_ is restored by now, so kill destroys the frame instead of only raising the flag
  // again.
  if (stopped || h.done()) {
    if (it != index_.end())
      kill(it->second);
    else
      h.destroy();
    return false;
  }
  schedule(entries_[it->second], now);
  return true;
}

void RoutineScheduler::schedule(Entry& e, const Time& now) {
  const auto& p = e.handle.promise();
  e.kind = p.kind;
  switch (p.kind) {
    case WaitKind::GameSeconds:
      e.deadline = now.time + p.amount;
      break;
    case WaitKind::RealSeconds:
      e.deadline = now.unscaledTime + p.amount;
      break;
    case WaitKind::Frame:
    case WaitKind::None:
      e.frame = now.frameCount;
      break;
  }
}

bool RoutineScheduler::due(const Entry& e, const Time& now) {
  switch (e.kind) {
    case WaitKind::GameSeconds:
      return now.time + kEpsilon >= e.deadline;
    case WaitKind::RealSeconds:
      return now.unscaledTime + kEpsilon >= e.deadline;
    default:
      return now.frameCount > e.frame;
  }
}

double RoutineScheduler::secondsToNextWake(const Time& now, double limit) const {
  double wait = limit;
  for (const Entry& e : entries_) {
    if (!e.id) continue;
    double left = limit;
    if (e.kind == WaitKind::GameSeconds) {
      if (now.timeScale <= 0) continue;  // paused game time never ends a wait
      // Turns game seconds into real ones: 3 left at time scale 2 is a sleep of 1.5.
      left = (e.deadline - now.time) / now.timeScale;
    } else if (e.kind == WaitKind::RealSeconds) {
      left = e.deadline - now.unscaledTime;
    }
    // An overdue wait counts as 0, never as a negative sleep.
    wait = std::min(wait, std::max(0.0, left));
  }
  return wait;
}

void RoutineScheduler::kill(size_t index) {
  Entry& e = entries_[index];
  if (!e.id) return;
  if (e.id == running_) {  // never destroy a frame that is executing
    killRunning_ = true;
    return;
  }
  index_.erase(e.id);
  auto owned = byOwner_.find(e.owner);
  if (owned != byOwner_.end()) {
    auto& ids = owned->second;
    ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
    if (ids.empty()) byOwner_.erase(owned);
  }
  e.handle.destroy();
  e.id = 0;
  --live_;
  ++dead_;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto it = index_.find(handle.id);
  if (it != index_.end()) kill(it->second);
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
  auto owned = byOwner_.find(owner);
  if (owned == byOwner_.end()) return;
  // Works on a copy, because kill erases from the owner's list and drops the list once it is
  // empty.
  std::vector<uint64_t> ids = owned->second;
  for (uint64_t id : ids) stop({id});
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  return index_.count(handle.id) != 0;
}

void RoutineScheduler::tick(const Time& now) {
  size_t count = entries_.size();  // routines started during this tick wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // Indexes afresh each time, since a resumed routine may start others and make the vector
    // reallocate.
    if (entries_[i].id && due(entries_[i], now)) resume(i, now);
  }
  // Compacts only when more than half the entries are dead: 65 dead of 129 qualify, 65 of 130 do
  // not.
  if (dead_ > 64 && dead_ * 2 > entries_.size()) compact();
}

void RoutineScheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  index_.clear();
  // Removal shifts the entries behind it, so every stored position is rebuilt.
  for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].id] = i;
  dead_ = 0;
}

}  // namespace eng
