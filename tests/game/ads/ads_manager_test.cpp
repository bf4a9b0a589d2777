/*
 * Runs the game in a harness and checks what a caller of QVRAdsManager hears when an advert is
 * watched, left early, not loaded or not shown. It also covers the pause between adverts, the
 * daily count, the retries of failed loads and the consent form. A test picks the service's
 * behaviour with adsMode(), asks for an advert with callbacks that count into a Calls, and lets
 * watchAdvert() bring it to its end. Timing fields are set directly on QVRAdmob::instance to
 * shorten or remove the pause.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/prefs/prefs.h"
#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/harness_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

// The tables below fill this by position, so the order of the fields matters: {1, 0, 0, 1, 1}
// means shown, rewarded and closed.
struct Calls {
  int show = 0, error = 0, notAvailable = 0, reward = 0, close = 0;
};

// The callbacks hold a reference to the counter, so it must live until the advert has closed.
RewardAdCallbacks counting(Calls& c) {
  return {[&c] { ++c.show; }, [&c] { ++c.error; }, [&c] { ++c.notAvailable; }, [&c] { ++c.reward; },
          [&c] { ++c.close; }};
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    untilFarm(g);
    endTutorial();
  }
  GameHarness g;
};

// An advert left early is shown and closed like a watched one, but gives no reward and does not
// add to the day's count.
TEST_F(AdsTest, EachBehaviourOfTheServiceReachesTheCallerAsItShould) {
  struct Case {
    const char* mode;
    bool screen;
    Calls expected;
    int counted;
  } cases[] = {
      {"ready", true, {1, 0, 0, 1, 1}, 1},
      {"early", true, {1, 0, 0, 0, 1}, 0},
      {"noload", false, {0, 0, 1, 0, 0}, 0},
      {"noshow", false, {0, 1, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(adsMode(g, c.mode));
    QVRAdmob::instance->lastTimeShowReward = 0;  // no pause left from the case before
    // The day's count runs on from case to case, so each one compares only the difference.
    int before = QVRAdsManager::mmmRewardCountToday();
    Calls calls;
    QVRAdsManager::showRewardAds(counting(calls));
    g.frames(2);
    EXPECT_EQ(advertShown(g), c.screen);
    if (c.screen) watchAdvert(g);
    g.wait(0.2);
    EXPECT_FALSE(advertShown(g));
    EXPECT_EQ(calls.show, c.expected.show);
    EXPECT_EQ(calls.error, c.expected.error);
    EXPECT_EQ(calls.notAvailable, c.expected.notAvailable);
    EXPECT_EQ(calls.reward, c.expected.reward);
    EXPECT_EQ(calls.close, c.expected.close);
    EXPECT_EQ(QVRAdsManager::mmmRewardCountToday() - before, c.counted);
  }
}

TEST_F(AdsTest, AfterAnAdvertTheNextWaitsOutItsPause) {
  ASSERT_TRUE(adsMode(g, "ready"));
  Calls calls;
  QVRAdsManager::showRewardAds(counting(calls));
  watchAdvert(g);
  // -1 stands for no advert loaded, a positive number for the seconds of pause still to wait, and
  // 0 for ready.
  EXPECT_EQ(QVRAdsManager::isRewardReady(), -1) << "the next one is still loading";
  EXPECT_EQ(QVRAdsManager::mmmAdCountAgain(), "1/5");
  g.wait(1);
  int left = QVRAdsManager::isRewardReady();
  // The pause is 180 seconds, and a little of it has already passed, hence a range instead of one
  // value.
  EXPECT_GT(left, 170);
  EXPECT_LE(left, 180);
  Calls early;
  QVRAdsManager::showRewardAds(counting(early));
  EXPECT_EQ(early.notAvailable, 1);
  g.wait(180);
  EXPECT_EQ(QVRAdsManager::isRewardReady(), 0);
}

TEST_F(AdsTest, ACallerDestroyedWhileTheAdvertRunsHearsNothing) {
  ASSERT_TRUE(adsMode(g, "ready"));
  auto caller = std::make_unique<AdCaller>();
  Calls calls;
  // This overload ties the callbacks to the caller's lifetime; the one without a caller would go
  // on calling them.
  QVRAdsManager::showRewardAds(*caller, counting(calls));
  g.frames(2);
  // Destroyed after the advert has opened and before it ends, so show has been counted while
  // reward and close must stay silent.
  caller.reset();
  watchAdvert(g);
  EXPECT_EQ(calls.show, 1) << "it opened while the caller was there";
  EXPECT_EQ(calls.reward + calls.close, 0);
  EXPECT_EQ(QVRAdsManager::mmmRewardCountToday(), 1) << "the view was still watched";
}

TEST_F(AdsTest, TheDayCountStartsAgainAfterMidnightInTheSameSession) {
  ASSERT_TRUE(adsMode(g, "ready"));
  // With no pause, five views can follow each other before the clock reaches midnight.
  QVRAdmob::instance->delayShowRewardAdmob = 0;
  g.run("clock set 2027-03-04T23:58:00");
  for (int i = 0; i < 5; ++i) {
    Calls calls;
    QVRAdsManager::showRewardAds(counting(calls));
    watchAdvert(g);
    ASSERT_TRUE(adsMode(g, "ready"));
  }
  EXPECT_EQ(QVRAdsManager::mmmAdCountAgain(), "MAX");
  EXPECT_TRUE(QVRAdsManager::isAdRewardViewMax());
  // 180 seconds after about 23:58 is past midnight, so the count must start again without a
  // restart.
  g.run("clock advance 180");
  EXPECT_EQ(QVRAdsManager::mmmAdCountAgain(), "0/5");
  EXPECT_FALSE(QVRAdsManager::isAdRewardViewMax());
}

TEST_F(AdsTest, FailedLoadsAreRetriedTwiceThenTheKindStaysEmpty) {
  ASSERT_TRUE(adsMode(g, "noload"));
  // The first attempt and two retries make three failures; two retry gaps and 2 seconds to spare
  // cover them all.
  g.wait(2 * QVRAdmob::kRetrySeconds + 2);
  EXPECT_EQ(QVRAdmob::instance->failedReward, 3);
  g.wait(3 * QVRAdmob::kRetrySeconds);
  EXPECT_EQ(QVRAdmob::instance->failedReward, 3) << "no fourth attempt";
  EXPECT_EQ(QVRAdsManager::isRewardReady(), -1);
}

TEST(AdsConsent, AskedInTheEeaOnceAndRemembered) {
  struct Case {
    const char* region;
    bool asked;
  } cases[] = {{"DE", true}, {"FR", true}, {"US", false}, {"VN", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    // A new game for each region, so an answer given in one cannot hide the form in the next.
    GameHarness g(c.region);
    untilFarm(g);
    g.wait(4);
    bool formShown = g.query("visible AdScreen/Consent") == "1";
    EXPECT_EQ(formShown, c.asked);
    if (formShown) {
      EXPECT_FALSE(QVRAdmob::instance->service().initialized()) << "nothing starts before the answer";
      ASSERT_TRUE(g.run("click AdScreen/Consent/Form/btnNoConsent")) << g.takeErrors();
      EXPECT_EQ(g.prefs().getString(eng::AdService::kConsentKey), "noconsent");
    }
    ASSERT_TRUE(adsMode(g, "ready")) << "adverts start after the answer";
    // The form must stay away in a second session too: where it was answered because of the stored
    // choice, elsewhere because the region does not ask.
    g.restart(60);
    untilFarm(g);
    g.wait(4);
    EXPECT_EQ(g.query("visible AdScreen/Consent"), "0") << "the answer is kept";
  }
}

}  // namespace
}  // namespace game::test
