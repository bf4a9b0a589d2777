// Steps the factory tests share: the whole game as a returning player with money, level and wheat,
// a factory bought and built through the shop, or one saved in an earlier session with its queue.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/build/ItemBuild.h"
#include "game/core/ElapsedTime.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/factories/DialogNhaMay.h"
#include "game/factories/NhaMay.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"
#include "support/game_harness.h"

namespace game::test {

inline PlayerInfo& factoryPlayer() {
  return *GameData::mPlayer();
}

class FactoryFarm : public ::testing::Test {
 protected:
  static constexpr const char* kMill = "congtrinh20";  // the first feed mill
  static constexpr int kMillRow = 2;

  void SetUp() override {
    untilFarm(g);
    g.restart(1);  // a returning player: the tutorial is over
    int loading = framesUntilFarm(g);
    ASSERT_GT(loading, 0);
    loadSeconds_ = loading / 60.0;
    g.frames(2);
    stockUp();
  }

  void stockUp() {
    factoryPlayer().mmmItemSet(Items::Level, 30);
    factoryPlayer().mmmItemSet(Items::Usd, 10000);
    factoryPlayer().mmmItemSet(Items::Coin, 100);
    factoryPlayer().mmmItemSet(Items::Congnhan, 20);
    setStock("slnongsan0", 20);
    setStock("slnongsan1", 10);
  }

  // A stock counter with the barn's fill kept as the sum of the counters.
  void setStock(const std::string& key, int n) {
    int before = prefs().getInt(key);
    prefs().setInt(key, n);
    prefs().setInt("succhua", prefs().getInt("succhua") + n - before);
  }

  eng::Prefs& prefs() { return g.prefs(); }
  int pref(const std::string& key) { return prefs().getInt(key); }

  void tap(const std::string& name) {
    ASSERT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.frames(1);
  }

  std::vector<std::string> notices() { return noticesShown(g); }
  bool noticeShown(const std::string& key) { return noticeCount(g, key) > 0; }

  NhaMay* factory(const std::string& name = kMill) {
    eng::Node* node = g.scene().find(name);
    return node ? node->getComponent<NhaMay>() : nullptr;
  }

  // Bought with dollars in the shop, confirmed where the camera stands, built at once and revealed.
  void buildThroughShop(int row) {
    g.click("btnShop");
    g.click(ItemBuild::entryName(ItemBuild::Loai::Congtrinh, row));
    g.click("btnBuyUsd");
    g.frames(2);
    g.click("DialogDiChuyen/btnYes");
    std::string name = "congtrinh" + std::to_string(row) + "0";
    ASSERT_TRUE(g.run("send " + name + " xaynhanh")) << g.takeErrors();
    g.wait(1.5);
    tap(name);
    g.wait(2.5);
  }

  // As the shop's buy button does: made where the camera looks, in move mode, paid in dollars.
  void buyLikeTheShop(const std::string& kind, const std::string& name) {
    eng::Camera* camera = g.engine().mainCamera();
    eng::Vec3 at = camera ? camera->node()->position() : eng::Vec3{};
    eng::Node* made = instantiateAt(kind, g.scene(), nullptr, name, {at.x, at.y, -4});
    ASSERT_NE(made, nullptr) << kind;
    made->send("BeginMove");
    made->send("checkTrung");
    made->send("checkUsd", true);
    g.frames(2);
  }

  // A factory confirmed in an earlier session at a free cell, with its per-instance keys.
  void saveFactory(const std::string& name, int row, int cellX, int cellZ, int level = 1, int cells = 1) {
    std::string counter = "slcongtrinh" + std::to_string(row);
    prefs().setInt(counter, std::max(prefs().getInt(counter), int(name.back() - '0') + 1));
    savePlaced(prefs(), name, cellX, cellZ, level);
    prefs().setInt("slosanxuat" + name, cells);
    prefs().setInt("dangsanxuat" + name, 0);
    prefs().setInt("hoanthanh" + name, 0);
  }

  // Queue keys as the dialog writes them: recipes in order, the head with secondsLeft.
  void saveQueue(const std::string& name, const std::vector<int>& recipes, int secondsLeft) {
    prefs().setInt("dangsanxuat" + name, int(recipes.size()));
    for (size_t k = 0; k < recipes.size(); ++k)
      prefs().setInt("idtrongnhamay" + std::to_string(k + 1) + name, recipes[k]);
    prefs().setInt("time1" + name, secondsLeft);
    ElapsedTime::saveTimerStamp(prefs(), "timethoat" + name, g.engine().clock());
  }

  // Restarts so that the farm is rebuilt `away` seconds after it closed (the loading scene's own
  // seconds included).
  void reopenAfter(double away) {
    g.restart(std::max(0.0, away - loadSeconds_));
    untilFarm(g);
    g.frames(1);
    g.run("send UIDaily mmmClose");  // a returning player finds the day's reward open
  }

  void openDialog(const std::string& name = kMill) {
    g.frames(2);
    tap(name);
    ASSERT_TRUE(DialogNhaMay::instance && DialogNhaMay::instance->isShown())
        << "the factory dialog did not open";
  }

  // Chooses recipe k (0-based) through its button and presses produce.
  void produce(int k) {
    g.click(std::string(DialogNhaMay::kRecipePrefix) + std::to_string(k + 1));
    g.click(DialogNhaMay::kProduceName);
  }

  GameHarness g;
  double loadSeconds_ = 0;
};

}  // namespace game::test
