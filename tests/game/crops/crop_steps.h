// The steps the crop tests share: a returning player's farm with built plots, the crop catalogue,
// and planting, growing and harvesting through the game's own operations and taps.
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
#include "game/crops/CropsInstall.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/Odat.h"
#include "game/crops/PlotTemplate.h"
#include "game/meta/QVRLanguage.h"
#include "game/storage/StorageInstall.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"

namespace game::test {

inline PlayerInfo& player() {
  return *GameData::mPlayer();
}
inline int amount(Items kind) {
  return player().mmmItemGetAmount(kind);
}

inline const std::vector<NongSan>& cropRows() {
  return DataNongSan::mmmGet()->data;
}

// The first crop of the catalogue that grows for exactly that many seconds; -1 when none does.
inline int cropGrowing(int seconds) {
  const std::vector<NongSan>& rows = cropRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].time == seconds) return int(i);
  return -1;
}

// A farm whose plots "congtrinh00" (and "congtrinh01" when asked) were placed and built in an
// earlier session, so the tutorial is over; the player has money and the given level.
class CropFarm : public ::testing::Test {
 protected:
  static constexpr const char* kPlot = "congtrinh00";
  static constexpr const char* kSecondPlot = "congtrinh01";
  static constexpr int kLevel = 30;

  void SetUp() override { openFarm(1); }

  void openFarm(int plots) {
    // Registered for the whole run; the game's own install may already have done it.
    installStorage(g.engine());
    installCrops(g.engine());
    untilFarm(g);
    ASSERT_NE(DataNongSan::mmmGet(), nullptr) << "no crop catalogue";
    for (int n = 0; n < plots; ++n) savePlot(n, 20 + 3 * n, 8);
    reopen(1);
    ASSERT_NE(plot(), nullptr) << "the saved plot was not rebuilt";
    setMoney(1000, 100);
    player().mmmItemSet(Items::Level, kLevel);
  }

  // Writes the keys a confirmed, built plot leaves behind, standing on cell (i, j).
  void savePlot(int n, int i, int j) {
    std::string name = "congtrinh0" + std::to_string(n);
    prefs().setInt("slcongtrinh0", n + 1);
    savePlaced(prefs(), name, i, j);
  }

  // Closes the game, moves the clock on and opens it again; returns the seconds the loading scene
  // took, which also count as time away.
  double reopen(double secondsAway) {
    g.restart(secondsAway);
    int frames = framesUntilFarm(g);
    EXPECT_GT(frames, 0) << "the farm never loaded";
    g.frames(1);  // the rebuilt objects start
    return frames / 60.0;
  }

  void setMoney(int usd, int coin) {
    player().mmmItemSet(Items::Usd, usd);
    player().mmmItemSet(Items::Coin, coin);
  }

  Odat* plot(const std::string& name = kPlot) {
    eng::Node* n = g.scene().find(name);
    return n ? n->getComponent<Odat>() : nullptr;
  }
  eng::Prefs& prefs() { return g.prefs(); }

  void send(const std::string& op, int arg, const std::string& name = kPlot) {
    ASSERT_TRUE(g.run("send " + name + " " + op + " " + std::to_string(arg))) << g.takeErrors();
  }
  void send(const std::string& op, const std::string& name = kPlot) {
    ASSERT_TRUE(g.run("send " + name + " " + op)) << g.takeErrors();
  }
  // A tap, then the half second the camera takes to centre the plot (a tap while the view still
  // slides moves under the finger and is no tap).
  void tap(const std::string& name = kPlot) {
    ASSERT_TRUE(g.run("tap " + name)) << g.takeErrors();
    g.wait(0.6);
  }

  // Planted, finished at once and past the growth step that shows it ripe.
  void ripe(int crop, const std::string& name = kPlot) {
    send("trongCay", crop, name);
    send("DungVangQuaNhanh", name);
    g.wait(1.1);
    ASSERT_LE(plot(name)->time, 0);
  }

  // The picture on every crop spot of a plot ("" for none); fails when the spots disagree.
  std::string spotPicture(const std::string& name = kPlot) {
    eng::Node* picture = plot(name)->node()->child(placeable_child::kPicture);
    std::string first;
    for (size_t i = 0; i < picture->childCount(); ++i) {
      std::string sprite = picture->child(i)->getComponent<eng::SpriteRenderer>()->sprite();
      if (i == 0) first = sprite;
      EXPECT_EQ(sprite, first) << "spot " << i << " of " << name;
    }
    return first;
  }
  bool childShown(size_t index, const std::string& name = kPlot) {
    return plot(name)->node()->child(index)->activeSelf();
  }

  std::vector<std::string> notices() { return noticesShown(g); }
  bool noticeShown(const std::string& key) { return noticeCount(g, key) > 0; }

  GameHarness g;
};

}  // namespace game::test
