/*
 * Checks that a StoreLock turns away a second holder of the same store path, in this process and
 * in a forked child, until the first is destroyed.
 */
#include "engine/prefs/store_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

TEST(StoreLock, OneHolderAtATime) {
  TempDir dir;
  std::string store = dir.path() + "/isofarm.db";
  auto first = std::make_unique<StoreLock>(store);
  EXPECT_FALSE(first->takenElsewhere());
  EXPECT_TRUE(StoreLock(store).takenElsewhere()) << "a second holder in this process";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit skips destructors and exit handlers, so the child never releases the inherited lock
  // object itself; exit code 0 means refused.
  if (child == 0) _exit(StoreLock(store).takenElsewhere() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused as well";
  EXPECT_FALSE(StoreLock(dir.path() + "/other.db").takenElsewhere()) << "another store is free";
  first.reset();
  EXPECT_FALSE(StoreLock(store).takenElsewhere()) << "free once the holder is gone";
}

TEST(StoreLock, AFolderThatRefusesTheFileLeavesTheStoreUnlocked) {
  log::setEcho(false);
  // No lock file can be made under /proc, which must not read as taken.
  StoreLock lock("/proc/isofarm/none.db");
  log::setEcho(true);
  EXPECT_FALSE(lock.takenElsewhere());
}

}  // namespace
}  // namespace eng
