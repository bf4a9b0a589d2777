// Steps the tests of the object dialogs share: the storage game with crop plots, a plot built in an
// earlier session, and planting on it through the plot's own operation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "game/crops/CropsInstall.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/Odat.h"
#include "game/storage/barn_steps.h"

namespace game::test {

inline void installDialogGame(eng::Engine& engine) {
  installStorageGame(engine);
  installCrops(engine);
}

class DialogGame : public StorageGame {
 public:
  DialogGame() : StorageGame(installDialogGame) {}
};

// A returning player's farm with the plot "congtrinh00" built in an earlier session, money to
// spend and every crop unlocked.
class PlotFarm : public ::testing::Test {
 protected:
  static constexpr const char* kPlot = "congtrinh00";

  void SetUp() override {
    untilFarm(g);
    g.prefs().setInt("slcongtrinh0", 1);
    savePlaced(g.prefs(), kPlot, 20, 12);
    untilSettledFarm(g);
    ASSERT_NE(plot(), nullptr) << "the saved plot was not rebuilt";
    g.player().mmmItemSet(Items::Level, 30);
    g.player().mmmItemSet(Items::Usd, 1000);
    g.player().mmmItemSet(Items::Coin, 50);
  }

  Odat* plot() {
    eng::Node* node = g.scene().find(kPlot);
    return node ? node->getComponent<Odat>() : nullptr;
  }
  // The first crop growing for that many seconds.
  static int cropGrowing(int seconds) {
    const auto& rows = DataNongSan::mmmGet()->data;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].time == seconds) return int(i);
    return -1;
  }
  void plant(int crop) {
    ASSERT_TRUE(g.run("send " + std::string(kPlot) + " trongCay " + std::to_string(crop))) << g.takeErrors();
    g.wait(2);  // the sowing
  }

  DialogGame g;
};

}  // namespace game::test
