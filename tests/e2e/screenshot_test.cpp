// The real binary takes screenshots headless and in a real window under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace {

// A flat picture compresses to a few kilobytes; the loading scene with its art and text does not.
constexpr uintmax_t kPictureWithContent = 20000;

int runGame(const TempDir& dir, const std::string& script, const std::string& flags,
            const std::string& env = "") {
  std::ofstream(dir.path() + "/s.txt") << script;
  std::string cmd = env + " " + ISOFARM_BIN + flags + " --data-dir " + dir.path() + "/d --script " +
                    dir.path() + "/s.txt 2>/dev/null";
  return std::system(cmd.c_str());
}

TEST(ScreenshotE2E, HeadlessScreenshotShowsTheLoadingScene) {
  TempDir dir;
  std::string shot = dir.path() + "/shot.png";
  EXPECT_EQ(runGame(dir, "wait 1\nscreenshot " + shot + "\n", " --headless"), 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), kPictureWithContent);
}

// Starts Xvfb on a display of its own for the length of the test.
class Xvfb {
 public:
  explicit Xvfb(int display) : display_(":" + std::to_string(display)) {
    pid_ = fork();
    if (pid_ == 0) {
      execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  std::string display_;
  pid_t pid_ = -1;
};

TEST(ScreenshotE2E, WindowScreenshotUnderXvfbShowsTheLoadingScene) {
  Xvfb xvfb(90 + int(getpid() % 9));
  TempDir dir;
  std::string shot = dir.path() + "/window.png";
  int rc =
      runGame(dir, "wait 1\nscreenshot " + shot + "\n", "", "SDL_VIDEODRIVER=x11 DISPLAY=" + xvfb.display());
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), kPictureWithContent);
}

}  // namespace
