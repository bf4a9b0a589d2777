/*
 * Checks the static functions of QVRSystem: seconds turned into clock text, the event bus,
 * one-second subscriptions and the unit chosen for a clock base. No QVRSystem object is built. The
 * clock value and the subscriptions are static and outlive a test, so tests that touch them put
 * them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/QVRSystem.h"

namespace game {
namespace {

using namespace std::chrono_literals;

TEST(QVRSystemTimeDisplay, Forms) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},
      {59, "00:59"},
      {59.9, "00:59"},
      {60, "01:00"},
      {3599, "59:59"},
      {3600, "01:00:00"},
      {3725, "01:02:05"},
      {86399, "23:59:59"},
      {86400, "01:00:00:00"},
      {90061, "01:01:01:01"},
      {100 * 86400, "100:00:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QVRSystem::mmmTimeDisplay(QVRSystem::Span(c.seconds)), c.text) << c.seconds;
}

TEST(QVRSystemTimeDisplay, TargetIsMeasuredFromTheClock) {
  // With the clock at 1000, target 1180 leaves 180 seconds and target 990 leaves -10.
  QVRSystem::mTimeSystem = 1000;
  EXPECT_EQ(QVRSystem::mmmTimeDisplay(1180.0), "03:00");
  EXPECT_EQ(QVRSystem::mmmTimeDisplay(990.0), "00:-10") << "a passed target keeps its sign";
  QVRSystem::mTimeSystem = 0;
}

// The listener captures this, and the tests also pass the recorder's address as the owner key, so
// a Recorder must not move or die while subscribed.
struct Recorder {
  std::vector<std::string>* calls;
  std::string name;
  QVRSystem::EventListener listener() {
    return [this](const eng::Arg& arg) { calls->push_back(name + ":" + eng::argString(arg)); };
  }
};

class EventBusTest : public ::testing::Test {
 protected:
  static constexpr int kEvent = 7;
  // One disable removes one subscription, and a test here leaves at most two per owner, hence the
  // two calls. A listener left behind would point into a destroyed fixture.
  void TearDown() override {
    for (const Recorder* r : {&a, &b}) {
      QVRSystem::mmmEventDisable(kEvent, r);
      QVRSystem::mmmEventDisable(kEvent, r);
    }
  }
  std::vector<std::string> calls;
  Recorder a{&calls, "a"}, b{&calls, "b"};
};

TEST_F(EventBusTest, CallWithoutSubscribersDoesNothing) {
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
  QVRSystem::mmmEventCall(kEvent, 3);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, ListenersRunInOrderWithTheArgument) {
  QVRSystem::mmmEventEnable(kEvent, &a, a.listener());
  QVRSystem::mmmEventEnable(kEvent, &b, b.listener());
  QVRSystem::mmmEventCall(kEvent, 3);
  // Event 8 has no listener, so the 4 must not show up in the calls.
  QVRSystem::mmmEventCall(kEvent + 1, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST_F(EventBusTest, TwiceEnabledOnceDisabledLeavesOne) {
  QVRSystem::mmmEventEnable(kEvent, &a, a.listener());
  QVRSystem::mmmEventEnable(kEvent, &a, a.listener());
  QVRSystem::mmmEventDisable(kEvent, &a);
  QVRSystem::mmmEventCall(kEvent, std::string("x"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:x"}));
  QVRSystem::mmmEventDisable(kEvent, &a);
  QVRSystem::mmmEventCall(kEvent, std::string("y"));
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventBusTest, ListenerMayUnsubscribeWhileCalled) {
  // The first listener removes itself during delivery. The second must still be reached in that
  // round, and only it in the next.
  QVRSystem::mmmEventEnable(kEvent, &a, [&](const eng::Arg&) {
    calls.push_back("a");
    QVRSystem::mmmEventDisable(kEvent, &a);
  });
  QVRSystem::mmmEventEnable(kEvent, &b, b.listener());
  QVRSystem::mmmEventCall(kEvent);
  QVRSystem::mmmEventCall(kEvent);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:", "b:"}));
}

TEST(QVRSystemOneSecond, SubscribingWithoutAnInstanceIsNotRemembered) {
  ASSERT_EQ(QVRSystem::mIns, nullptr);
  int calls = 0;
  // The callback must run neither on subscribing nor on removal.
  QVRSystem::mmmUpdate1SAdd(&calls, [&] { ++calls; });
  QVRSystem::mmmUpdate1SRemove(&calls);
  EXPECT_EQ(calls, 0);
}

TEST(QVRSystemClockBase, DigitsDecideTheUnit) {
  struct Case {
    double base;
    double instant;
    const char* log;
  } cases[] = {
      {1798761600000.0, 1798761600.0, "Time Double 1798761600000"},  // 13 digits: milliseconds
      {1798761600123.5, 1798761600.1235, "Time Double 1798761600123.5"},
      {1798761600.0, 1798761600.0, nullptr},                        // 10 digits: seconds
      {99999999999.0, 99999999999.0, nullptr},                      // 11 digits: still seconds
      {179876160000.0, 179876160.0, "Time Double 179876160000"},    // 12 digits
      {1798761600.25, 1798761.60025, "Time Double 1798761600.25"},  // 13 characters with the point
      {9e14, 9e14, nullptr},                                        // too late as milliseconds: seconds
      {1e15, 1e12, "UIRanking Time Double 1e+15"},  // short exponent text, too late as seconds
  };
  for (const Case& c : cases) {
    // Captured per row, so a line logged for an earlier row cannot satisfy a later one.
    eng::log::captureBegin();
    EXPECT_DOUBLE_EQ(QVRSystem::mmmBaseInstant(c.base), c.instant) << c.base;
    std::string log = eng::log::captureEnd();
    // A null log means the value was taken as seconds without a conversion being logged.
    if (c.log)
      EXPECT_NE(log.find(c.log), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Time Double"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace game
