// Fences stand where open land meets closed land, follow the border as land opens, leave the gaps
// where paths run through, and take the upgraded look.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/build/LandParcelLook.h"
#include "game/build/land_steps.h"

namespace game::test {

namespace {

// A parcel whose countdown is still running is not open yet, so its border keeps its fences until
// the end.
bool isOpen(const MoThemODat& p) {
  return p.unLock == MoThemODat::kOpen;
}

// On open land, a side shows its fence unless open land lies beyond it.
void expectFencesOnTheBorder() {
  for (MoThemODat* p : MoThemODat::all()) {
    if (!isOpen(*p)) continue;
    // A side with no neighbour stays false, so a fence is expected along the outer edge of the
    // farm as well.
    bool openBeyond[4] = {false, false, false, false};
    for (const MoThemODat::tiepGiap& n : p->tg)
      openBeyond[n.vitri] = isOpen(*n.ob->getComponent<MoThemODat>());
    for (int side = 0; side < 4; ++side)
      EXPECT_EQ(p->Hangrao[size_t(side)]->activeInHierarchy(), !openBeyond[side])
          << p->node()->name() << " side " << side;
  }
}

std::string segmentSprite(GameHarness& g, const std::string& parcel, int side, int segment) {
  // Walks by child position, not by name, so the order of the sides and segments under the open
  // look matters. It reads the sprite whether or not the piece is visible, which lets it inspect
  // closed parcels.
  eng::Node* piece =
      g.scene().find(parcel)->child(land_child::kOpen)->child(size_t(side))->child(size_t(segment));
  return piece->getComponent<eng::SpriteRenderer>()->sprite();
}

}  // namespace

TEST_F(LandFarm, FencesFollowTheBorderAsLandOpens) {
  expectFencesOnTheBorder();
  MoThemODat& start = *parcel(kStartParcel);
  EXPECT_TRUE(start.Hangrao[1]->activeInHierarchy()) << "the start land faces the first parcel with a fence";
  player().mmmItemSet(Items::Usd, 1000);
  buyWithDollars(kFirstParcel);
  // Cuts the countdown short; the parcel opens at the next tick, which the 1.1 second wait covers.
  g.scene().send(kFirstParcel, "xaynhanh");
  g.wait(1.1);
  ASSERT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpen);
  expectFencesOnTheBorder();
  // The border has moved outwards: the fence between the two open parcels is gone, and the new
  // parcel's own side 1 now carries it.
  EXPECT_FALSE(start.Hangrao[1]->activeInHierarchy());
  EXPECT_TRUE(parcel(kFirstParcel)->Hangrao[1]->activeInHierarchy());
}

TEST_F(LandFarm, PathsRunThroughGapsInTheFence) {
  // Tests the segment's own switch, since a hidden parent would also make it invisible. The last
  // check shows that a segment beside a gap still stands.
  EXPECT_FALSE(g.scene().find("modat0_0")->find("Open/Side0/1")->activeSelf()) << "the path to the pier";
  EXPECT_FALSE(g.scene().find("modat0_1")->find("Open/Side3/2")->activeSelf()) << "the path to the road";
  EXPECT_TRUE(g.scene().find("modat0_1")->find("Open/Side3/1")->activeInHierarchy());
}

TEST_F(LandFarm, TheFenceUpgradeChangesEveryParcelAndLasts) {
  EXPECT_EQ(segmentSprite(g, kStartParcel, 0, 0), "shape:fence");
  for (MoThemODat* p : MoThemODat::all()) p->node()->send("nangcap");
  MoThemODat& start = *parcel(kStartParcel);
  // The far parcel is still closed, so this shows that the upgrade reaches land nobody has opened.
  // Sides 0 and 3 take one sprite, sides 1 and 2 the other.
  for (int side = 0; side < 4; ++side)
    for (int segment = 0; segment < 4; ++segment)
      EXPECT_EQ(segmentSprite(g, kFarParcel, side, segment),
                side == 0 || side == 3 ? start.hangRaoNangCap1 : start.haangRaoNangCap2);
  EXPECT_EQ(segmentSprite(g, kStartParcel, 2, 3), "shape:fence2");

  // The saved value is set by hand, and no upgrade message is sent after the restart, so the new
  // look has to come from the save.
  prefs().setInt("hangrao", 1);
  g.restart(1);
  untilFarm(g);
  g.frames(1);
  EXPECT_EQ(segmentSprite(g, kStartParcel, 0, 0), "shape:fence2");
  EXPECT_EQ(segmentSprite(g, kFarParcel, 1, 2), "shape:fence2");
}

}  // namespace game::test
