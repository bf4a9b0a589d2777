// The player: follows the tutorial's hand, then keeps the farm busy through the real interface
// (taps, clicks and queries of the automation driver), closing the game between sessions.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/autoplay/Catalogue.h"
#include "tools/autoplay/Child.h"

namespace autoplay {

struct Options {
  std::string game;
  std::string dataDir;       // the farm's data folder (the child's --data-dir)
  std::string catalogueDir;  // the game's data folder, for its catalogues
  std::string out;           // farm.csv, decisions.log and the child's stderr go here
  double hours = 24 * 30;    // game time to play
  unsigned seed = 1;
  bool check = false;
  double killsPerDay = 0;
  std::string shotsAt;  // "1,10,20": screenshots of the farm on reaching these levels
};

struct Summary {
  double days = 0;
  int level = 0, actions = 0, restarts = 0, kills = 0, checks = 0, failures = 0;
  bool tutorialDone = false, deadEnd = false, crashed = false;
  std::vector<std::string> reasons;
};

class Bot {
 public:
  Bot(Options options, Catalogue catalogue);
  Summary run();

 private:
  // ---- the child and game time ----
  bool open();                    // a new child on the data folder, the clock at now_
  void closeFor(double seconds);  // restart SECONDS (closed period)
  void wait(double seconds);      // frames; may be cut short by a planned kill
  void afterKill();
  void finishChild();
  void checkInvariants(const std::string& when);
  void noteCrash(const std::string& what);
  std::string clockText(int64_t t) const;
  double hourOfDay() const;

  // ---- reading the farm ----
  int item(const std::string& kind) { return child_.number("item " + kind); }
  int pref(const std::string& key) { return child_.number("pref " + key); }
  std::string prefText(const std::string& key) { return child_.ask("pref " + key); }
  bool visible(const std::string& path) { return child_.ask("visible " + path) == "1"; }
  int stock(int kind, int id) { return pref(stockKey(kind, id)); }
  void listObjects();
  void sample();
  void writeRows();

  // ---- playing ----
  void followTutorial();
  void session(double seconds);
  bool round();
  void closeDialogs();
  bool clearAdvert();
  bool popups();
  bool plots();
  bool pens();
  bool factories();
  bool orchards();
  bool boats();
  bool orders();
  bool truck();
  bool missions();
  bool gifts();
  bool shopping();
  bool openLand();
  bool decorate();
  bool placeHere(const std::string& name);
  bool pullDown(size_t deco);
  void payUpgrade(const std::string& button);
  int reserve() const;
  bool roomFor(int units) const;  // the barn as last read has room for a harvest of `units`
  int upgradePrice(const std::string& name, int rowUsd);
  bool upgradeFactory(const std::string& name, int rowUsd, int buildTime);
  bool upgradeProducers();
  bool upgradeBarn();
  bool upgradeHouse();
  bool sell(bool force);
  bool buy(const std::string& entry, const std::string& family, int id, int usd, const std::string& what,
           int index);
  int chooseCrop(double horizon);
  int chooseRecipe(int building);
  std::map<std::pair<int, int>, int> demand();
  void act(const std::string& what);
  void tap(const std::string& name);
  void tapAt(double x, double y);
  bool reachable(double x, double y) const;
  void bringIntoView(const std::string& name);
  void click(const std::string& path);
  void drag(const std::string& name, double dx, double dy);
  void screenshot(const std::string& file);
  void debugShot(const std::string& what);
  void takePendingShot();
  void decide(const std::string& what);

  Options opt_;
  Catalogue cat_;
  Child child_;
  std::mt19937 rng_;
  std::ofstream csv_, log_;
  int64_t start_ = 0, now_ = 0, end_ = 0;
  double killJitter_ = 0;
  int64_t lastRow_ = -60;
  double playSeconds_ = 0, idleSeconds_ = 0, sessionLeft_ = 0, nextGap_ = 0;
  bool checkAvailable_ = false, busy_ = false;
  int working_ = 0;  // producers at work, counted through the round
  void working() {
    busy_ = true;
    ++working_;
  }
  Summary s_;
  std::vector<int> shotLevels_;
  int childRuns_ = 0;
  double frac_ = 0;  // game seconds not yet whole
  int pendingShot_ = 0;
  int debugShots_ = 0;

 public:
  struct LevelTime {
    int level;
    int64_t gameSeconds;
    double playSeconds;
  };
  const std::vector<LevelTime>& levelTimes() const { return levelTimes_; }

 private:
  std::vector<LevelTime> levelTimes_;

  // the farm as last read
  struct Row {
    int level = 0, exp = 0, usd = 0, coin = 0, workers = 0, barn = 0, barnMax = 0;
    int plots = 0, pens = 0, orchards = 0, factories = 0, houses = 0, decorations = 0, working = 0;
    bool open = false;
    long rssKb = 0;
  } row_;
  std::vector<std::string> plotNames_, factoryNames_, houseNames_, decoNames_;
  std::vector<int> decoKinds_;  // the catalogue row of each of decoNames_
  std::vector<std::pair<std::string, int>> penNames_, orchardNames_, factoryIds_;
  // Where the camera looks (a tap centres it on the object tapped) and where each object's picture is.
  double camX_ = 3, camY_ = 7.5;
  std::map<std::string, std::pair<double, double>> where_;
  bool noRoom_ = false;  // the last purchase found no free ground
  std::map<std::string, int64_t> rebuilding_;  // objects upgraded, and when their rebuild ends
  int64_t lastMissions_ = 0, lastGift_ = 0, lastShop_ = 0, lastSale_ = -100000;
};

}  // namespace autoplay
