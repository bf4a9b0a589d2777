// The whole tutorial through the real binary, played by someone who only follows the hand (the
// driver's `hand` query): from a new farm to the truck's payment that ends it, then a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/piped_game.h"
#include "support/temp_dir.h"

namespace {

using test::PipedGame;

// What a finger does for the hand: click the element, tap the point, drag the object a little.
void follow(PipedGame& game, const std::string& hand) {
  if (hand.rfind("ui:", 0) == 0) return game.send("click " + hand.substr(3));
  if (hand.rfind("drag:", 0) == 0) return game.send("drag " + hand.substr(5) + " 0.5 0.25");
  if (hand.rfind("world:", 0) == 0) {
    std::string at = hand.substr(6);
    at[at.find(',')] = ' ';
    return game.send("tapat " + at);
  }
  game.send("wait 1");
}

TEST(TutorialE2E, FollowingOnlyTheHandLeadsFromANewFarmToTheEndAndTheFarmKeepsWhatItBuilt) {
  TempDir dir;
  PipedGame game(dir.path() + "/d", dir.path() + "/err.txt");
  ASSERT_TRUE(game.ok());
  game.send("wait 6");
  int top = 0, step = 1;
  std::vector<int> steps;
  for (int round = 0; round < 600 && step > 0; ++round) {
    step = game.number("item HuongDan");
    if (step <= 0) break;
    top = std::max(top, step);
    if (steps.empty() || steps.back() != step) steps.push_back(step);
    follow(game, game.ask("hand"));
    game.send("wait 2");
  }
  std::string path;
  for (int s : steps) path += " " + std::to_string(s);
  ASSERT_EQ(step, 0) << "the hand led to step " << top << " and stopped; steps:" << path << " (see "
                     << dir.path() << "/err.txt)";
  EXPECT_EQ(top, 39) << "the tutorial ends with the truck's payment at its last step; steps:" << path;
  game.send("wait 2");
  EXPECT_EQ(game.number("item HuongDan"), 0);

  // The plot, the house, the pen and the feed mill the tutorial built are still there after a restart.
  const std::vector<std::string> built{"congtrinh00", "congtrinh10", "chuong00", "congtrinh20"};
  for (const std::string& name : built) EXPECT_NE(game.ask("pref x" + name), "") << name;
  game.send("restart 5");
  game.send("wait 6");
  EXPECT_EQ(game.number("item HuongDan"), 0) << "the tutorial never comes back";
  for (const std::string& name : built) {
    EXPECT_NE(game.ask("pref x" + name), "") << name;
    EXPECT_EQ(game.ask("visible " + name + "/1"), "1") << name << " is on the farm";
  }
}

}  // namespace
