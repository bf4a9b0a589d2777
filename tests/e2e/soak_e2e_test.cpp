// The short soak: the real binary played for a few game hours (the tutorial by its hand, then a plot
// planted and harvested over and over), killed with SIGKILL at random frames and started again. The
// farm's invariants (the driver's `check`) hold after every restart and every step, and a kill
// takes nothing a wait cannot take: no object, no level, no dollar, no stock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/piped_game.h"
#include "support/temp_dir.h"

namespace {

using test::PipedGame;

constexpr double kFirstRunUtc = 1798761600;  // where the headless clock of every start stands
constexpr double kGameHours = 3;
constexpr int kKillsPerHour = 2;
constexpr const char* kPlot = "congtrinh00";
constexpr const char* kPlant = "DialogTrongNongSan/Detail/btnTrong";
const std::vector<std::string> kObjects{"congtrinh00", "congtrinh10", "chuong00", "congtrinh20"};

std::string clockAt(double gameSeconds) {
  std::time_t t = std::time_t(kFirstRunUtc + gameSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  return text;
}

// What no wait takes away: the placed objects, and the level, dollars and stock never fall.
struct Kept {
  std::vector<std::string> placed;
  long level = 0, usd = 0, stock = 0;
};

Kept kept(PipedGame& game) {
  Kept k;
  for (const std::string& name : kObjects)
    if (!game.ask("pref x" + name).empty()) k.placed.push_back(name);
  k.level = game.number("item Level");
  k.usd = game.number("item Usd");
  k.stock = game.number("pref succhua");
  return k;
}

class Soak {
 public:
  explicit Soak(const TempDir& dir) : data_(dir.path() + "/d"), err_(dir.path() + "/err.txt") {}

  void start() {
    game_ = std::make_unique<PipedGame>(data_, err_);
    game_->send("clock set " + clockAt(time_));
    pass(6);  // the loading scene
    check("after a restart");
  }
  void check(const std::string& when) {
    ++checks_;
    if (std::string line = game_->ask("check"); line != "ok")
      faults_.push_back(when + " at " + std::to_string(long(time_)) + " s: " + line);
  }
  void pass(double seconds) {
    game_->send("wait " + std::to_string(seconds));
    time_ += seconds;
  }
  // The game is killed some frames into a wait of ten minutes (which takes the game longer than the
  // longest pause here), stays closed a while and starts again.
  void killAndRestart(std::mt19937& random) {
    Kept before = kept(*game_);
    game_->send("wait 600");
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 300)(random)));
    if (game_->kill()) ++kills_;
    time_ += 600 + std::uniform_int_distribution<int>(60, 600)(random);
    ++attempts_;
    start();
    Kept after = kept(*game_);
    if (after.placed != before.placed) faults_.push_back("objects lost at a kill");
    if (after.level < before.level || after.usd < before.usd || after.stock < before.stock)
      faults_.push_back("level " + std::to_string(before.level) + "->" + std::to_string(after.level) +
                        ", Usd " + std::to_string(before.usd) + "->" + std::to_string(after.usd) +
                        ", succhua " + std::to_string(before.stock) + "->" + std::to_string(after.stock) +
                        " at a kill");
  }
  // One step of the player: the tutorial's hand while it runs, else the plot's harvest and sowing.
  void play() {
    long step = game_->number("item HuongDan");
    if (step > 0) return followHand(game_->ask("hand"));
    game_->send("tap " + std::string(kPlot));
    game_->send("wait 0.5");
    if (game_->ask("visible " + std::string(kPlant)) == "1") game_->send("click " + std::string(kPlant));
  }

  PipedGame& game() { return *game_; }
  double time() const { return time_; }
  int kills() const { return kills_; }
  int attempts() const { return attempts_; }
  int checks() const { return checks_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void followHand(const std::string& hand) {
    if (hand.rfind("ui:", 0) == 0) return game_->send("click " + hand.substr(3));
    if (hand.rfind("drag:", 0) == 0) return game_->send("drag " + hand.substr(5) + " 0.5 0.25");
    if (hand.rfind("world:", 0) == 0) {
      std::string at = hand.substr(6);
      at[at.find(',')] = ' ';
      return game_->send("tapat " + at);
    }
  }

  std::string data_, err_;
  std::unique_ptr<PipedGame> game_;
  double time_ = 0;
  int kills_ = 0, attempts_ = 0, checks_ = 0;
  std::vector<std::string> faults_;
};

// ISOFARM_SOAK_HOURS stretches the run by hand, with as many kills an hour.
double soakHours() {
  const char* text = std::getenv("ISOFARM_SOAK_HOURS");
  double hours = text ? std::atof(text) : 0;
  return hours > 0 ? hours : kGameHours;
}

TEST(ShortSoak, AFarmKilledAtRandomFramesComesBackSoundAndWhole) {
  const double gameSeconds = soakHours() * 3600;
  const int kills = int(soakHours() * kKillsPerHour);
  TempDir dir;
  Soak soak(dir);
  std::mt19937 random(20261225);
  soak.start();
  ASSERT_TRUE(soak.game().ok());
  const double killEvery = gameSeconds / (kills + 1);
  double nextKill = killEvery;
  while (soak.time() < gameSeconds || soak.attempts() < kills) {
    soak.play();
    soak.check("after a step");
    if (soak.time() >= nextKill) {
      soak.killAndRestart(random);
      nextKill += killEvery;
    } else {
      soak.pass(soak.game().number("item HuongDan") > 0 ? 2 : 20);
    }
  }
  soak.check("at the end");
  std::printf("soak: %.1f game hours, %d kills, %d checks, %zu faults\n", soak.time() / 3600, soak.kills(),
              soak.checks(), soak.faults().size());
  EXPECT_EQ(soak.kills(), soak.attempts()) << "kills that found the game running";
  EXPECT_GT(soak.checks(), 100);
  EXPECT_EQ(soak.game().number("item HuongDan"), 0) << "the tutorial never ended";
  EXPECT_GE(soak.game().number("item Level"), 2) << "three hours of harvests raise the level";
  for (const std::string& f : soak.faults()) ADD_FAILURE() << f << " (" << dir.path() << "/err.txt)";
}

}  // namespace
