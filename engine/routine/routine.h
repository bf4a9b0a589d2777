// Timed routines as C++20 coroutines, owned by a Behaviour:
//   Routine Odat::growth() { for (;;) { co_await wait(1.0f); ... } }
//   auto h = startRoutine(growth());
// A routine runs at once up to its first co_await; the scheduler resumes it when its wait is over.
// It is destroyed, never resumed again, when stopped or when its owner is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, GameSeconds, RealSeconds, Frame };

class Routine {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double amount = 0;  // seconds to wait, turned into a deadline by the scheduler
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return bool(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct WaitAwaiter {
  WaitKind kind;
  double amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().kind = kind;
    h.promise().amount = amount;
  }
  void await_resume() const noexcept {}
};

// Waits in scaled game time.
inline WaitAwaiter wait(float seconds) {
  return {WaitKind::GameSeconds, seconds};
}
// Waits in unscaled time.
inline WaitAwaiter waitRealtime(float seconds) {
  return {WaitKind::RealSeconds, seconds};
}
// Resumes on the next frame.
inline WaitAwaiter nextFrame() {
  return {WaitKind::Frame, 0};
}

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace eng
