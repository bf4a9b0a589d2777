/*
 * Tests the bubble that shows a building site's remaining time and offers to finish the work for
 * coins or for a watched advert. One bubble serves all sites: a tap stores the site's name under
 * kShowKey, the site writes its time into the bubble on its ticks, and the bubble closes after
 * three seconds. Paying closes it at once, but the site itself completes on its next tick, so the
 * tests wait a little over a second before looking at it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "game/ads/QVRAdmob.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/placeable_steps.h"
#include "support/ad_helpers.h"

namespace game::test {
namespace {

namespace child = placeable_child;

// Minutes are not carried into hours and a negative time reads as zero: 125 is 2 * 60 + 5 and
// gives 2:5, while 3600 gives 60:0.
TEST(DialogTimeXayText, MinutesAndSecondsWithoutLeadingZeros) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{125, "2:5"}, {0, "0:0"}, {59, "0:59"}, {60, "1:0"}, {3600, "60:0"}, {-1, "0:0"}};
  for (const Case& c : cases) EXPECT_EQ(timeText(c.seconds), c.text) << c.seconds;
}

class DialogTimeXayTest : public PlaceableFarm {
 protected:
  // Holds the name of the site whose bubble is open, or "a" when none is.
  std::string shown() { return prefs().getString(DialogTimeXay::kShowKey); }
  bool bubbleVisible() { return g.query("visible DialogTimeXay/Bubble") == "1"; }
  float fill() { return DialogTimeXay::instance->imgFill->fillAmount(); }
  // Taps the site and lets the camera arrive, so the bubble's buttons hold still.
  void tapAndSettle(const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(g.run("tap " + name));
    g.wait(0.6);
  }
};

TEST_F(DialogTimeXayTest, TappingABuildingSiteShowsTheTimeLeftForThreeSeconds) {
  EXPECT_EQ(shown(), "a");
  place("congtrinh90", 8, 3);
  // The extra half second keeps the tap clear of a tick, so exactly ten seconds are counted and
  // 0:20 is left.
  g.wait(10.5);
  ASSERT_TRUE(g.run("tap congtrinh90"));
  EXPECT_EQ(shown(), "congtrinh90");
  EXPECT_TRUE(bubbleVisible());
  EXPECT_EQ(g.query("text DialogTimeXay/Bubble/Panel/txtTime"), "0:20");
  EXPECT_NEAR(fill(), 10.f / TestBox::kBuildSeconds, 0.04f);
  g.wait(1);
  EXPECT_EQ(g.query("text DialogTimeXay/Bubble/Panel/txtTime"), "0:19")
      << "the site writes on each of its ticks";
  // With the second already waited this makes 3.1 s since the tap, just past the bubble's life.
  g.wait(2.1);
  EXPECT_EQ(shown(), "a");
  EXPECT_FALSE(bubbleVisible());
}

TEST_F(DialogTimeXayTest, ASecondSiteTakesTheBubbleAndRestartsItsLife) {
  place("congtrinh90", 8, 3);
  place("congtrinh91", 11, 3);
  g.wait(1);
  g.run("tap congtrinh90");
  g.wait(2);
  g.run("tap congtrinh91");
  EXPECT_EQ(shown(), "congtrinh91");
  EXPECT_EQ(DialogTimeXay::instance->tenOb, "congtrinh91");
  eng::Vec3 site = pictureOf(*find("congtrinh91"));
  EXPECT_FLOAT_EQ(DialogTimeXay::instance->node()->position().x, site.x);
  // Now about 4 s after the first tap but 2 s after the second; the next wait brings the second to
  // 3.2 s.
  g.wait(2);
  EXPECT_TRUE(bubbleVisible()) << "the first tap's three seconds no longer count";
  g.wait(1.2);
  EXPECT_FALSE(bubbleVisible());
}

TEST_F(DialogTimeXayTest, FiveCoinsFinishTheWorkOnTheNextTick) {
  TestBox* box = place("congtrinh90", 8, 3);
  player().mmmItemSet(Items::Coin, 5);
  tapAndSettle("congtrinh90");
  g.click("DialogTimeXay/Bubble/Panel/btnXayNhanh");
  EXPECT_EQ(amount(Items::Coin), 0);
  EXPECT_EQ(shown(), "a");
  g.wait(1.1);
  EXPECT_TRUE(childShown(*box, child::kDone));
  EXPECT_FALSE(childShown(*box, child::kScaffold));
}

TEST_F(DialogTimeXayTest, TooFewCoinsChangeNothing) {
  TestBox* box = place("congtrinh90", 8, 3);
  player().mmmItemSet(Items::Coin, 4);
  tapAndSettle("congtrinh90");
  g.click("DialogTimeXay/Bubble/Panel/btnXayNhanh");
  EXPECT_EQ(amount(Items::Coin), 4);
  EXPECT_EQ(shown(), "congtrinh90") << "the bubble stays";
  g.wait(1.1);
  EXPECT_TRUE(childShown(*box, child::kScaffold));
}

TEST_F(DialogTimeXayTest, AnAdvertFinishesTheWorkOnlyWhenWatched) {
  // All cases share this site, and each failed one takes about 0.6 + 3 + 1.1 s. The three use some
  // 14 s, less than the build time, so the work cannot end by itself before the watched advert.
  TestBox* box = place("congtrinh90", 8, 3);
  struct Case {
    const char* mode;
    bool notice;
  } cases[] = {{"noload", true}, {"noshow", true}, {"early", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(adsMode(g, c.mode));
    QVRAdmob::instance->lastTimeShowReward = 0;  // no pause left from the case before
    tapAndSettle("congtrinh90");
    g.click("DialogTimeXay/Bubble/Panel/btnXayNhanhAd");
    g.frames(2);
    // Compares both ways: the early case also fails if this notice does appear.
    EXPECT_EQ(g.query("text thongBao") == QVRLanguage::mmmTranslation("tainrpta"), c.notice);
    g.run("send Manager ThongBaoCanvas -");
    g.wait(3);  // the viewer who leaves early has left
    EXPECT_FALSE(advertShown(g));
    g.wait(1.1);
    EXPECT_TRUE(childShown(*box, child::kScaffold)) << "still building";
  }

  ASSERT_TRUE(adsMode(g, "ready"));
  QVRAdmob::instance->lastTimeShowReward = 0;
  tapAndSettle("congtrinh90");
  g.click("DialogTimeXay/Bubble/Panel/btnXayNhanhAd");
  g.frames(2);
  ASSERT_TRUE(advertShown(g));
  watchAdvert(g);
  g.wait(1.1);
  EXPECT_TRUE(childShown(*box, child::kDone));
}

}  // namespace
}  // namespace game::test
