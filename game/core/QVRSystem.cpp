/*
 * Sets the game clock once the profile is loaded, then advances it by one each second and runs the
 * one-second listeners. The clock is the stored first-run base plus the seconds elapsed since the
 * moment that base denotes, so time spent away from the game counts too. The start-up date, the
 * event listeners and the clock value are static and shared by all callers, while the tick list
 * belongs to the single live instance. Events are keyed by number, with listeners removed by
 * owner.
 */
#include "game/core/QVRSystem.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/core/ProcessWide.h"

namespace game {

namespace {

constexpr float kProfilePollSeconds = 0.3f;
// A stored base with more characters than this counts as milliseconds.
constexpr size_t kSecondsDigits = 11;
// The last second of year 9999, the latest instant the calendar represents.
constexpr double kLatestInstant = 253402300799.0;

// The shortest decimal text that reads back as value: plain digits below 1e15, exponent form above.
std::string shortestText(double value) {
  char text[64];
  auto format = std::abs(value) >= 1e15 ? std::chars_format::scientific : std::chars_format::fixed;
  auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ptr);
}

// Components truncate toward zero; a negative one keeps its sign before at least two digits.
std::string twoDigits(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
  return text;
}

}  // namespace

// The claim comes first: a duplicate returns here before it touches the device or the countdown.
void QVRSystem::awake() {
  if (!claimProcessWide(mIns, *this)) return;
  engine().device().keepScreenOn(true);
  mTimeUpdate = 1;
}

void QVRSystem::start() {
  startRoutine(clockStart());
}

// Polls until the profile exists and is marked loaded, because setClock dereferences it and may
// write a new base into it.
eng::Routine QVRSystem::clockStart() {
  double now = engine().clock().utcNow();
  while (!GameData::mPlayer() || !GameData::isPlayerLoads) co_await eng::waitRealtime(kProfilePollSeconds);
  setClock(now);
}

// A base above 100 counts as stored. With base 1700000000000 and now 1700000060, the base denotes
// second 1700000000, so the clock becomes 1700000000060: milliseconds at the first run, plus 60
// for 60 seconds.
void QVRSystem::setClock(double nowUtc) {
  PlayerInfo& player = *GameData::mPlayer();
  if (player.mTimeSystem > 100) {
    double base = player.mTimeSystem;
    mTimeSystem = base + (nowUtc - mmmBaseInstant(base));
  } else {
    // First run: the current instant in milliseconds becomes both the clock and the stored base
    // that later starts measure from.
    mTimeSystem = nowUtc * 1000.0;
    player.mTimeSystem = mTimeSystem;
  }
  mDayGet = eng::calendarFromUtc(nowUtc, 0).day;
  mDateGet = mmmDateOf(nowUtc);
  // Comes last, since it passes on the base that the branch above may only just have stored.
  player.mOnlineGift.mmmClockReady(player.mTimeSystem);
}

// Packs the date so that later dates compare greater: 5 March 2024 gives 20240305.
int QVRSystem::mmmDateOf(double utc) {
  eng::LocalTime t = eng::calendarFromUtc(utc, 0);
  return t.year * 10000 + t.month * 100 + t.day;
}

int QVRSystem::mmmToday() {
  return mIns ? mmmDateOf(mIns->engine().clock().utcNow()) : -1;
}

// Tells seconds from milliseconds by text length: 1700000000 has 10 characters and is returned as
// it is, 1700000000000 has 13 and is divided by 1000.
double QVRSystem::mmmBaseInstant(double base) {
  std::string text = shortestText(base);
  if (text.size() > kSecondsDigits) {
    if (base / 1000.0 > kLatestInstant) return base;
    eng::log::info("Time Double " + text);
    return base / 1000.0;
  }
  // Eleven plain digits stay below kLatestInstant, but a short exponent text such as 1e+15 gets
  // past this line and is divided.
  if (base <= kLatestInstant) return base;
  eng::log::info("UIRanking Time Double " + text);
  return base / 1000.0;
}

void QVRSystem::update(float) {
  // Unscaled time keeps the clock running when game time is slowed or paused.
  mTimeUpdate -= time().unscaledDeltaTime;
  if (mTimeUpdate >= 0) return;
  mTimeSystem += 1;
  mTimeUpdate = 1;
  update1S_();
}

// The static state outlives the object, so the slot holder resets it; a leaving duplicate must not
// wipe the live clock and listeners.
void QVRSystem::onDestroy() {
  if (!releaseProcessWide(mIns, *this)) return;
  mTimeSystem = 0;
  mDayGet = -1;
  mDateGet = -1;
  eventDictionary.clear();
}

void QVRSystem::mmmUpdate1SAdd(const void* owner, TickListener listener) {
  if (mIns) mIns->update1S_.add(owner, std::move(listener));
}

void QVRSystem::mmmUpdate1SRemove(const void* owner) {
  if (mIns) mIns->update1S_.remove(owner);
}

void QVRSystem::mmmEventEnable(int id, const void* owner, EventListener listener) {
  eventDictionary[id].add(owner, std::move(listener));
}

void QVRSystem::mmmEventDisable(int id, const void* owner) {
  auto it = eventDictionary.find(id);
  if (it == eventDictionary.end()) return;
  it->second.remove(owner);
  // Dropping the empty entry keeps the map to ids that still have listeners.
  if (it->second.empty()) eventDictionary.erase(it);
}

void QVRSystem::mmmEventCall(int id, const eng::Arg& argument) {
  auto it = eventDictionary.find(id);
  if (it != eventDictionary.end()) it->second(argument);
}

// Fractions are cut off, so 59.9 seconds shows 00:59. 93784 seconds is 1 day, 2 hours, 3 minutes
// and 4 seconds and shows 01:02:03:04; once there are days, the hours are shown even at zero.
std::string QVRSystem::mmmTimeDisplay(Span span) {
  auto whole = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  long long days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, seconds = whole % 60;
  std::string text = twoDigits(minutes) + ":" + twoDigits(seconds);
  if (days > 0) return twoDigits(days) + ":" + twoDigits(hours) + ":" + text;
  if (hours > 0) return twoDigits(hours) + ":" + text;
  return text;
}

std::string QVRSystem::mmmTimeDisplay(double target) {
  return mmmTimeDisplay(Span(target - mTimeSystem));
}

void QVRSystem::mmmRemoveAllChildFromTranform(eng::Node* container) {
  if (!container) return;
  // Going backwards keeps the indices still to visit valid even if a destroyed child leaves the
  // list at once.
  for (size_t i = container->childCount(); i-- > 0;) container->child(i)->destroy();
}

void QVRSystem::mmmCorotineStart(eng::RoutineHandle& handle, eng::Routine routine, eng::Behaviour* owner) {
  if (!owner || !owner->isActiveAndEnabled()) return;
  // Stopping the former routine first leaves at most one running per handle. With an inactive
  // owner neither the handle nor its routine is touched.
  owner->stopRoutine(handle);
  handle = owner->startRoutine(std::move(routine));
}

}  // namespace game
