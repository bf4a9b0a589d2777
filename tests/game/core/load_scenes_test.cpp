/*
 * Plays the loading scene through GameHarness and checks its tips, its balloon and its fill bar
 * against game time. Each test starts a harness, reaches the LoadScenes component through the live
 * scene and then advances frames or seconds, so results hang on the seed and the simulated clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "game/core/LoadScenes.h"
#include "game/core/harness_steps.h"

namespace game {
namespace {

LoadScenes* loadingOf(GameHarness& g) {
  eng::Node* canvas = g.scene().find("LoadingCanvas");
  return canvas ? canvas->getComponent<LoadScenes>() : nullptr;
}

int visibleTips(const LoadScenes& loading) {
  int shown = 0;
  for (eng::Node* tip : loading.mangTIP) shown += tip->activeSelf() ? 1 : 0;
  return shown;
}

TEST(LoadScenes, ExactlyOneTranslatedTipIsShown) {
  GameHarness g;
  LoadScenes* loading = loadingOf(g);
  ASSERT_NE(loading, nullptr);
  ASSERT_GE(loading->mangTIP.size(), 6u);
  // No tip is active before the first frame; a test must advance at least one before it looks for
  // the chosen tip.
  EXPECT_EQ(visibleTips(*loading), 0);
  g.frames(2);
  EXPECT_EQ(visibleTips(*loading), 1);
  for (eng::Node* tip : loading->mangTIP)
    if (tip->activeSelf()) {
      EXPECT_NE(eng::ui::textOf(*tip), tip->name()) << "the tip shows its translation";
    }
}

TEST(LoadScenes, TheTipIsChosenAtRandom) {
  std::set<std::string> shown;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    GameHarness g("US", seed);
    g.frames(1);
    for (eng::Node* tip : loadingOf(g)->mangTIP)
      if (tip->activeSelf()) shown.insert(tip->name());
  }
  // Two different names already rule out a fixed choice; asking for every tip would tie the test
  // to the generator's distribution.
  EXPECT_GE(shown.size(), 2u);
}

// A seeded run repeats: the same seed shows the same tip, which is what repeatable play-throughs need.
TEST(LoadScenes, TheSameSeedShowsTheSameTip) {
  auto shownTip = [](uint32_t seed) {
    GameHarness g("US", seed);
    g.frames(1);
    for (eng::Node* tip : loadingOf(g)->mangTIP)
      if (tip->activeSelf()) return tip->name();
    return std::string();
  };
  for (uint32_t seed : {3u, 17u, 4096u}) EXPECT_EQ(shownTip(seed), shownTip(seed)) << seed;
}

TEST(LoadScenes, BalloonAfterEightTenthsOfASecond) {
  GameHarness g;
  eng::Node* balloon = loadingOf(g)->bongbay;
  g.wait(0.75);
  EXPECT_FALSE(balloon->activeSelf());
  g.wait(0.1);
  EXPECT_TRUE(balloon->activeSelf());
}

TEST(LoadScenes, BarFillsThenTheFarmLoadsOnce) {
  GameHarness g;
  int loads = 0;
  g.scene().registerBuilder(test::kFarmScene, [&](eng::Scene&) { ++loads; });
  LoadScenes* loading = loadingOf(g);
  eng::Image* bar = loading->imgFill;
  g.wait(2);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  int frames = 0;
  while (g.scene().currentIndex() != test::kFarmScene && frames < 600) {
    g.frames(1);
    ++frames;
  }
  // Half full at 2 s means full at about 4 s. The remaining frames count as 1/60 s each, so 125 of
  // them give 2 + 2.083 = 4.083 s.
  double seconds = 2 + frames / 60.0;
  EXPECT_GE(seconds, 4.0);
  EXPECT_LE(seconds, 4.5);
  // Three more seconds give a repeated load the time to show up.
  g.wait(3);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace game
