// The steps the orchard tests share: a returning player's farm with an orchard saved from an
// earlier session (or bought in the shop), fertiliser in the barn, taps, restarts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/meta/QVRLanguage.h"
#include "game/orchards/CayLauNam.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orchards/DialogTrongCayLauNam.h"
#include "game/orchards/OrchardTemplate.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"

namespace game::test {

class OrchardFarm : public ::testing::Test {
 protected:
  static constexpr const char* kOrchard = "caylaunam00";
  static constexpr const char* kSecond = "caylaunam01";
  static constexpr int kApple = 0;

  void SetUp() override {
    untilFarm(g);
    reopen(1);
    ASSERT_NE(DataCayLauNam::mmmGet(), nullptr) << "no orchard catalogue";
    player().mmmItemSet(Items::Usd, 5000);
    player().mmmItemSet(Items::Coin, 100);
    player().mmmItemSet(Items::Congnhan, 20);
    player().mmmItemSet(Items::Level, 30);
  }

  static PlayerInfo& player() { return *GameData::mPlayer(); }
  static int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  static const CayLauNamRow& apple() { return DataCayLauNam::mmmGet()->data[kApple]; }
  eng::Prefs& prefs() { return g.prefs(); }

  // The keys of a confirmed orchard of kind 0 standing on cell (i, j); growth keys only when asked.
  void saveOrchard(int n, int i, int j, int level = 1) {
    std::string name = "caylaunam0" + std::to_string(n);
    prefs().setInt("slcaylaunam0", n + 1);
    savePlaced(prefs(), name, i, j, level);
    prefs().setInt("dungphanbon" + name, 0);
  }
  // A saved orchard, reopened: without growth keys it starts a fresh cycle.
  void savedOrchard(int level = 1) {
    saveOrchard(0, 20, 14, level);
    reopen(1);
    ASSERT_NE(orchard(), nullptr) << "the saved orchard was not rebuilt";
  }
  // Growing, finished at once, and past the tick that ripens it.
  void ripe(const std::string& name = kOrchard) {
    send("Skip", name);
    g.wait(1.1);
    ASSERT_TRUE(orchard(name)->checkThuHoach);
  }

  void reopen(double secondsAway) {
    g.restart(secondsAway);
    ASSERT_GT(framesUntilFarm(g), 0);
    g.frames(1);
    g.run("send UIDaily mmmClose");  // a returning player finds the day's reward open
  }

  CayLauNam* orchard(const std::string& name = kOrchard) {
    eng::Node* n = g.scene().find(name);
    return n ? n->getComponent<CayLauNam>() : nullptr;
  }
  void stockFertiliser(int n) {
    Inventory::storeGoods(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kOrchardFertiliser, n);
  }
  int fertiliser() {
    return Inventory::goodsCount(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kOrchardFertiliser);
  }
  int apples() { return Inventory::goodsCount(prefs(), Loai::cayanqua, kApple); }
  int dryLeaves() { return Inventory::goodsCount(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kDryLeaves); }
  int used() { return prefs().getInt("succhua"); }
  void setRoom(int room) { prefs().setInt("succhuamax", used() + room); }

  void send(const std::string& op, const std::string& name = kOrchard) {
    ASSERT_TRUE(g.run("send " + name + " " + op)) << g.takeErrors();
  }
  void tap(const std::string& name = kOrchard) {
    ASSERT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.wait(0.6);
  }
  bool shown(size_t part, const std::string& name = kOrchard) {
    return orchard(name)->node()->child(part)->activeInHierarchy();
  }
  // The stage picture in every tree; fails when the trees disagree.
  std::string stage(const std::string& name = kOrchard) {
    std::string first;
    bool any = false;
    eng::Node* picture = orchard(name)->node()->child(placeable_child::kPicture);
    for (size_t i = 0; i < picture->childCount(); ++i) {
      eng::Node* part = picture->child(i);
      if (part->name() != orchard_template::kFruitName) continue;
      for (size_t f = 0; f < part->childCount(); ++f) {
        std::string sprite = part->child(f)->getComponent<eng::SpriteRenderer>()->sprite();
        if (!any) first = sprite, any = true;
        EXPECT_EQ(sprite, first);
      }
    }
    return first;
  }
  int noticeCount(const std::string& key) { return test::noticeCount(g, key); }

  GameHarness g;
};

}  // namespace game::test
