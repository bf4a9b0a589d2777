/*
 * Plays the game in a child process for a set span of game time, as a player who visits, leaves
 * and sleeps, and records a CSV row for each game minute and a log of decisions. run opens the
 * game, follows the tutorial, then alternates sessions with closed gaps. now_ counts game seconds
 * since start_; wait and closeFor advance it and then call writeRows, so the rows keep up with the
 * clock. listObjects rebuilds the name lists and tap positions from the stored preferences, and
 * sample counts those lists, so the counts are as fresh as the last listing. A wait may kill and
 * reopen the game on its way.
 */
#include "tools/autoplay/Bot.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

namespace autoplay {

namespace {

// The farm opens on a fixed morning, so a seed gives the same game.
constexpr int64_t kStartEpoch = 1804320000;  // 2027-03-06 08:00:00, read as local time
constexpr double kLoading = 6;               // the loading scene and the farm's first frames

// With a start position of 0, rfind can match only at the beginning and does not search the rest
// of the string.
bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::string fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

// The generator is seeded from opt_, since the parameter has been moved from by then; opt_ must
// stay declared ahead of rng_. A shot list of "5,,10" gives levels 5 and 10.
Bot::Bot(Options options, Catalogue catalogue)
    : opt_(std::move(options)), cat_(std::move(catalogue)), rng_(opt_.seed) {
  std::stringstream levels(opt_.shotsAt);
  for (std::string l; std::getline(levels, l, ',');)
    if (!l.empty()) shotLevels_.push_back(std::atoi(l.c_str()));
}

// ---- time ----

std::string Bot::clockText(int64_t t) const {
  // Converted as UTC, so the text does not depend on the time zone of the machine that runs the
  // bot.
  std::time_t at = std::time_t(t);
  std::tm tm{};
  gmtime_r(&at, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

// The start lies at 8.0; after 57600 s, which is 16 hours, the result wraps to 0.0.
double Bot::hourOfDay() const {
  return std::fmod(double(start_ + now_) / 3600.0, 24.0);
}

void Bot::decide(const std::string& what) {
  log_ << clockText(start_ + now_) << " +" << fixed(double(now_) / 86400.0, 3) << "d L" << row_.level << " "
       << what << "\n";
}

// The check comes after the action is logged, so a failure stands in the log below the action that
// led to it.
void Bot::act(const std::string& what) {
  ++s_.actions;
  decide(what);
  checkInvariants(what);
}

// ---- the child ----

bool Bot::open() {
  ++childRuns_;
  std::string err = opt_.out + "/child-stderr.log";
  // The first run uses the seed itself, the second seed + 1 and so on: a reopened game does not
  // repeat the draws of the one before, yet the whole series follows from one seed.
  if (!child_.start(opt_.game, opt_.dataDir, opt_.seed + unsigned(childRuns_ - 1), err)) {
    noteCrash("the game did not start");
    return false;
  }
  // A new process does not know the bot's time, so the clock is set before any frames are asked
  // for.
  child_.send("clock set " + clockText(start_ + now_));
  row_.open = true;
  wait(kLoading);
  listObjects();
  sample();
  checkInvariants("after start");
  return !child_.dead();
}

void Bot::noteCrash(const std::string& what) {
  // Only the first crash is written to the log; later ones still add to the failures and reasons.
  if (!s_.crashed) decide("FAILURE: " + what);
  s_.crashed = true;
  ++s_.failures;
  s_.reasons.push_back(what);
}

void Bot::finishChild() {
  int code = child_.quit();
  if (code != 0) noteCrash("the game exited with status " + std::to_string(code));
}

void Bot::checkInvariants(const std::string& when) {
  if (!opt_.check || !checkAvailable_ || child_.dead()) return;
  ++s_.checks;
  std::string answer = child_.ask("check");
  if (answer == "ok") return;
  ++s_.failures;
  s_.reasons.push_back("check " + answer + " (" + when + ")");
  decide("CHECK FAILED " + when + ": " + answer);
}

void Bot::wait(double seconds) {
  if (seconds <= 0 || child_.dead()) return;
  // Kills keep pace with game time (K a game day), though they can only land while the game runs.
  bool due = opt_.killsPerDay > 0 && s_.tutorialDone &&
             s_.kills + 1 <= opt_.killsPerDay * double(now_ + int64_t(seconds)) / 86400.0 + killJitter_;
  // At 4 kills a day and a jitter of 0, the first kill falls due once the wait reaches 21600 s,
  // six hours in, and the second at twelve hours.
  if (due) {
    // The frame the kill lands in is the driver's own: the wait is under way when it comes.
    double part = seconds * std::uniform_real_distribution<double>(0, 1)(rng_);
    // One second more than the part that is counted, so the command does not end just where the
    // kill is meant to fall.
    child_.send("wait " + fixed(part + 1, 3));
    usleep(useconds_t(std::uniform_int_distribution<int>(0, 20000)(rng_)));
    child_.kill();
    // Only the drawn part counts as played. The frame really reached is unknown, and open sets the
    // next process's clock from now_.
    now_ += int64_t(part);
    playSeconds_ += part;
    afterKill();
    return;
  }
  child_.send("wait " + fixed(seconds, 3));
  // now_ holds whole seconds, so the rest is carried over: two waits of 1.5 s advance it by 1 and
  // then by 2, not by 1 twice.
  frac_ += seconds;
  int64_t whole = int64_t(frac_);
  frac_ -= double(whole);
  now_ += whole;
  playSeconds_ += seconds;
  writeRows();
}

void Bot::afterKill() {
  ++s_.kills;
  decide("SIGKILL the game (kill " + std::to_string(s_.kills) + ")");
  // Shifts the next kill by up to half an interval either way: at 4 kills a day, up to three hours
  // early or late.
  killJitter_ = std::uniform_real_distribution<double>(-0.5, 0.5)(rng_);
  row_.open = false;
  writeRows();
  open();
}

void Bot::closeFor(double seconds) {
  // Minutes up to now are written while the row still counts as open. The flag is then cleared for
  // the rows of the gap and set again before the loading wait.
  sample();
  writeRows();
  decide("close the game for " + fixed(seconds / 60, 1) + " min");
  ++s_.restarts;
  child_.send("restart " + fixed(seconds, 0));
  row_.open = false;
  now_ += int64_t(seconds);
  writeRows();
  row_.open = true;
  wait(kLoading);
  checkInvariants("after restart");
  listObjects();
}

// ---- reading the farm ----

void Bot::listObjects() {
  // The scene's own buildings stand on fixed cells; their pictures are tapped about here.
  where_ = {{"NhaKho", {8, 10}}, {"NhaCho", {-2, 5}}, {"XeVang", {-2, 3.5}}};
  for (const Parcel& p : cat_.parcels) where_[p.name] = {p.x, p.y};
  // The pier's five crates stand on cells (9.5, -4.5), (12.5, -4.5) ... ; each card floats above.
  for (int k = 0; k < 5; ++k) where_["Thuyen" + std::to_string(k)] = {14 + 3 * k, 2.5 + 1.5 * k + 1.5};
  // An object without a stored x is not placed and is left out. Otherwise its tap point is the
  // stored one raised by 1.2: (3, 4) becomes (3, 5.2).
  auto place = [&](const std::string& name) {
    std::string x = prefText("x" + name);
    if (x.empty()) return false;
    where_[name] = {std::atof(x.c_str()), std::atof(prefText("y" + name).c_str()) + 1.2};
    return true;
  };
  plotNames_.clear();
  factoryIds_.clear();
  houseNames_.clear();
  penNames_.clear();
  orchardNames_.clear();
  decoNames_.clear();
  decoKinds_.clear();
  for (size_t t = 0; t < cat_.buildings.size(); ++t) {
    int n = pref("slcongtrinh" + std::to_string(t));
    for (int i = 0; i < n; ++i) {
      // Type 2, index 0 is "congtrinh20", with its position under "xcongtrinh20" and
      // "ycongtrinh20". Pens, orchards and decorations follow the same pattern.
      std::string name = "congtrinh" + std::to_string(t) + std::to_string(i);
      if (!place(name)) continue;
      const std::string& kind = cat_.buildings[t].kind;
      if (kind == "odat")
        plotNames_.push_back(name);
      else if (kind == "SmallHouse")
        houseNames_.push_back(name);
      else
        factoryIds_.push_back({name, int(t)});
    }
  }
  for (size_t t = 0; t < cat_.pens.size(); ++t)
    for (int i = 0, n = pref("slchuong" + std::to_string(t)); i < n; ++i) {
      std::string name = "chuong" + std::to_string(t) + std::to_string(i);
      if (place(name)) penNames_.push_back({name, int(t)});
    }
  for (size_t t = 0; t < cat_.orchards.size(); ++t)
    for (int i = 0, n = pref("slcaylaunam" + std::to_string(t)); i < n; ++i) {
      std::string name = "caylaunam" + std::to_string(t) + std::to_string(i);
      if (place(name)) orchardNames_.push_back({name, int(t)});
    }
  for (size_t t = 0; t < cat_.decorations.size(); ++t)
    for (int i = 0, n = pref("sltrangtri" + std::to_string(t)); i < n; ++i) {
      std::string name = "trangtri" + std::to_string(t) + std::to_string(i);
      // Decorations get no entry in where_; they are only listed. decoNames_ and decoKinds_ run in
      // parallel, so both are extended together.
      if (!prefText("x" + name).empty()) {
        decoNames_.push_back(name);
        decoKinds_.push_back(int(t));
      }
    }
}

void Bot::sample() {
  // With the child gone, row_ keeps its last values, and the final rows and the summary still have
  // figures to show.
  if (child_.dead()) return;
  int before = row_.level;
  row_.level = item("Level");
  row_.exp = item("KinhNghiem");
  row_.usd = item("Usd");
  row_.coin = item("Coin");
  row_.workers = item("Congnhan");
  row_.barn = pref("succhua");
  row_.barnMax = pref("succhuamax");
  row_.plots = int(plotNames_.size());
  row_.pens = int(penNames_.size());
  row_.orchards = int(orchardNames_.size());
  row_.factories = int(factoryIds_.size());
  row_.houses = int(houseNames_.size());
  row_.decorations = int(decoNames_.size());
  row_.rssKb = child_.residentKb();
  // Compared with the previous sample, so a rise from 3 to 5 in between is logged once, as level
  // 5.
  if (row_.level > before) {
    decide("reached level " + std::to_string(row_.level) + " after " + fixed(playSeconds_ / 60, 1) +
           " min of play");
    levelTimes_.push_back({row_.level, now_, playSeconds_});
    if (std::find(shotLevels_.begin(), shotLevels_.end(), row_.level) != shotLevels_.end())
      pendingShot_ = row_.level;
  }
}

void Bot::writeRows() {
  // With lastRow_ at 0 and now_ at 200, rows for 60, 120 and 180 are written. Only the last asks
  // the game for fresh values, because the game can report its present state but not its past; the
  // others repeat the known ones.
  while (lastRow_ + 60 <= std::min(now_, end_)) {
    lastRow_ += 60;
    if (row_.open && (lastRow_ + 60 > now_ || row_.level == 0)) sample();
    csv_ << lastRow_ / 60 << ',' << clockText(start_ + lastRow_) << ',' << (row_.open ? 1 : 0) << ','
         << row_.level << ',' << row_.exp << ',' << row_.usd << ',' << row_.coin << ',' << row_.workers << ','
         << row_.barn << ',' << row_.barnMax << ',' << row_.plots << ',' << row_.pens << ',' << row_.orchards
         << ',' << row_.factories << ',' << row_.houses << ',' << row_.decorations << ',' << s_.actions << ','
         << long(playSeconds_) << ',' << row_.working << ',' << row_.rssKb << '\n';
  }
}

// ---- the tutorial ----

void Bot::followTutorial() {
  int step = item("HuongDan");
  int top = step, same = 0;
  std::string last;
  for (int round = 0; round < 600 && step > 0 && !child_.dead(); ++round) {
    std::string hand = child_.ask("hand");
    // Counts rounds with an unchanged hand. More than 60 of them, about two minutes of game time,
    // means that following it leads nowhere.
    same = hand == last ? same + 1 : 0;
    last = hand;
    if (same > 60) break;
    if (startsWith(hand, "ui:")) {
      click(hand.substr(3));
    } else if (startsWith(hand, "drag:")) {
      drag(hand.substr(5), 0.5, 0.25);
    } else if (startsWith(hand, "world:")) {
      std::string at = hand.substr(6);
      // For "world:12.5,-3" the comma becomes a space, where the first atof stops; the second
      // starts just behind it, giving 12.5 and -3.
      at[at.find(',')] = ' ';
      double x = std::atof(at.c_str()), y = std::atof(at.c_str() + at.find(' ') + 1);
      tapAt(x, y);
    }
    if (!hand.empty()) decide("tutorial step " + std::to_string(step) + ": follow the hand to " + hand);
    wait(2);
    step = item("HuongDan");
    top = std::max(top, step);
  }
  // Step 0 alone is not enough: it must have been above 1 earlier, or a tutorial that had not
  // begun would count as finished.
  s_.tutorialDone = step == 0 && top > 1;
  sample();
  decide(s_.tutorialDone ? "the tutorial ended (highest step " + std::to_string(top) + ")"
                         : "FAILURE: the tutorial stopped at step " + std::to_string(step));
  if (!s_.tutorialDone) {
    ++s_.failures;
    s_.reasons.push_back("the tutorial stopped at step " + std::to_string(step));
  }
}

// ---- the whole run ----

Summary Bot::run() {
  std::filesystem::create_directories(opt_.out);
  csv_.open(opt_.out + "/farm.csv");
  log_.open(opt_.out + "/decisions.log");
  // The names stand in the order writeRows prints its values; a column has to be added in both
  // places.
  csv_ << "minute,game_time,open,level,experience,usd,coin,workers,barn,barn_max,plots,pens,orchards,"
          "factories,houses,decorations,actions,play_seconds,working,rss_kb\n";
  start_ = kStartEpoch;
  end_ = int64_t(opt_.hours * 3600);
  if (opt_.check) {
    // An older game has no check query: it answers only the query behind it.
    Child probe;
    // The probe plays in a folder of its own, removed afterwards, so the real run still begins
    // with untouched data.
    std::string dir = opt_.out + "/probe-data";
    if (probe.start(opt_.game, dir, opt_.seed, opt_.out + "/probe-stderr.log")) {
      probe.send("check");
      // One line is read for two commands. If the game knows check, that line is its answer; if
      // not, it is the item's. An answer may be left unread, so the probe is killed and not used
      // further.
      std::string first = probe.ask("item Level");
      checkAvailable_ = startsWith(probe.lastLine(), "check=");
      (void)first;
      probe.kill();
    }
    std::filesystem::remove_all(dir);
    decide(checkAvailable_ ? "the game answers the check query"
                           : "the game has no check query: --check checks nothing in this run");
    if (!checkAvailable_)
      std::fprintf(stderr, "autoplay: the game has no check query; --check does nothing\n");
  }
  if (!open()) return s_;
  takePendingShot();
  followTutorial();
  closeDialogs();
  // The tutorial can change what stands on the farm, so the lists are read again before the first
  // session.
  listObjects();
  std::uniform_real_distribution<double> u(0, 1);
  while (now_ < end_ && !child_.dead() && !s_.deadEnd && s_.tutorialDone) {
    // A keen player at first, then a few visits an hour, and a night's sleep.
    double length = row_.level < 5 ? 1200 + 600 * u(rng_) : 360 + 480 * u(rng_);
    // The hour at which this visit would end decides the gap. Ending at 23.5 leaves 7.5 hours
    // until seven in the morning, ending at 2 leaves 5, and up to 45 minutes are added so that
    // mornings differ.
    double hour = std::fmod(hourOfDay() + length / 3600.0, 24.0);
    if (hour >= 23 || hour < 7)
      nextGap_ = std::fmod(31.0 - hour, 24.0) * 3600 + 2700 * u(rng_);
    else if (row_.level < 6)
      nextGap_ = 180 + 720 * u(rng_);
    else if (row_.level < 10)
      nextGap_ = 1200 + 2400 * u(rng_);
    else
      nextGap_ = 2700 + 6300 * u(rng_);
    session(std::min(length, double(end_ - now_)));
    if (now_ >= end_ || child_.dead() || s_.deadEnd) break;
    // Without this branch the game would be restarted past the end of the run only to be closed
    // again.
    if (now_ + int64_t(nextGap_) >= end_) {
      // The run ends while the game is closed: the last minutes are closed ones.
      sample();
      row_.open = false;
      now_ = end_;
      writeRows();
      break;
    }
    closeFor(nextGap_);
  }
  if (child_.dead() && !s_.crashed) noteCrash("the game stopped answering");
  if (row_.open) {
    sample();
    writeRows();
  }
  if (!child_.dead()) {
    closeDialogs();
    wait(1);
    screenshot(opt_.out + "/farm-end.png");
    finishChild();
  }
  std::string err;
  {
    // Read after the child has quit, because the leak report is printed as the program ends. The
    // first matching line is enough to mark the run as failed.
    std::ifstream in(opt_.out + "/child-stderr.log");
    for (std::string line; std::getline(in, line);)
      if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
          line.find("runtime error:") != std::string::npos ||
          line.find("ERROR: LeakSanitizer") != std::string::npos) {
        noteCrash("sanitizer report: " + line);
        break;
      }
  }
  s_.days = double(now_) / 86400.0;
  s_.level = row_.level;
  decide("end: " + std::to_string(s_.actions) + " actions, level " + std::to_string(s_.level));
  return s_;
}

}  // namespace autoplay
