/*
 * Checks the gift that grows while the player leaves it waiting, from its amount formula to the
 * claim button. A saved deadline on the game clock drives everything: before it the button shows a
 * countdown, after it a notice, and the time elapsed since sets the dollars. Claiming pays at once
 * and sets the next deadline, whether or not an advert follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/QVRAdmob.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/rewards/UIOnline.h"
#include "game/rewards/rewards_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

TEST(OnlineGiftAmount, GrowsByADollarEveryThreeMinutesFromThreeToAHundred) {
  struct Case {
    double waited;  // seconds since the gift became ready
    int dollars;
  } cases[] = {{-30, 3}, {0, 3}, {179, 3}, {360, 3}, {540, 4}, {600, 4}, {17820, 100}, {86400, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(UIOnline::mmmAmount(1000 + c.waited, 1000, 180), c.dollars) << c.waited;
}

class OnlineTest : public RewardsFarm {
 protected:
  void SetUp() override {
    RewardsFarm::SetUp();
    if (g.visible("UIDaily/Main")) click("UIDaily/Main/Panel/btnClose");
  }
  double timeEnd() { return player().mOnlineGift.mTimeEnd; }
  // Plays until the gift has been ready for extra seconds of the game clock.
  void untilReady(double extra) {
    // The frame limit ends the loop if the clock stops advancing, so the test fails instead of
    // hanging.
    for (int i = 0; i < 60 * 3600 && QVRSystem::mTimeSystem < timeEnd() + extra; ++i) g.frames(1);
  }
};

TEST_F(OnlineTest, ANewPlayersFirstGiftIsDueInThreeMinutes) {
  double left = timeEnd() - QVRSystem::mTimeSystem;
  // The lower bound leaves 30 seconds for the farm to start up before the reading.
  EXPECT_GT(left, 150) << "not already due, as a deadline set before the clock started would be";
  EXPECT_LE(left, 180);
  EXPECT_TRUE(g.visible("HUD/btnOnline/RegionTime"));
  EXPECT_FALSE(g.visible("HUD/btnOnline/Notice"));
  untilReady(2);
  ASSERT_TRUE(g.run("click HUD/btnOnline"));
  g.frames(2);
  EXPECT_EQ(UIOnline::mIns->arrPlayerItem, std::vector<PlayerItem>{PlayerItem(Items::Usd, 3)});
}

TEST_F(OnlineTest, TappingEarlyOnlyTellsThePlayer) {
  ASSERT_TRUE(g.run("click HUD/btnOnline"));
  g.frames(2);
  EXPECT_FALSE(g.visible("UIOnline/Main"));
  EXPECT_EQ(g.query("text thongBao"), QVRLanguage::mmmTranslation("onlinenoti"));
}

TEST_F(OnlineTest, TheClaimPaysWithOrWithoutAnInterstitialAndTheCountdownStartsAgain) {
  struct Case {
    const char* mode;
    bool advert;
  } cases[] = {{"ready", true}, {"noload", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(adsMode(g, c.mode));
    // Ten minutes contain three full periods, which gives 4 dollars; the few frames of overshoot
    // do not matter until 720 seconds.
    untilReady(600);
    EXPECT_TRUE(g.visible("HUD/btnOnline/Notice"));
    ASSERT_TRUE(g.run("click HUD/btnOnline"));
    g.frames(2);
    ASSERT_TRUE(g.visible("UIOnline/Main"));
    int usd = amount(Items::Usd);
    click("UIOnline/Main/Panel/btnClaim");
    // Read straight after the click, so the countdown must restart with the claim, not when the
    // advert or popup closes.
    double due = timeEnd() - QVRSystem::mTimeSystem;
    EXPECT_GT(due, 179);
    EXPECT_LE(due, 180);
    EXPECT_EQ(amount(Items::Usd), usd + 4) << "ten minutes of waiting";
    EXPECT_EQ(advertShown(g), c.advert);
    if (c.advert) {
      // The advert has to run for a while before its close button can be used.
      g.wait(3.2);
      ASSERT_TRUE(g.run(std::string("click ") + kAdClose));
    }
    click("UIReward/Main/Panel/btnCollect");
    EXPECT_EQ(amount(Items::Usd), usd + 4);
    g.wait(1.1);
    EXPECT_TRUE(g.visible("HUD/btnOnline/RegionTime"));
    EXPECT_FALSE(g.visible("HUD/btnOnline/Notice"));
    // Matches 02:50 to 02:59, which allows for the seconds spent on the advert and the popup.
    EXPECT_EQ(g.query("text HUD/btnOnline/RegionTime/txtTime").substr(0, 4), "02:5");
  }
}

}  // namespace
}  // namespace game::test
