// A game killed outright keeps what the last frame saved: the profile and the farm keys land in the
// same commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "engine/platform/headless/driver.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/game.h"
#include "support/game_harness.h"

namespace game {
namespace {

// In the child: plays until the farm has started, reports it through the pipe and waits to be killed.
[[noreturn]] void playUntilFarmThenHang(const std::string& dir, int reportFd) {
  eng::HeadlessPlatform platform(dir);
  std::ostringstream out, err;
  eng::Driver driver(platform, eng::EngineConfig{ISOFARM_DATA_DIR}, install, out, err);
  for (int frame = 0; frame < 600 && driver.engine().scene().currentIndex() != 1; ++frame) driver.frames(1);
  driver.frames(2);
  char started = driver.engine().scene().currentIndex() == 1 ? 'y' : 'n';
  if (write(reportFd, &started, 1) != 1) _exit(3);
  for (;;) pause();
}

TEST(KilledGame, ComesBackAsAReturningPlayer) {
  TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    playUntilFarmThenHang(dir.path(), pipeFds[1]);
  }
  close(pipeFds[1]);
  char started = 0;
  ASSERT_EQ(read(pipeFds[0], &started, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(started, 'y');

  eng::HeadlessPlatform platform(dir.path());
  std::ostringstream out, err;
  eng::Driver driver(platform, eng::EngineConfig{ISOFARM_DATA_DIR}, install, out, err);
  driver.frames(1);
  PlayerInfo* player = GameData::mPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->mmmItemGetAmount(Items::Level), 1);
  EXPECT_EQ(player->mmmItemGetAmount(Items::Usd), 1000);
  EXPECT_EQ(driver.engine().prefs().getInt("slnongsan0"), 5);
  for (int frame = 0; frame < 600 && driver.engine().scene().currentIndex() != 1; ++frame) driver.frames(1);
  EXPECT_EQ(player->mmmItemGetAmount(Items::HuongDan), 0);
  EXPECT_EQ(player->mmmItemGetAmount(Items::Usd), 1000);
}

}  // namespace
}  // namespace game
