// The steps the pen tests share: a returning player's farm, a pen bought in the shop or saved from
// an earlier session, feed in the barn, taps, restarts and the state the player sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/livestock/PenTemplate.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/Inventory.h"
#include "game/world/Manager.h"

namespace game::test {

class PenFarm : public ::testing::Test {
 protected:
  static constexpr const char* kPen = "chuong00";
  static constexpr int kCow = 0;

  void SetUp() override {
    untilFarm(g);
    g.restart(1);  // a returning player: the tutorial is over
    untilFarm(g);
    g.frames(1);
    ASSERT_NE(DataVatNuoi::mmmGet(), nullptr) << "no livestock catalogue";
    player().mmmItemSet(Items::Usd, 5000);
    player().mmmItemSet(Items::Coin, 100);
    player().mmmItemSet(Items::Congnhan, 20);
    player().mmmItemSet(Items::Level, 30);
    std::function<void(const std::string&)> shown = GameData::mIns->mNoticeCanvas;
    GameData::mIns->mNoticeCanvas = [this, shown](const std::string& text) {
      notices.push_back(text);
      if (shown) shown(text);
    };
  }

  static PlayerInfo& player() { return *GameData::mPlayer(); }
  static int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  static const VatNuoi& cow() { return DataVatNuoi::mmmGet()->data[kCow]; }
  eng::Prefs& prefs() { return g.prefs(); }

  // Writes the keys a confirmed, built pen of kind 0 leaves, standing on cell (i, j), and reopens.
  void savedPen(const std::string& trangthai = "doi", int level = 1, int i = 20, int j = 14) {
    eng::Vec2 local = Manager::instance->NodeToLocalPos(i, j);
    eng::Vec3 corner = Manager::instance->node()->localToWorld({local.x, local.y, 0});
    prefs().setInt("slchuong0", 1);
    prefs().setFloat("xchuong00", corner.x);
    prefs().setFloat("ychuong00", corner.y);
    prefs().setInt("quaychuong00", 1);
    prefs().setInt("lvchuong00", level);
    prefs().setInt("lvupgradechuong00", 1);
    prefs().setString("trangthaichuong00", trangthai);
    reopen(1);
    ASSERT_NE(pen(), nullptr) << "the saved pen was not rebuilt";
  }

  void reopen(double secondsAway) {
    g.restart(secondsAway);
    ASSERT_GT(framesUntilFarm(g), 0);
    g.frames(1);
    g.run("send UIDaily mmmClose");  // a returning player finds the day's reward open
  }

  ChuongVatNuoi* pen(const std::string& name = kPen) {
    eng::Node* n = g.scene().find(name);
    return n ? n->getComponent<ChuongVatNuoi>() : nullptr;
  }
  std::string state() { return prefs().getString("trangthaichuong00"); }

  // Feed of the cow in the barn, and the barn's fill and room.
  void stockFeed(int n) { Inventory::storeGoods(prefs(), Loai::spnhamay, DataVatNuoi::feedOf(kCow), n); }
  int feed() { return Inventory::goodsCount(prefs(), Loai::spnhamay, DataVatNuoi::feedOf(kCow)); }
  int milk() { return Inventory::goodsCount(prefs(), Loai::spvatnuoi, kCow); }
  int manure() { return Inventory::goodsCount(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kManure); }
  int used() { return prefs().getInt("succhua"); }
  void setRoom(int room) { prefs().setInt("succhuamax", used() + room); }

  void send(const std::string& op, const std::string& name = kPen) {
    ASSERT_TRUE(g.run("send " + name + " " + op)) << g.takeErrors();
  }
  // A tap, then the half second the camera takes to centre the pen.
  void tap(const std::string& name = kPen) {
    ASSERT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.wait(0.6);
  }
  // The camera over the pen, as a player's drag brings it there.
  void lookAtPen() {
    eng::Node& camera = *g.engine().mainCamera()->node();
    const eng::Vec3 at = pen()->node()->position();
    camera.setPosition({at.x, at.y, camera.position().z});
  }
  bool shown(size_t part) { return pen()->node()->child(part)->activeInHierarchy(); }
  std::vector<eng::Skeleton*> animals() {
    std::vector<eng::Skeleton*> found;
    pen()->node()->child(pen_template::kAnimals)->getComponentsInChildren(found, true);
    return found;
  }
  // The clip every animal plays; fails when they disagree.
  std::string clip() {
    std::string first;
    std::vector<eng::Skeleton*> all = animals();
    for (size_t i = 0; i < all.size(); ++i) {
      std::string name(all[i]->animation());
      if (i == 0) first = name;
      EXPECT_EQ(name, first) << "animal " << i;
    }
    return first;
  }
  // Notices of that key shown since the test began, through the profile, or on show over the farm.
  int noticeCount(const std::string& key) { return textShownCount(QVRLanguage::mmmTranslation(key)); }
  int textShownCount(const std::string& wanted) {
    std::vector<std::string> texts = notices;
    for (const std::string& shown : noticesShown(g)) texts.push_back(shown);
    int n = 0;
    for (const std::string& t : texts) n += t == wanted;
    return n;
  }
  bool noticed(const std::string& key) { return noticeCount(key) > 0; }
  // Fed from the dialog the tap opens.
  void feedByDialog() {
    tap();
    g.click("DialogChoVatNuoiAn/bg/bg/btnChoAn");
  }

  GameHarness g;
  std::vector<std::string> notices;
};

}  // namespace game::test
