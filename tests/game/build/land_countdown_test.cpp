// Opening a parcel: the countdown a purchase starts, its timer bubble, finishing it at once, and how
// it carries on, or has ended, when the game is started again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build/land_steps.h"
#include "game/core/report_listener.h"
#include "game/world/DialogTimeXay.h"

namespace game::test {

class LandCountdown : public LandFarm {
 protected:
  void SetUp() override {
    LandFarm::SetUp();
    player().mmmItemSet(Items::Usd, 1000);
  }
  // Restarts after the given seconds; returns how long the loading scene took.
  double restartAfter(double seconds) {
    g.restart(seconds);
    int frames = framesUntilFarm(g);
    EXPECT_GT(frames, 0);
    g.frames(1);
    catchNotices();
    return double(frames + 1) / 60;
  }
  std::string key(const char* keyword) { return std::string(keyword) + kFirstParcel; }
};

TEST_F(LandCountdown, BuyingTakesThePriceAndTheCellsComeFreeWhenItOpens) {
  MoThemODat& land = *parcel(kFirstParcel);
  ASSERT_TRUE(cellsTaken(land, true));
  buyWithDollars(kFirstParcel);
  EXPECT_EQ(amount(Items::Usd), 900);
  EXPECT_EQ(land.unLock, MoThemODat::kOpening);
  EXPECT_TRUE(shown(std::string(kFirstParcel) + "/Opening"));
  EXPECT_FALSE(shown(std::string(kFirstParcel) + "/Closed"));
  EXPECT_EQ(prefs().getInt(key("time")), 60);

  g.wait(30);
  EXPECT_EQ(land.unLock, MoThemODat::kOpening);
  EXPECT_TRUE(cellsTaken(land, true));
  EXPECT_NEAR(prefs().getInt(key("time")), 30, 1);

  for (int frame = 0; frame < 31 * 60 && land.unLock != MoThemODat::kOpen; ++frame) g.frames(1);
  EXPECT_EQ(land.unLock, MoThemODat::kOpen);
  EXPECT_TRUE(cellsTaken(land, false));
  EXPECT_EQ(prefs().getInt(key("damoodat")), 1);
  EXPECT_TRUE(shown(std::string(kFirstParcel) + "/Open"));
  EXPECT_FALSE(shown(std::string(kFirstParcel) + "/Opening"));
  EXPECT_NE(g.scene().find("thongBao"), nullptr) << "no notice that the land opened";
}

TEST_F(LandCountdown, BuyingLandIsReportedToTheMissionsOnce) {
  ReportListener listener(g.scene());
  buyWithDollars(kFirstParcel);
  for (int frame = 0; frame < 61 * 60 && parcel(kFirstParcel)->unLock != MoThemODat::kOpen; ++frame)
    g.frames(1);
  std::vector<HeardReport> expected = {{names::kDialogMission, "checknvmodat", {0, "", 0}}};
  EXPECT_EQ(listener.heard(), expected);
}

// The whole minute: no tick runs at the moment of purchase.
TEST_F(LandCountdown, AParcelOpensAfterItsFullSixtySeconds) {
  buyWithDollars(kFirstParcel);
  MoThemODat& land = *parcel(kFirstParcel);
  EXPECT_EQ(land.time, 60) << "nothing counted at the purchase";
  struct Case {
    double until;
    int unLock;
  } cases[] = {{1.05, MoThemODat::kOpening}, {59.5, MoThemODat::kOpening}, {60.1, MoThemODat::kOpen}};
  double waited = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("after " + std::to_string(c.until) + " s");
    g.wait(c.until - waited);
    waited = c.until;
    EXPECT_EQ(land.unLock, c.unLock);
    if (c.unLock == MoThemODat::kOpening) {
      EXPECT_EQ(prefs().getInt(key("time")), 60 - int(c.until));
    }
  }
}

// A closed neighbour becomes buyable once land next to it opens.
TEST_F(LandCountdown, OpeningMakesClosedNeighboursBuyable) {
  MoThemODat& beyond = *parcel("modat3_1");
  ASSERT_EQ(beyond.unLock, MoThemODat::kClosed);
  tap("modat3_1");
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
  buyWithDollars(kFirstParcel);
  parcel(kFirstParcel)->xaynhanh();
  g.wait(1.1);
  EXPECT_EQ(beyond.unLock, MoThemODat::kBuyable);
  EXPECT_TRUE(shown("modat3_1/Buyable"));
}

TEST_F(LandCountdown, TheTimerBubbleShowsWhatIsLeft) {
  buyWithDollars(kFirstParcel);
  while (parcel(kFirstParcel)->time > 5) g.frames(1);
  tap(kFirstParcel);
  DialogTimeXay& bubble = *DialogTimeXay::instance;
  EXPECT_TRUE(bubble.serves(kFirstParcel));
  EXPECT_EQ(bubble.txtTime->text(), "0:5");
  EXPECT_NEAR(bubble.imgFill->fillAmount(), 0.92f, 0.01f);
}

// Finishing at once (the bubble's coins or advert) opens the parcel at the next tick.
TEST_F(LandCountdown, FinishingAtOnceOpensAtTheNextTick) {
  buyWithDollars(kFirstParcel);
  g.wait(2);
  g.scene().send(kFirstParcel, "xaynhanh");
  EXPECT_NE(g.scene().find("Buff"), nullptr);
  g.wait(1.05);
  EXPECT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpen);
}

TEST_F(LandCountdown, ARestartResumesTheCountdown) {
  buyWithDollars(kFirstParcel);
  g.wait(20);
  int savedLeft = prefs().getInt(key("time"));
  double loading = restartAfter(30);
  MoThemODat& land = *parcel(kFirstParcel);
  EXPECT_EQ(land.unLock, MoThemODat::kOpening);
  EXPECT_TRUE(cellsTaken(land, true));
  EXPECT_NEAR(land.time, savedLeft - 30 - loading, 1.5);
  g.wait(land.time + 1.5);
  EXPECT_EQ(land.unLock, MoThemODat::kOpen);
}

TEST_F(LandCountdown, ARestartAfterTheCountdownRanOutOpensAtStart) {
  buyWithDollars(kFirstParcel);
  g.wait(5);
  restartAfter(120);
  MoThemODat& land = *parcel(kFirstParcel);
  EXPECT_EQ(land.unLock, MoThemODat::kOpen);
  EXPECT_EQ(prefs().getInt(key("damoodat")), 1);
  EXPECT_TRUE(cellsTaken(land, false));
  EXPECT_EQ(parcel("modat3_1")->unLock, MoThemODat::kBuyable);
  // And it stays open at the next start.
  restartAfter(1);
  EXPECT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpen);
}

// The year-second stamp starts again at New Year; the countdown must still go down, not up.
TEST_F(LandCountdown, ACountdownAcrossNewYearKeepsGoingDown) {
  g.clock().setLocal(2027, 12, 31, 23, 59, 40);
  buyWithDollars(kFirstParcel);
  g.wait(10);
  int savedLeft = prefs().getInt(key("time"));
  double loading = restartAfter(30);
  EXPECT_EQ(g.clock().localNow().year, 2028);
  MoThemODat& land = *parcel(kFirstParcel);
  EXPECT_EQ(land.unLock, MoThemODat::kOpening);
  EXPECT_NEAR(land.time, savedLeft - 30 - loading, 1.5);
}

}  // namespace game::test
