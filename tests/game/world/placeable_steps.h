// A made-up building kind and the steps the placeable machinery's tests share: a farm with the
// tutorial over, buying like the build shop does, placing on a cell, and pointer presses at world
// points through the engine's input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/build/BuildInstall.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/world/DialogMove.h"
#include "game/world/Manager.h"
#include "game/world/Placeable.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/Templates.h"
#include "game/world/world_steps.h"

namespace game::test {

// A 2 x 2 building of catalogue row 9 with its own prices; counts its taps.
class TestBox final : public Placeable {
 public:
  static constexpr const char* kKind = "TestBox";
  static constexpr int kRow = 9;
  static constexpr int kBuildSeconds = 30, kUsd = 100, kCoin = 7, kWorkers = 2;

  TestBox() { idcongtrinh = kRow; }

  int taps = 0;
  int tutorialReleases = 0;

  static eng::Node* make(eng::Scene& scene, eng::Node* parent, const std::string& name) {
    PlaceableLook look;
    look.sizeX = 2;
    look.sizeZ = 2;
    look.art = "emoji:🏭";
    look.artSize = {2.6f, 2.4f};
    return makePlaceable<TestBox>(scene, parent, name, look)->node();
  }

 protected:
  CatalogueRow row() const override { return {kBuildSeconds, kUsd, kCoin, kWorkers, "emoji:🏭"}; }
  void onTap() override { ++taps; }
  void onTutorialRelease(bool) override { ++tutorialReleases; }
};

// The game with the farm world, the build dialogs and the test kind.
inline void installPlaceableGame(eng::Engine& engine) {
  installWithWorld(engine);
  installBuild(engine);
  registerTemplate(TestBox::kKind, TestBox::make);
}

inline PlayerInfo& player() {
  return *GameData::mPlayer();
}
inline int amount(Items kind) {
  return player().mmmItemGetAmount(kind);
}

// A returning player's farm with known currencies and workers.
class PlaceableFarm : public ::testing::Test {
 protected:
  void SetUp() override {
    untilFarm(g);
    endTutorial();
    player().mmmItemSet(Items::Usd, 1000);
    player().mmmItemSet(Items::Coin, 50);
    player().mmmItemSet(Items::Congnhan, 10);
    g.wait(1);
  }

  Manager& grid() { return *Manager::instance; }
  eng::Scene& scene() { return g.scene(); }
  eng::Prefs& prefs() { return g.prefs(); }

  // The world point of the bottom corner of cell (i, j).
  eng::Vec3 cornerOf(int i, int j) { return cellCorner(i, j); }
  eng::Vec3 centreOf(int i, int j) {
    eng::Vec2 local = grid().NodeToCenterLocalPos(i, j);
    return grid().node()->localToWorld({local.x, local.y, 0});
  }
  bool occupied(int i, int j) { return grid().isOccupied({i, j}); }

  template <class Kind = TestBox>
  Kind* find(const std::string& name) {
    eng::Node* n = scene().find(name);
    return n ? n->getComponent<Kind>() : nullptr;
  }

  // As the build shop buys: created at a cell, put in move mode and told the currency.
  TestBox* buy(const std::string& name, int i, int j, bool usd) {
    eng::Node* made =
        instantiateAt(TestBox::kKind, scene(), nullptr, name, cornerOf(i, j) + eng::Vec3{0, 0, -4});
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", usd);
    g.frames(1);
    return made->getComponent<TestBox>();
  }
  // Bought and confirmed through the toolbar's Yes button.
  TestBox* place(const std::string& name, int i, int j, bool usd = true) {
    TestBox* box = buy(name, i, j, usd);
    g.click("DialogDiChuyen/btnYes");
    return box;
  }

  // Placed, its construction finished at once and revealed by a tap.
  TestBox* built(const std::string& name, int i, int j) {
    TestBox* box = place(name, i, j);
    box->node()->send("xaynhanh");
    g.wait(1.1);
    EXPECT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.wait(Placeable::kRevealSeconds + 0.2);
    return box;
  }

  eng::Vec2 screenOf(eng::Vec3 world) {
    return g.engine().mainCamera()->worldToScreen(world, g.engine().platform().windowSize());
  }
  eng::Vec3 pictureOf(Placeable& p) { return p.node()->child(placeable_child::kPicture)->position(); }
  void press(eng::Vec3 world) {
    g.engine().input().pointerDown(0, screenOf(world));
    g.frames(1);
  }
  void dragTo(eng::Vec3 world) {
    g.engine().input().pointerMove(0, screenOf(world));
    g.frames(1);
  }
  void release(eng::Vec3 world) {
    g.engine().input().pointerUp(0, screenOf(world));
    g.frames(1);
  }
  // Presses on the object's picture, keeps the finger down for `frames` frames and lets go there.
  void holdFrames(Placeable& p, int frames) {
    eng::Vec3 at = pictureOf(p);
    press(at);
    g.frames(frames);
    release(at);
  }
  // Picks a placed object up with a 1 s hold; the finger stays down.
  void pickUp(Placeable& p) {
    press(pictureOf(p));
    g.wait(Placeable::kHoldSeconds + 0.1);
  }
  // Drags an object in move mode so that its corner lands on cell (i, j), and lets go.
  void dragOnto(Placeable& p, int i, int j) {
    press(pictureOf(p));
    dragTo(cornerOf(i, j) + eng::Vec3{0.3f, 0.3f, 0});
    release(cornerOf(i, j) + eng::Vec3{0.3f, 0.3f, 0});
    g.wait(0.6);  // the camera follows the object
  }

  eng::Button& toolbarButton(const char* name) {
    return *scene().findPath(std::string(DialogMove::kNodeName) + "/" + name)->getComponent<eng::Button>();
  }
  eng::Color markerTint(Placeable& p) {
    return p.node()
        ->child(placeable_child::kFootprint)
        ->child(0)
        ->getComponent<eng::SpriteRenderer>()
        ->color();
  }
  bool childShown(Placeable& p, size_t index) { return p.node()->child(index)->activeSelf(); }

  GameHarness g{installPlaceableGame, "US"};
};

}  // namespace game::test
