/*
 * Works the two shop panels that give a gift for a watched advert through the game's own buttons,
 * and checks the balance, the reward popup, the daily limit and what the advert button shows.
 * askFor() opens a panel and requests the advert; the test then watches it and collects or closes.
 * The gift reaches the balance before the popup is collected, and both panels share one daily
 * count, which several checks rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/QVRAdmob.h"
#include "game/ads/QVRAdsManager.h"
#include "game/ads/UIShopAd.h"
#include "game/meta/QVRLanguage.h"
#include "game/rewards/rewards_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

class ShopAdTest : public RewardsFarm {
 protected:
  void SetUp() override {
    // The farm has to be up before the commands below can reach the game.
    RewardsFarm::SetUp();
    g.run("send UIDaily mmmClose");
    ASSERT_TRUE(adsMode(g, "ready"));
    QVRAdmob::instance->delayShowRewardAdmob = 0;  // one advert after another
  }
  // Opens the panel by its HUD button and taps its advert button.
  void askFor(const char* counter, const char* panel) {
    click(std::string("HUD/") + counter + "/btnAdd");
    ASSERT_TRUE(g.visible(std::string(panel) + "/Main")) << panel;
    click(std::string(panel) + "/Main/Panel/btnAd");
  }
  std::string count(const char* panel) {
    g.wait(1.1);  // the widget refreshes once a second
    return g.query(std::string("text ") + panel + "/Main/Panel/btnAd/RegionAdView/txtCount");
  }
};

TEST_F(ShopAdTest, AWatchedAdvertGivesThePanelsGiftOnceAndLeavingEarlyGivesNothing) {
  struct Case {
    const char* counter;
    const char* panel;
    const char* mode;
    Items kind;
    int gift;
  } cases[] = {{"Coin", "UIShopCoin", "ready", Items::Coin, 5},
               {"Usd", "UIShopMoney", "ready", Items::Usd, 100},
               {"Coin", "UIShopCoin", "early", Items::Coin, 0},
               {"Usd", "UIShopMoney", "noload", Items::Usd, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.mode);
    ASSERT_TRUE(adsMode(g, c.mode));
    int before = amount(c.kind);
    askFor(c.counter, c.panel);
    // In the noload case no advert opens, so there is nothing to watch.
    if (advertShown(g)) watchAdvert(g);
    g.wait(0.5);
    // Checked before the collect button is pressed: the gift is already in the balance. The same
    // check afterwards makes sure that collecting does not add it a second time.
    EXPECT_EQ(amount(c.kind), before + c.gift);
    EXPECT_EQ(g.visible("UIReward/Main"), c.gift > 0);
    if (g.visible("UIReward/Main")) click("UIReward/Main/Panel/btnCollect");
    EXPECT_EQ(amount(c.kind), before + c.gift) << "the popup only shows the gift";
    click(std::string(c.panel) + "/Main/Panel/btnClose");
  }
}

TEST_F(ShopAdTest, AQuitWithThePopupOpenKeepsTheGift) {
  int coins = amount(Items::Coin);
  askFor("Coin", "UIShopCoin");
  watchAdvert(g);
  ASSERT_TRUE(g.visible("UIReward/Main"));
  // Restarts without collecting, so the five coins can only come from what was saved when the
  // advert ended.
  g.restart(5);
  ready();
  EXPECT_EQ(amount(Items::Coin), coins + 5);
}

TEST_F(ShopAdTest, FiveViewsADayThenNothingUntilTheNextDayInTheSameSession) {
  g.run("clock set 2027-05-06T23:55:00");
  int coins = amount(Items::Coin);
  for (int i = 0; i < 5; ++i) {
    askFor("Coin", "UIShopCoin");
    watchAdvert(g);
    click("UIReward/Main/Panel/btnCollect");
    // Makes the next advert ready, so the loop is held up by neither loading nor, with the delay
    // at zero, a pause.
    ASSERT_TRUE(adsMode(g, "ready"));
  }
  // Five views of 5 coins each.
  EXPECT_EQ(amount(Items::Coin), coins + 25);
  EXPECT_EQ(count("UIShopCoin"), QVRLanguage::mmmTranslation("admax"));
  // The loop left the coin panel open, so its button is tapped directly.
  click("UIShopCoin/Main/Panel/btnAd");
  EXPECT_FALSE(advertShown(g)) << "the sixth is refused";
  click("UIShopCoin/Main/Panel/btnClose");
  askFor("Usd", "UIShopMoney");
  EXPECT_FALSE(advertShown(g)) << "the dollar panel shares the count";
  click("UIShopMoney/Main/Panel/btnClose");

  // About 600 seconds after 23:55 is past 00:05 on the next day, which brings the count back to
  // 0/5.
  g.run("clock advance 600");  // past midnight, the game still running
  click("HUD/Coin/btnAdd");
  EXPECT_EQ(count("UIShopCoin"), "0/5");
  click("UIShopCoin/Main/Panel/btnAd");
  EXPECT_TRUE(advertShown(g));
  watchAdvert(g);
  // The 25 coins from the first day and 5 from the new one.
  EXPECT_EQ(amount(Items::Coin), coins + 30);
}

TEST_F(ShopAdTest, DuringThePauseTheButtonShowsTheTimeLeft) {
  // SetUp() removed the pause; this test needs it back.
  QVRAdmob::instance->delayShowRewardAdmob = 180;
  askFor("Coin", "UIShopCoin");
  // Set before the advert ends, so that the loading of the next one is already slow.
  QVRAdmob::instance->service().setLatency(3);  // the next advert takes its time
  watchAdvert(g);
  click("UIReward/Main/Panel/btnCollect");
  // count() itself waits 1.1 seconds, well within the 3 of loading, so the button still shows the
  // count and not the time.
  EXPECT_EQ(count("UIShopCoin"), "1/5") << "while the next one loads";
  g.wait(3);
  EXPECT_TRUE(g.visible("UIShopCoin/Main/Panel/btnAd/RegionTime"));
  EXPECT_FALSE(g.visible("UIShopCoin/Main/Panel/btnAd/RegionAdView"));
  // Only a few of the 180 seconds have passed, so the time left starts with 02:. The seconds are
  // not compared, as they depend on how long the steps took.
  EXPECT_EQ(g.query("text UIShopCoin/Main/Panel/btnAd/RegionTime/txtTime").substr(0, 3), "02:");
}

}  // namespace
}  // namespace game::test
