// The real binary against folders and inputs a hostile user would give it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means the shell ended without a normal exit. The tests expect 0, 1 or 2, so a
// run cut short by a signal matches none of them.
struct RunResult {
  std::string out, err;
  int exitCode = -1;
};

// A file that does not exist reads as an empty string, which lets a test poll for output before
// the file is there.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the binary with the script on standard input; prefix goes before it (environment, setpriv).
RunResult run(const TempDir& dir, const std::string& args, const std::string& script,
              const std::string& prefix = "") {
  // The count is shared by all tests of the process, so several runs in one folder keep their own
  // script, output and error files.
  static int count = 0;
  std::string base = dir.path() + "/run" + std::to_string(++count);
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the shell opens it.
  std::ofstream(base + ".script") << script;
  std::string cmd = prefix + " " + ISOFARM_BIN + " " + args + " < " + base + ".script > " + base +
                    ".out 2> " + base + ".err";
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code, so it must be unpacked before it is
  // compared.
  RunResult r{readFile(base + ".out"), readFile(base + ".err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  return r;
}

RunResult runHeadless(const TempDir& dir, const std::string& data, const std::string& script,
                      const std::string& prefix = "") {
  return run(dir, "--headless --data-dir " + data + " --script -", script, prefix);
}

// Finds the first line of the form "key = value" and drops the key and the three characters of " =
// ". A missing file or key gives an empty string, which callers must rule out, since a search for
// an empty string succeeds in any text.
std::string lineOf(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
  return "";
}

std::string translation(const std::string& code, const std::string& key) {
  return lineOf(std::string(ISOFARM_DATA_DIR) + "/lg/" + code, key);
}

// The loading scene lasts about four seconds.
constexpr const char* kUntilFarm = "wait 6\n";

TEST(SavesE2E, ASecondCopyOnAnOpenFarmSaysSoAndLeavesItAlone) {
  TempDir dir;
  std::string data = dir.path() + "/data";
  std::string firstOut = dir.path() + "/first.out";
  std::string cmd = std::string(ISOFARM_BIN) + " --headless --data-dir " + data + " --script - > " +
                    firstOut + " 2>" + dir.path() + "/first.err";
  // The pipe leads to the game's standard input and stays open, so the first copy keeps running
  // between commands. Its answers go to a file, because popen carries one direction.
  FILE* first = popen(cmd.c_str(), "w");
  ASSERT_NE(first, nullptr);
  std::fprintf(first, "%sitem Level\n", kUntilFarm);
  // Without the flush the commands could stay in this process's buffer and the loop below would
  // wait its full 600 times 50 ms, 30 seconds, for nothing.
  std::fflush(first);
  // The first copy holds the farm once it has answered.
  for (int tries = 0; tries < 600 && readFile(firstOut).find("Level=") == std::string::npos; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(readFile(firstOut).find("Level=1"), std::string::npos) << readFile(firstOut);
  std::string storeBefore = readFile(data + "/isofarm.db");

  const std::pair<const char*, const char*> languages[] = {
      {"en_US.UTF-8", "en"}, {"ru_RU.UTF-8", "ru"}, {"ja_JP.UTF-8", "jp"}};
  for (auto [locale, code] : languages) {
    SCOPED_TRACE(locale);
    // LC_ALL and LC_MESSAGES outrank LANG, so both are emptied to let LANG choose the language.
    // The script tries to add 500 dollars, which would show in the final balance if a second copy
    // got in.
    RunResult second = runHeadless(dir, data, "item Level\nsend Manager TangUsd 500\nquit\n",
                                   std::string("LC_ALL= LC_MESSAGES= LANG=") + locale);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.out, "") << "the second copy answers nothing";
    std::string message = translation(code, "farmalreadyopen");
    ASSERT_FALSE(message.empty());
    EXPECT_NE(second.err.find(message), std::string::npos) << second.err;
  }
  EXPECT_EQ(readFile(data + "/isofarm.db"), storeBefore) << "the second copies touched nothing";

  std::fprintf(first, "send Manager TangUsd 77\nsend Manager TangCoin 3\nwait 1\nquit\n");
  // pclose waits for the first copy to end, so the next run finds the farm released.
  EXPECT_EQ(WEXITSTATUS(pclose(first)), 0) << readFile(dir.path() + "/first.err");

  RunResult after = runHeadless(dir, data, std::string(kUntilFarm) + "item Usd\nitem Coin\nquit\n");
  EXPECT_EQ(after.exitCode, 0) << after.err;
  // The new farm's 1000 dollars and 50 coins plus the 77 and 3 sent above. The comparison is
  // exact, so one stray 500 would give 1577 and fail.
  EXPECT_EQ(after.out, "Usd=1077\nCoin=53\n") << "every save of the first copy is there";
}

// Root ignores permissions: the read-only run becomes the folder's owner, the user nobody.
std::string asFolderOwner(const std::string& folder) {
  // An ordinary user already owns the folder and needs no prefix. When a chown fails, the prefix
  // "false" runs in place of the game and exits 1, so the test fails instead of passing as root.
  if (geteuid() != 0) return "";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (chown(entry.path().c_str(), 65534, 65534) != 0) return "false";
  // The recursive walk yields the contents but not the folder itself, which needs its own chown.
  if (chown(folder.c_str(), 65534, 65534) != 0) return "false";
  return "setpriv --reuid=65534 --regid=65534 --clear-groups";
}

TEST(SavesE2E, AReadOnlyFolderShowsTheSavedFarmWithTheWarning) {
  const std::pair<const char*, const char*> languages[] = {
      {"en_US.UTF-8", "en"}, {"ru_RU.UTF-8", "ru"}, {"ja_JP.UTF-8", "jp"}};
  for (auto [locale, code] : languages) {
    SCOPED_TRACE(locale);
    // A folder for each language, so each starts from a new farm and none meets the read-only
    // files of the one before.
    TempDir dir;
    std::string data = dir.path() + "/data";
    std::string language = std::string("LC_ALL= LC_MESSAGES= LANG=") + locale;
    RunResult saved =
        runHeadless(dir, data, std::string(kUntilFarm) + "send Manager TangUsd 55\nwait 1\nquit\n", language);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    std::string shots = dir.path() + "/shots";
    fs::create_directory(shots);
    // The user nobody must be able to pass through this folder to reach the data and the shots. It
    // needs no write access here, as the shell opens the output files before setpriv changes the
    // user.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(shots, fs::perms::all);
    std::string owner = asFolderOwner(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    std::string script = std::string(kUntilFarm) + "item Usd\nvisible SaveWarning\ntext SaveWarning/Text\n" +
                         "send Manager TangUsd 5\nframes 2\nitem Usd\nscreenshot " + shots + "/readonly-" +
                         code + ".png\nquit\n";
    // The owner prefix comes last: the shell takes NAME=value words as environment only ahead of
    // the command.
    RunResult r = runHeadless(dir, data, script, language + " SDL_VIDEODRIVER=offscreen " + owner);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string warning = translation(code, "cannotsave");
    ASSERT_FALSE(warning.empty());
    // 1000 and the 55 saved earlier; a new farm would answer 1000. The 5 sent in this run then
    // make 1060.
    EXPECT_NE(r.out.find("Usd=1055\n"), std::string::npos) << "the saved farm, not a new one: " << r.out;
    EXPECT_NE(r.out.find("SaveWarning=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SaveWarning/Text=" + warning + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Usd=1060\n"), std::string::npos) << "the game plays on: " << r.out;
    if (const char* keep = std::getenv("ISOFARM_KEEP_SHOTS"))
      fs::copy_file(shots + "/readonly-" + code + ".png", std::string(keep) + "/readonly-" + code + ".png",
                    fs::copy_options::overwrite_existing);
  }
}

TEST(SavesE2E, ADataFolderThatCannotBeMadeIsNamedWithItsReason) {
  TempDir dir;
  std::ofstream(dir.path() + "/file") << "not a folder";
  // The link points to itself, so resolving it fails for root as well, as do the other cases, none
  // of which depends on permissions.
  fs::create_directory_symlink(dir.path() + "/loop", dir.path() + "/loop");
  const std::string longName(300, 'n');
  const std::pair<std::string, std::string> cases[] = {
      {"under a file", "--data-dir " + dir.path() + "/file/farm"},
      {"a file in the way", "--data-dir " + dir.path() + "/file"},
      {"a symlink loop", "--data-dir " + dir.path() + "/loop/farm"},
      {"a name too long", "--data-dir " + dir.path() + "/" + longName},
  };
  for (const auto& [name, args] : cases) {
    SCOPED_TRACE(name);
    RunResult r = run(dir, args + " --headless --script -", "item Level\nquit\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("isofarm: cannot create the data folder " + dir.path()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // With no --data-dir the folder comes from XDG_DATA_HOME with /isofarm added, here again beneath
  // a plain file.
  RunResult xdg =
      run(dir, "--headless --script -", "item Level\nquit\n", "XDG_DATA_HOME=" + dir.path() + "/file");
  EXPECT_EQ(xdg.exitCode, 1);
  EXPECT_NE(xdg.err.find("cannot create the data folder " + dir.path() + "/file/isofarm"), std::string::npos)
      << xdg.err;
}

TEST(SavesE2E, AbsurdDriverInputIsAnErrorAndExitsTwo) {
  TempDir dir;
  std::string data = dir.path() + "/data";
  // /dev/full opens normally and fails on writing, while the path under /nonexistent fails on
  // opening, so both ways of losing a picture are covered.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1e12", "wait needs seconds"},
      {"wait 99999999", "wait needs seconds"},
      {"frames 1e10", "frames needs a whole count"},
      {"frames 2.5", "frames needs a whole count"},
      {"frames -1", "frames needs a whole count"},
      {"hold Manager 1e12", "hold needs seconds"},
      {"send Manager TangUsd nan", "send needs a finite number"},
      {"send Manager TangUsd -inf", "send needs a finite number"},
      {"send Manager TangUsd 1e20", "send needs a finite number"},
      {"screenshot /dev/full", "could not write /dev/full"},
      {"screenshot /nonexistent/shot.png", "could not write /nonexistent/shot.png"},
      {"clock advance 1e300", "clock set"},
      {"restart 1e300", "restart needs seconds"},
      {"tapat 1e300 0", "tapat needs X Y"},
  };
  for (auto [command, error] : cases) {
    SCOPED_TRACE(command);
    // The query after the bad command shows that the script runs on and the error surfaces in the
    // exit code. The cases share one farm, so 1000 also shows that no earlier case left a change
    // behind.
    RunResult r = runHeadless(dir, data, std::string(kUntilFarm) + command + "\nitem Usd\nquit\n",
                              "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(std::string("error: ") + error), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Usd=1000\n"), std::string::npos) << "nothing changed: " << r.out;
  }
  RunResult folder = run(dir, "--headless --data-dir " + data + " --script " + dir.path(), "");
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find("error: cannot read script " + dir.path()), std::string::npos) << folder.err;
}

TEST(SavesE2E, TheLogStaysBounded) {
  TempDir dir;
  std::string data = dir.path() + "/data";
  fs::create_directories(data);
  // 3 << 20 is 3145728 bytes, three times the 1048576 that the new log must stay under after the
  // start.
  std::ofstream(data + "/isofarm.log") << std::string(3 << 20, 'x') << "\n";
  RunResult r = runHeadless(dir, data, "frames 2\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_LT(fs::file_size(data + "/isofarm.log"), 1u << 20) << "a new file began";
  EXPECT_TRUE(fs::exists(data + "/isofarm.log.1")) << "the old lines are kept once";
}

}  // namespace
