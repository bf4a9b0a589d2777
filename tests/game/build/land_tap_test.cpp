// Touching land: what each state of a parcel answers to a tap, and the presses that are no tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/collider.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_query.h"
#include "game/build/land_steps.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Tutorial.h"

namespace game::test {

TEST_F(LandFarm, LandAwayFromTheFarmSaysSo) {
  tap(kFarParcel);
  eng::Node* notice = g.scene().find("thongBao");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(eng::ui::textOf(*notice), tr("unadjexpan"));
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
}

TEST_F(LandFarm, ABuyableParcelOpensItsDialog) {
  tap(kFirstParcel);
  EXPECT_TRUE(shown("DialogMoROng/dialog"));
  EXPECT_EQ(DialogMoROng::instance->tenOdat, kFirstParcel);
  EXPECT_EQ(g.text("DialogMoROng/dialog/TotalUSD/Value"), std::to_string(amount(Items::Usd)));
  EXPECT_EQ(g.text("DialogMoROng/dialog/TotalCoin/Value"), std::to_string(amount(Items::Coin)));
  g.click("DialogMoROng/dialog/btnClose");
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
}

// A press that moves 0.2 units or more, or is held 0.2 s or more, was not meant for the land.
TEST_F(LandFarm, OnlyAShortStillPressIsATap) {
  struct Press {
    float moved;
    double held;
    bool opens;
  };
  MoThemODat& land = *parcel(kFirstParcel);
  eng::Vec3 at = land.node()->child(1)->position();
  for (const Press& p :
       {Press{0.3f, 0.05, false}, Press{0.19f, 0.05, true}, Press{0, 0.25, false}, Press{0, 0.19, true}}) {
    SCOPED_TRACE("moved " + std::to_string(p.moved) + " held " + std::to_string(p.held));
    float perUnit = g.engine().mainCamera()->pixelsPerUnit(g.engine().platform().windowSize());
    eng::Vec2 screen{640, 360};
    eng::PointerEvent down{0, screen, at, 10.0, false};
    eng::PointerEvent up{0, screen + eng::Vec2{p.moved * perUnit, 0}, at + eng::Vec3{p.moved, 0, 0},
                         10.0 + p.held, false};
    land.onPointerDown(down);
    land.onPointerUp(up);
    EXPECT_EQ(DialogMoROng::instance->isShown(), p.opens);
    DialogMoROng::instance->Close();
  }
}

// The same through the engine's input: a drag pans the view, a long press does nothing.
TEST_F(LandFarm, DragsAndHoldsOverLandOpenNothing) {
  const std::string name = kFirstParcel;
  for (const std::string& press : {"drag " + name + " 0.3 0", "hold " + name + " 0.25"}) {
    SCOPED_TRACE(press);
    lookAt(name);
    ASSERT_TRUE(g.run(press)) << g.takeErrors();
    EXPECT_FALSE(shown("DialogMoROng/dialog"));
    DialogMoROng::instance->Close();
  }
}

TEST_F(LandFarm, NothingAnswersWhileAnObjectIsBeingMoved) {
  DialogMove::isOpen = true;
  tap(kFirstParcel);
  tap(kFarParcel);
  DialogMove::isOpen = false;
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
  EXPECT_EQ(g.scene().find("thongBao"), nullptr);
}

// Open land has no collider left: a tap there reaches what stands on it, or nothing.
TEST_F(LandFarm, OpenLandTakesNoTaps) {
  tap(kStartParcel);
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
  EXPECT_EQ(g.scene().find("thongBao"), nullptr);
  EXPECT_EQ(DialogTimeXay::instance->tenOb, "");
}

// The tutorial lets the land answer only at the step that points at it.
TEST_F(LandFarm, DuringTheTutorialLandAnswersOnlyAtItsStep) {
  if (Tutorial::mIns) Tutorial::mIns->mmmClearTutorial();  // its hand and dimming would take the taps
  player().mmmItemSet(Items::HuongDan, 5);
  tap(kFirstParcel);
  tap(kFarParcel);
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
  EXPECT_EQ(g.scene().find("thongBao"), nullptr);
  player().mmmItemSet(Items::HuongDan, MoThemODat::kTutorialTapStep);
  tap(kFirstParcel);
  EXPECT_TRUE(shown("DialogMoROng/dialog"));
  player().mmmItemSet(Items::HuongDan, MoThemODat::kTutorialBoughtStep);
  g.click("DialogMoROng/dialog/btnUSD");
  EXPECT_FALSE(shown("DialogMoROng/dialog"));
  EXPECT_EQ(parcel(kFirstParcel)->unLock, MoThemODat::kOpening);
}

TEST_F(LandFarm, TheDriverAnswersAParcelsState) {
  EXPECT_EQ(g.query("land " + std::string(kFirstParcel)), "1");
  EXPECT_EQ(g.query("land " + std::string(kFarParcel)), "0");
  EXPECT_EQ(g.query("land " + std::string(kStartParcel)), "4");
  EXPECT_FALSE(g.run("land nowhere"));
}

// Presses anywhere on closed land reach it, also on parcels that are not square.
TEST_F(LandFarm, EveryCellOfAParcelTakesPresses) {
  for (const char* name : {"modat1_3", kFirstParcel}) {
    MoThemODat& land = *parcel(name);
    auto pressable = [&](float u, float v) {
      eng::Vec2 local = land.footprint().localPoint(u, v);
      eng::Vec3 world = land.node()->localToWorld({local.x, local.y, 0});
      for (const auto& component : land.node()->components())
        if (auto* c = dynamic_cast<eng::Collider*>(component.get()); c && c->containsWorld(world))
          return true;
      return false;
    };
    for (int i = 0; i < land.sizeX; ++i)
      for (int j = 0; j < land.sizeZ; ++j)
        EXPECT_TRUE(pressable(float(i) + 0.5f, float(j) + 0.5f)) << name << " cell " << i << "," << j;
    EXPECT_FALSE(pressable(-0.3f, 0.5f)) << name;
    EXPECT_FALSE(pressable(float(land.sizeX) + 0.3f, 0.5f)) << name;
  }
}

}  // namespace game::test
