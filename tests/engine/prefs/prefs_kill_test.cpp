#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// The child: one commit per frame, then tells the parent which frame is on disk. Never returns.
[[noreturn]] void writeFramesUntilKilled(const std::string& path, int reportFd) {
  log::setEcho(false);
  Prefs prefs(path);
  for (std::int32_t frame = prefs.getInt("frame", -1) + 1;; ++frame) {
    prefs.setInt("frame", frame);
    prefs.setInt("k" + std::to_string(frame), frame);
    prefs.commit();
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

// Forks a writer, reads its reports until it has committed `frames` more frames, kills it;
// returns the last frame it reported.
std::int32_t killWriterAfter(const std::string& path, std::int32_t frames) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    writeFramesUntilKilled(path, pipeFds[1]);
  }
  close(pipeFds[1]);
  std::int32_t first = -1, last = -1, frame = 0;
  while (last - first < frames && read(pipeFds[0], &frame, sizeof frame) == sizeof frame) {
    if (first < 0) first = frame;
    last = frame;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
  return last;
}

TEST(PrefsKill, EveryReportedFrameSurvivesSigkill) {
  TempDir dir;
  std::string path = dir.path() + "/store.db";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::int32_t reported = killWriterAfter(path, 100);
    ASSERT_GE(reported, 100 * (round + 1) - 1);

    Prefs prefs(path);
    std::int32_t frame = prefs.getInt("frame", -1);
    EXPECT_GE(frame, reported);
    for (std::int32_t k = 0; k <= frame; ++k) ASSERT_EQ(prefs.getInt("k" + std::to_string(k), -1), k);
    // A frame lands whole or not at all.
    EXPECT_FALSE(prefs.hasKey("k" + std::to_string(frame + 1)));
  }
}

}  // namespace
}  // namespace eng
