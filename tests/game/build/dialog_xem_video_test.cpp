/*
 * Checks the dialog that pays a gift for a watched advert. A claim goes from a gift's tile to a
 * confirmation and then to the advert. Only a watched advert lowers the gift's saved counter,
 * "xem" plus its number, and the gift is added later, when its icon lands. Tests use adsMode to
 * pick how the advert turns out, and the counters are filled again at a start on another day of
 * the month.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/QVRAdmob.h"
#include "game/build/DialogXemVideo.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/placeable_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

class DialogXemVideoTest : public PlaceableFarm {
 protected:
  void SetUp() override {
    PlaceableFarm::SetUp();
    ASSERT_TRUE(adsMode(g, "ready"));
    QVRAdmob::instance->delayShowRewardAdmob = 0;  // one advert after another
  }
  DialogXemVideo& dialog() { return *DialogXemVideo::instance; }
  std::string left(int k) {
    return g.query("text DialogXemVideo/bg/Panel/btnReward" + std::to_string(k) + "/Left");
  }
  bool tileClickable(int k) {
    return scene()
        .findPath("DialogXemVideo/bg/Panel/btnReward" + std::to_string(k))
        ->getComponent<eng::Button>()
        ->interactable();
  }
  // Setting the mode to ready again at the end gives the next claim an advert to show, so this
  // helper can be called in a loop.
  void claim(int k) {
    dialog().Open();
    g.click("DialogXemVideo/bg/Panel/btnReward" + std::to_string(k));
    g.click("DialogXemVideo/Confirm/Panel/btnNhanqua");
    watchAdvert(g);
    ASSERT_TRUE(adsMode(g, "ready"));
  }
};

TEST_F(DialogXemVideoTest, EachGiftShowsItsClaimsLeftAndPaysWhenItsIconArrives) {
  ASSERT_TRUE(g.run("send DialogXemVideo Open"));
  EXPECT_EQ(g.query("visible DialogXemVideo/bg"), "1");
  for (int k = 0; k < DialogXemVideo::kRewardCount; ++k) EXPECT_EQ(left(k), "5/5") << k;
  EXPECT_EQ(g.query("text DialogXemVideo/bg/Panel/Usd/Value"), std::to_string(amount(Items::Usd)));

  int usd = amount(Items::Usd);
  g.click("DialogXemVideo/bg/Panel/btnReward0");
  EXPECT_EQ(g.query("text DialogXemVideo/Confirm/Panel/tb"), QVRLanguage::mmmTranslation("cononre200u"));
  g.click("DialogXemVideo/Confirm/Panel/btnNhanqua");
  EXPECT_EQ(g.query("visible DialogXemVideo/bg"), "0");
  EXPECT_EQ(prefs().getInt("xem0"), 5) << "not before the advert has been watched";
  watchAdvert(g);
  EXPECT_EQ(prefs().getInt("xem0"), 4);
  g.wait(5);
  EXPECT_EQ(amount(Items::Usd), usd + 200);

  dialog().Open();
  EXPECT_EQ(left(0), "4/5");
  EXPECT_EQ(left(1), "5/5");
}

TEST_F(DialogXemVideoTest, AGiftGivesNothingAfterItsFifthClaimOfTheDay) {
  for (int n = 0; n < DialogXemVideo::kClaimsPerDay; ++n) claim(1);
  g.wait(5);
  int coins = amount(Items::Coin);
  dialog().Open();
  EXPECT_EQ(left(1), "0/5");
  EXPECT_FALSE(tileClickable(1));
  EXPECT_TRUE(tileClickable(2));

  // The greyed tile takes no clicks, so the two handlers are called directly. The claim must be
  // refused even then: no coins are paid and the counter does not fall below 0.
  dialog().btnxem(1);  // a claim that gets past the greyed tile
  dialog().btnNhanqua();
  g.wait(5);
  EXPECT_EQ(amount(Items::Coin), coins);
  EXPECT_EQ(prefs().getInt("xem1"), 0);
}

TEST_F(DialogXemVideoTest, WithoutAWatchedAdvertAClaimGivesNothing) {
  struct Case {
    const char* mode;
    bool notice;
  } cases[] = {{"early", false}, {"noload", true}, {"noshow", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(adsMode(g, c.mode));
    int usd = amount(Items::Usd);
    dialog().Open();
    g.click("DialogXemVideo/bg/Panel/btnReward0");
    g.click("DialogXemVideo/Confirm/Panel/btnNhanqua");
    g.frames(2);
    // Two truth values are compared, so the notice must appear when the advert fails to load or
    // show, and must not appear when the viewer leaves early.
    EXPECT_EQ(g.query("text thongBao") == QVRLanguage::mmmTranslation("tainrpta"), c.notice);
    g.run("send Manager ThongBaoCanvas -");
    g.wait(5);  // the viewer who leaves early has left
    EXPECT_FALSE(advertShown(g));
    EXPECT_EQ(amount(Items::Usd), usd);
    EXPECT_EQ(prefs().getInt("xem0"), 5);
  }
}

TEST_F(DialogXemVideoTest, CountersResetOnlyOnADifferentDayOfTheMonth) {
  struct Case {
    int month, day;
    int claimsLeft;
  } cases[] = {{1, 6, DialogXemVideo::kClaimsPerDay}, {1, 5, 0}, {2, 5, 0}};
  for (const Case& c : cases) {
    prefs().setInt("ngay", 5);
    prefs().setInt("xem3", 0);
    // The clock is set before the restart because the day is compared at the start, and only by
    // its number in the month. From a saved 5, January 6 fills the counter to 5, while February 5
    // counts as the same day and leaves it at 0.
    g.clock().setLocal(2027, c.month, c.day, 12, 0, 0);
    g.restart(0);
    untilFarm(g);
    EXPECT_EQ(prefs().getInt("xem3"), c.claimsLeft) << c.month << "-" << c.day;
    EXPECT_EQ(prefs().getInt("ngay"), c.day);
  }
}

}  // namespace
}  // namespace game::test
