// The whole tutorial through the real binary, played by someone who only follows the hand (the
// driver's `hand` query): from a new farm to the truck's payment that ends it, then a restart.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The game on the other end of two pipes, answering one command at a time.
class Game {
 public:
  explicit Game(const std::string& dataDir, const std::string& errFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (FILE* err = std::fopen(errFile.c_str(), "w")) dup2(fileno(err), 2);
      close(in[1]);
      close(out[0]);
      execl(ISOFARM_BIN, ISOFARM_BIN, "--headless", "--data-dir", dataDir.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Game() {
    if (to_) {
      send("quit");
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

  bool ok() const { return to_ && from_; }
  void send(const std::string& command) {
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
  }
  // A query's value: what follows "=" on the line it prints.
  std::string ask(const std::string& query) {
    send(query);
    char line[1024];
    if (!std::fgets(line, sizeof line, from_)) return "<no answer>";
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    size_t eq = s.find('=');
    return eq == std::string::npos ? s : s.substr(eq + 1);
  }
  int number(const std::string& query) {
    std::string value = ask(query);
    return value.empty() || value.find_first_not_of("-0123456789") != std::string::npos ? -1
                                                                                        : std::stoi(value);
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// What a finger does for the hand: click the element, tap the point, drag the object a little.
void follow(Game& game, const std::string& hand) {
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
  Game game(dir.path() + "/d", dir.path() + "/err.txt");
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
