#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

// The child: runs frames, each of them writing through writeFrame and committing, and tells the
// parent after each commit which frame it was. Never returns.
using FrameWriter = std::function<void(Prefs&, std::int32_t frame)>;

[[noreturn]] void writeFramesUntilKilled(const std::string& path, int reportFd,
                                         const FrameWriter& writeFrame) {
  log::setEcho(false);
  Prefs prefs(path);
  for (std::int32_t frame = prefs.getInt("frame", -1) + 1;; ++frame) {
    writeFrame(prefs, frame);
    prefs.setInt("frame", frame);
    prefs.commit();
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

void oneKeyAFrame(Prefs& prefs, std::int32_t frame) {
  prefs.setInt("k" + std::to_string(frame), frame);
}

// Forks a writer, reads its reports until it has committed `frames` more frames, kills it;
// returns the last frame it reported.
std::int32_t killWriterAfter(const std::string& path, std::int32_t frames,
                             const FrameWriter& writeFrame = oneKeyAFrame) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    writeFramesUntilKilled(path, pipeFds[1], writeFrame);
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
    // The last commit may still have been on its way to the file; every one before it is there.
    EXPECT_GE(frame, reported - 1);
    for (std::int32_t k = 0; k <= frame; ++k) ASSERT_EQ(prefs.getInt("k" + std::to_string(k), -1), k);
    // A frame lands whole or not at all.
    EXPECT_FALSE(prefs.hasKey("k" + std::to_string(frame + 1)));
  }
}

// Each frame rewrites a few hundred keys, moves a marker key and now and then empties the store, so
// that the kill lands while the writer is inside a frame: what comes back is a whole frame.
void wideFrame(Prefs& prefs, std::int32_t frame) {
  if (frame % 25 == 24) prefs.deleteAll();
  for (int k = 0; k < 300; ++k) prefs.setInt("w" + std::to_string(k), frame);
  prefs.setString("text", "frame " + std::to_string(frame));
  prefs.deleteKey("mark" + std::to_string(frame - 1));
  prefs.setInt("mark" + std::to_string(frame), frame);
}

TEST(PrefsKill, AKillDuringAStreamOfCommitsLeavesAWholeFrame) {
  TempDir dir;
  std::string path = dir.path() + "/store.db";
  // After how many more frames each round is killed.
  for (std::int32_t after : {1, 2, 7, 40, 3, 90}) {
    SCOPED_TRACE("killed after " + std::to_string(after) + " more frames");
    std::int32_t reported = killWriterAfter(path, after, wideFrame);
    ASSERT_GE(reported, 0);

    Prefs prefs(path);
    std::int32_t frame = prefs.getInt("frame", -1);
    EXPECT_GE(frame, reported - 1);
    for (int k = 0; k < 300; ++k) ASSERT_EQ(prefs.getInt("w" + std::to_string(k), -1), frame) << "key w" << k;
    EXPECT_EQ(prefs.getString("text"), "frame " + std::to_string(frame));
    std::vector<std::string> marks = prefs.keysWithPrefix("mark");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front(), "mark" + std::to_string(frame));
  }
}

}  // namespace
}  // namespace eng
