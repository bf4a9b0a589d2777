// The game clock that keeps running across restarts, the day of the month, the one-second tick,
// the event bus and small interface helpers. One per run; kept across scene changes.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/arg.h"
#include "engine/scene/behaviour.h"
#include "game/core/Multicast.h"

namespace eng {
class Node;
}

namespace game {

class QVRSystem final : public eng::Behaviour {
 public:
  using EventListener = Multicast<const eng::Arg&>::Listener;
  using TickListener = Multicast<>::Listener;
  using Span = std::chrono::duration<double>;

  static inline QVRSystem* mIns = nullptr;
  static constexpr int EVENT_UITEXT = 0;
  // Seconds; the first-run instant in Unix milliseconds plus the seconds played since.
  static inline double mTimeSystem = 0;
  // Day of the month (UTC) at start-up; -1 until the clock is ready.
  static inline int mDayGet = -1;
  // The whole date (UTC, yyyymmdd) at start-up; -1 until the clock is ready.
  static inline int mDateGet = -1;

  float mTimeUpdate = 1;

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

  // The one-second list; nothing happens while there is no instance.
  static void mmmUpdate1SAdd(const void* owner, TickListener listener);
  static void mmmUpdate1SRemove(const void* owner);

  static void mmmEventEnable(int id, const void* owner, EventListener listener);
  static void mmmEventDisable(int id, const void* owner);
  static void mmmEventCall(int id, const eng::Arg& argument = {});

  // "mm:ss", "hh:mm:ss" or "dd:hh:mm:ss", as long as the span needs.
  static std::string mmmTimeDisplay(Span span);
  // The span from now (mTimeSystem) to a clock value.
  static std::string mmmTimeDisplay(double target);

  // Destroys every child of container, last first.
  static void mmmRemoveAllChildFromTranform(eng::Node* container);
  // Restarts routine in handle on owner, only while owner is active and enabled.
  static void mmmCorotineStart(eng::RoutineHandle& handle, eng::Routine routine, eng::Behaviour* owner);

  // Today's whole date (UTC, yyyymmdd) by the device clock, which moves on past midnight; -1 with
  // no instance.
  static int mmmToday();
  static int mmmDateOf(double utc);

  // The moment a stored clock base denotes, in Unix seconds.
  static double mmmBaseInstant(double base);

 private:
  eng::Routine clockStart();
  void setClock(double nowUtc);

  static inline std::map<int, Multicast<const eng::Arg&>> eventDictionary;
  Multicast<> update1S_;
};

}  // namespace game
