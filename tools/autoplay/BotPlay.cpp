// The sensible player's rounds: what it looks at, what it chooses and the taps that do it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tools/autoplay/Bot.h"

namespace autoplay {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFeedFirst = 12;  // factory product k + 12 feeds livestock kind k
// Room a ripe pen's and orchard's harvest takes at most on this farm (products or fruit and the
// manure or leaves, more with each level): with less, a tap only shows the barn is full.
constexpr int kPenRoom = 8, kOrchardRoom = 12;

struct DialogClose {
  const char* shown;
  const char* close;
};

// Every dialog a round may leave open, and the button a player closes it with.
constexpr DialogClose kDialogs[] = {
    {"DialogLenLV/btnOk", "DialogLenLV/btnOk"},
    {"UIReward/Main", "UIReward/Main/Panel/btnCollect"},
    {"dialogthoatgame/Question", "dialogthoatgame/Question/btnNo"},
    {"DialogSetting/Panel", "DialogSetting/Panel/btnClose"},
    {"DialogUpgrade/dialog", "DialogUpgrade/dialog/btnClose"},
    {"DialogDungVang/Panel", "DialogDungVang/Panel/btnKhong"},
    {"Detail/Card", "Detail/Card/btnClose"},
    {"DialogTrongNongSan/Detail", "DialogTrongNongSan/Detail/btnClose"},
    {"DialogXemTime/bg", "DialogXemTime/bg/bg/btnClose"},
    {"DialogHienTime/bg", "DialogHienTime/bg/bg/btnClose"},
    {"DialogChoVatNuoiAn/bg", "DialogChoVatNuoiAn/bg/bg/btnClose"},
    {"DialogTrongCayLauNam/bg", "DialogTrongCayLauNam/bg/bg/btnClose"},
    {"DialogNhaMay/Panel", "DialogNhaMay/Panel/btnClose"},
    {"DialogDonHang/Window", "DialogDonHang/Window/Panel/btnClose"},
    {"DialogKho/Window", "DialogKho/Window/Panel/btnClose"},
    {"DialogMission/dialog", "DialogMission/dialog/Panel/btnClose"},
    {"DialogShop/Panel", "DialogShop/Panel/btnClose"},
    {"UIDaily/Main", "UIDaily/Main/Panel/btnClose"},
    {"UIOnline/Main", "UIOnline/Main/Panel/btnClose"},
    {"DialogDiChuyen/btnNo", "DialogDiChuyen/btnNo"},
};

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

const char* khoWord(int kind) {
  static const char* const words[] = {"nongsan", "caylaunam", "spvatnuoi", "spnhamay"};
  return words[std::clamp(kind, 0, 3)];
}

}  // namespace

// ---- input, with the frames it takes ----

// The interface covers the screen's edges: the HUD's top bar, the left column of buttons and the
// missions and shop buttons at the bottom right. A picture there is not tapped but covered.
bool Bot::reachable(double x, double y) const {
  constexpr double kPixelsPerUnit = 60;  // the farm camera shows 12 units in 720 pixels
  double sx = 640 + (x - camX_) * kPixelsPerUnit, sy = 360 - (y - camY_) * kPixelsPerUnit;
  if (sx < 160 || sx > 1180 || sy < 130 || sy > 660) return false;
  if (sx > 1010 && sy > 540) return false;
  if (sx < 250 && sy > 560) return false;
  return true;
}

// As a player would, taps something on the way first when the object is under the interface or
// off the screen: every tap centres the camera on what was tapped.
void Bot::bringIntoView(const std::string& name) {
  auto target = where_.find(name);
  if (target == where_.end()) return;
  auto [tx, ty] = target->second;
  for (int hop = 0; hop < 3 && !reachable(tx, ty); ++hop) {
    std::string best;
    double bestScore = 1e18;
    for (const auto& [other, at] : where_) {
      if (other == name || other == "XeVang" || startsWith(other, "modat") || startsWith(other, "Thuyen") ||
          !reachable(at.first, at.second))
        continue;
      double saveX = camX_, saveY = camY_;
      camX_ = at.first;
      camY_ = at.second + 1.2;
      bool reaches = reachable(tx, ty);
      camX_ = saveX;
      camY_ = saveY;
      // Plots make the quietest stepping stones: a tap opens at most the planting dialog.
      bool plot = std::find(plotNames_.begin(), plotNames_.end(), other) != plotNames_.end();
      double d = std::hypot(at.first - tx, at.second - ty) - (reaches ? 1000 : 0) - (plot ? 100 : 0);
      if (d < bestScore) {
        bestScore = d;
        best = other;
      }
    }
    if (best.empty()) return;
    decide("tap " + best + " on the way to " + name);
    child_.send("tap " + best);
    frac_ += 2 * kFrame;
    camX_ = where_[best].first;
    camY_ = where_[best].second + 1.2;
    wait(0.6);
    closeDialogs();
  }
}

void Bot::tap(const std::string& name) {
  bringIntoView(name);
  child_.send("tap " + name);
  frac_ += 2 * kFrame;
  auto at = where_.find(name);
  if (at != where_.end()) {
    camX_ = at->second.first;
    camY_ = at->second.second + 1.2;
  }
}

void Bot::tapAt(double x, double y) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "tapat %.3f %.3f", x, y);
  child_.send(buf);
  frac_ += 2 * kFrame;
  camX_ = x;
  camY_ = y + 1.2;
}

void Bot::click(const std::string& path) {
  child_.send("click " + path);
  frac_ += 2 * kFrame;
}

void Bot::drag(const std::string& name, double dx, double dy) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "drag %s %.2f %.2f", name.c_str(), dx, dy);
  child_.send(buf);
  frac_ += 12 * kFrame;
}

void Bot::screenshot(const std::string& file) {
  std::string answer = child_.askSafe("screenshot " + file);
  (void)answer;
}

// A picture of what the bot was looking at when something did not go as planned.
void Bot::debugShot(const std::string& what) {
  if (!std::getenv("AUTOPLAY_DEBUG_SHOTS") || debugShots_ >= 20) return;
  std::string file = opt_.out + "/debug-" + std::to_string(++debugShots_) + "-" + what + ".png";
  screenshot(file);
  decide("debug screenshot " + file);
}

// The farm's picture on reaching a level asked for, without dialogs over it.
void Bot::takePendingShot() {
  if (pendingShot_ <= 0) return;
  int level = pendingShot_;
  pendingShot_ = 0;
  if (s_.tutorialDone) {
    popups();
    closeDialogs();
    wait(1);
  }
  std::string file = opt_.out + "/farm-level-" + std::to_string(level) + ".png";
  screenshot(file);
  decide("screenshot " + file);
}

// ---- a session and a round ----

void Bot::session(double seconds) {
  sessionLeft_ = seconds;
  decide("play for " + std::to_string(int(seconds / 60)) + " min");
  while (sessionLeft_ > 0 && now_ < end_ && !child_.dead() && !s_.deadEnd) {
    double before = playSeconds_;
    bool did = round();
    takePendingShot();
    wait(did ? 2 : 8);
    double spent = playSeconds_ - before;
    sessionLeft_ -= spent;
    if (did || busy_)
      idleSeconds_ = 0;
    else if ((idleSeconds_ += spent) >= 3600) {
      s_.deadEnd = true;
      ++s_.failures;
      s_.reasons.push_back("dead end: an hour of play with every producer idle and nothing affordable");
      decide("FAILURE: dead end, nothing to do for an hour of play");
    }
    if (child_.dead()) noteCrash("the game stopped answering");
  }
}

bool Bot::round() {
  busy_ = false;
  working_ = 0;
  bool did = popups();
  sample();
  did |= truck();
  did |= plots();
  did |= pens();
  did |= factories();
  did |= orchards();
  did |= orders();
  if (row_.level >= 10) did |= boats();
  if (now_ - lastMissions_ >= 300) did |= missions();
  if (now_ - lastGift_ >= 600) did |= gifts();
  sample();
  if (row_.barnMax > 0 && row_.barn * 10 >= row_.barnMax * 9) did |= sell(false);
  if (now_ - lastShop_ >= 90) did |= shopping();
  closeDialogs();
  row_.working = working_;
  return did;
}

// An advert over the farm closes with its own button once its count-down is over.
bool Bot::clearAdvert() {
  if (!visible("AdScreen/Advert")) return false;
  for (int i = 0; i < 20 && !visible("AdScreen/Advert/Card/btnClose"); ++i) wait(0.5);
  click("AdScreen/Advert/Card/btnClose");
  wait(0.5);
  decide("watch an advert to its end and close it");
  return true;
}

void Bot::closeDialogs() {
  clearAdvert();
  for (const DialogClose& d : kDialogs)
    if (visible(d.shown)) {
      click(d.close);
      wait(0.5);
    }
}

bool Bot::popups() {
  bool did = false;
  for (int i = 0; i < 4; ++i) {
    if (visible("DialogLenLV/btnOk")) {
      click("DialogLenLV/btnOk");
      wait(0.5);
      continue;
    }
    if (visible("UIReward/Main")) {
      if (i == 3) debugShot("reward");
      click("UIReward/Main/Panel/btnCollect");
      wait(0.5);
      act("collect a reward");
      did = true;
      continue;
    }
    if (visible("UIDaily/Main")) {
      if (visible("UIDaily/Main/Panel/btnClaim")) {
        click("UIDaily/Main/Panel/btnClaim");
        act("claim the daily reward");
        did = true;
      } else {
        click("UIDaily/Main/Panel/btnClose");
      }
      wait(0.5);
      continue;
    }
    if (visible("AdScreen/Consent")) {
      click("AdScreen/Consent/Form/btnConsent");
      decide("answer the advert consent form");
      wait(0.5);
      continue;
    }
    if (clearAdvert()) continue;
    break;
  }
  return did;
}

bool Bot::truck() {
  std::string where = child_.ask("truck");
  if (where == "road") busy_ = true;
  if (where != "waiting") return false;
  tap("XeVang");
  wait(0.5);
  act("collect the truck's pay");
  return true;
}

// ---- what the farm needs ----

std::map<std::pair<int, int>, int> Bot::demand() {
  std::map<std::pair<int, int>, int> want;
  for (int i = 0; i < 8; ++i) {
    std::string id = prefText("dh" + std::to_string(i));
    if (id.empty()) continue;
    int o = std::atoi(id.c_str());
    if (o < 0 || o >= int(cat_.orders.size())) continue;
    for (const Goods& g : cat_.orders[size_t(o)].needs) want[{g.kind, g.id}] += g.amount;
  }
  for (const auto& [name, t] : penNames_) want[{3, kFeedFirst + t}] += 2;
  for (int k = 0; k < 5 && row_.level >= 10; ++k) {
    std::string kind = prefText("loaihang" + std::to_string(k));
    if (!kind.empty())
      want[{std::atoi(kind.c_str()), pref("idhang" + std::to_string(k))}] +=
          pref("slhang" + std::to_string(k));
  }
  for (const auto& [name, t] : factoryIds_) {
    int r = chooseRecipe(t);
    if (r < 0) continue;
    for (const Goods& g : cat_.buildings[size_t(t)].recipes[size_t(r)].needs)
      want[{g.kind, g.id}] += g.amount;
  }
  return want;
}

int Bot::chooseCrop(double horizon) {
  auto want = demand();
  int best = -1;
  double bestScore = -1;
  for (size_t c = 0; c < cat_.crops.size(); ++c) {
    const Crop& crop = cat_.crops[c];
    if (crop.level > row_.level || crop.price > row_.usd) continue;
    if (crop.time > horizon + 30) continue;
    int deficit = want[{0, int(c)}] - stock(0, int(c));
    double cycles = std::floor(sessionLeft_ / (crop.time + 10.0)) + 1;
    double score = crop.exp * cycles + (deficit > 0 ? 1000 + deficit : 0);
    if (score > bestScore) {
      bestScore = score;
      best = int(c);
    }
  }
  if (best < 0 && !cat_.crops.empty() && cat_.crops[0].price <= row_.usd) best = 0;
  return best;
}

int Bot::chooseRecipe(int building) {
  const Building& b = cat_.buildings[size_t(building)];
  int best = -1, bestScore = -1000000;
  for (size_t r = 0; r < b.recipes.size(); ++r) {
    const Recipe& recipe = b.recipes[r];
    if (recipe.level > row_.level) continue;
    bool have = true;
    for (const Goods& g : recipe.needs) have = have && stock(g.kind, g.id) >= g.amount;
    if (!have) continue;
    int held = stock(3, recipe.product);
    // Feeds for the pens the farm keeps come first, then whatever the barn holds least of.
    bool feed = false;
    for (const auto& [name, t] : penNames_) feed = feed || recipe.product == kFeedFirst + t;
    int score = (feed ? 1000 : 0) - held * 10 + recipe.exp;
    if (held >= 20) continue;
    if (score > bestScore) {
      bestScore = score;
      best = int(r);
    }
  }
  return best;
}

// ---- producers ----

bool Bot::roomFor(int units) const {
  return row_.barnMax <= 0 || row_.barn + units <= row_.barnMax;
}

bool Bot::plots() {
  bool did = false;
  double horizon = sessionLeft_ + nextGap_;
  for (const std::string& name : plotNames_) {
    std::string crop = prefText("idodat" + name);
    int left = pref("timeodat" + name);
    if (!crop.empty() && std::atoi(crop.c_str()) >= 0 && left > 0) {
      working();
      continue;
    }
    if (!crop.empty() && std::atoi(crop.c_str()) >= 0) {
      int id = std::atoi(crop.c_str());
      if (!roomFor(cat_.crops[size_t(id)].yield)) {
        sell(true);
        continue;
      }
      int before = stock(0, id);
      tap(name);
      wait(0.5);
      if (int got = stock(0, id) - before; got > 0) {
        row_.barn += got;
        act("harvest " + cat_.crops[size_t(id)].name + " on " + name);
        did = true;
      } else {
        closeDialogs();
        if (row_.barnMax > 0) sell(true);
        continue;
      }
    }
    int c = chooseCrop(horizon);
    if (c < 0) continue;
    tap(name);
    wait(0.5);
    if (!visible("DialogTrongNongSan/Detail")) {
      closeDialogs();
      continue;
    }
    click("HatGiong" + std::to_string(c));
    click("DialogTrongNongSan/Detail/btnTrong");
    wait(0.5);
    if (prefText("idodat" + name) == std::to_string(c) && pref("timeodat" + name) > 0) {
      row_.usd -= cat_.crops[size_t(c)].price;
      act("plant " + cat_.crops[size_t(c)].name + " on " + name);
      did = true;
      working();
    }
    closeDialogs();
  }
  return did;
}

bool Bot::pens() {
  bool did = false;
  for (const auto& [name, t] : penNames_) {
    std::string state = prefText("trangthai" + name);
    if (state == "an") {
      working();
      continue;
    }
    if (state == "thuhoach") {
      if (!roomFor(kPenRoom)) {
        sell(true);
        continue;
      }
      int before = stock(2, t);
      tap(name);
      wait(0.5);
      if (int got = stock(2, t) - before; got > 0) {
        row_.barn += got;
        act("collect " + cat_.pens[size_t(t)].name + " products from " + name);
        did = true;
      } else {
        closeDialogs();
        sell(true);
        continue;
      }
      state = prefText("trangthai" + name);
    }
    if (state == "an" || stock(3, kFeedFirst + t) <= 0) continue;
    tap(name);
    wait(0.5);
    if (visible("DialogChoVatNuoiAn/bg")) {
      click("DialogChoVatNuoiAn/bg/bg/btnChoAn");
      wait(0.5);
      if (prefText("trangthai" + name) == "an") {
        act("feed " + name);
        did = true;
        working();
      }
    }
    closeDialogs();
  }
  return did;
}

bool Bot::factories() {
  bool did = false;
  for (const auto& [name, t] : factoryIds_) {
    const Building& b = cat_.buildings[size_t(t)];
    if (b.recipes.empty()) continue;
    if (int ready = pref("hoanthanh" + name); ready > 0 && row_.barn < row_.barnMax) {
      tap(name);
      wait(0.5);
      if (pref("hoanthanh" + name) < ready) {
        act("collect the tray of " + name);
        did = true;
      }
      closeDialogs();
    }
    int queued = pref("dangsanxuat" + name);
    bool counted = queued > 0;
    if (counted) working();
    // A factory takes its upgrade only with an empty queue: a rich farm upgrades it then.
    if (queued == 0 && upgradeFactory(name, b.usd, b.buildTime)) {
      did = true;
      continue;
    }
    int cells = std::max(1, pref("slosanxuat" + name));
    if (queued >= cells) continue;
    int r = chooseRecipe(t);
    if (r < 0) continue;
    tap(name);
    wait(0.5);
    if (!visible("DialogNhaMay/Panel")) {
      closeDialogs();
      continue;
    }
    // Coins buy a factory more queue cells (10 for the second, 20 for the third): its work then
    // lasts through longer absences.
    if (cells < 3 && row_.coin >= (cells == 1 ? 10 : 20) + 20) {
      click(cells == 1 ? "btnMo2" : "btnMo3");
      wait(0.5);
      if (visible("DialogDungVang/Panel")) {
        click("DialogDungVang/Panel/btnCo");
        wait(0.5);
      }
      int now = pref("slosanxuat" + name);
      if (now > cells) {
        act("open queue cell " + std::to_string(now) + " of " + name + " with coins");
        row_.coin -= cells == 1 ? 10 : 20;
        cells = now;
        did = true;
      }
      closeDialogs();
      tap(name);
      wait(0.5);
      if (!visible("DialogNhaMay/Panel")) {
        closeDialogs();
        continue;
      }
    }
    for (int attempt = 0; attempt < cells - queued && r >= 0; ++attempt) {
      for (int page = 0; page < r / 3; ++page) {
        click("DialogNhaMay/Panel/btnNext");
        wait(0.5);
      }
      click("vatpham" + std::to_string(r + 1));
      click("btnSanXuatVatPham");
      wait(0.5);
      if (pref("dangsanxuat" + name) <= queued + attempt) break;
      act("produce " + std::to_string(b.recipes[size_t(r)].product) + " in " + name);
      did = true;
      if (!counted) working();
      counted = true;
      r = chooseRecipe(t);
      for (int page = 0; page < 2; ++page) click("DialogNhaMay/Panel/btnPrev");
    }
    closeDialogs();
  }
  return did;
}

bool Bot::orchards() {
  bool did = false;
  for (const auto& [name, t] : orchardNames_) {
    // An upgraded orchard stands still once rebuilt until a tap finishes the work.
    if (auto at = rebuilding_.find(name); at != rebuilding_.end() && now_ >= at->second) {
      rebuilding_.erase(at);
      tap(name);
      wait(0.5);
      closeDialogs();
      act("finish the upgrade of " + name);
      did = true;
      working();
      continue;
    }
    if (pref("timevuon" + name) > 0) {
      working();
      continue;
    }
    if (!roomFor(kOrchardRoom)) {
      sell(true);
      continue;
    }
    int before = stock(1, t);
    tap(name);
    wait(0.5);
    if (int got = stock(1, t) - before; got > 0) {
      row_.barn += got;
      act("pick " + cat_.orchards[size_t(t)].name + " in " + name);
      did = true;
      working();  // the next cycle starts with the picking
    } else {
      sell(true);
    }
    closeDialogs();
  }
  return did;
}

// From level 10 the pier's crates take goods for the boats, at twice the order board's pay.
bool Bot::boats() {
  bool did = false;
  for (int k = 0; k < 5; ++k) {
    std::string slot = std::to_string(k), kind = prefText("loaihang" + slot);
    if (kind.empty()) continue;
    int g = std::atoi(kind.c_str()), id = pref("idhang" + slot), amount = pref("slhang" + slot);
    if (amount <= 0 || g < 0 || g > 2) continue;
    int before = stock(g, id);
    if (before < amount) continue;
    tap("Thuyen" + slot);
    wait(0.5);
    if (stock(g, id) < before) {
      act("load crate " + slot + " of the boats with " + std::to_string(amount) + " goods");
      did = true;
    }
    closeDialogs();
  }
  return did;
}

// ---- selling ----

bool Bot::orders() {
  if (child_.ask("truck") != "parked") return false;
  int best = -1, bestValue = -1;
  for (int i = 0; i < 8; ++i) {
    std::string id = prefText("dh" + std::to_string(i));
    if (id.empty()) continue;
    int o = std::atoi(id.c_str());
    if (o < 0 || o >= int(cat_.orders.size())) continue;
    const Order& order = cat_.orders[size_t(o)];
    bool have = true;
    for (const Goods& g : order.needs) have = have && stock(g.kind, g.id) >= g.amount;
    int value = order.usd + order.coin * 20 + order.exp * 5;
    if (have && value > bestValue) {
      bestValue = value;
      best = i;
    }
  }
  if (best < 0) return false;
  tap("NhaCho");
  wait(0.5);
  if (!visible("DialogDonHang/Window")) {
    closeDialogs();
    return false;
  }
  click("Oder" + std::to_string(best + 1));
  click("btnShipping");
  wait(0.5);
  bool sent = child_.ask("truck") == "road";
  if (sent) {
    act("ship order " + std::to_string(best + 1) + " worth " + std::to_string(bestValue));
    busy_ = true;
  }
  closeDialogs();
  return sent;
}

bool Bot::sell(bool force) {
  // The warehouse cools down 10 minutes after a sale; a full barn is worth 5 coins to skip it.
  bool full = row_.barnMax > 0 && row_.barn * 20 >= row_.barnMax * 19;
  bool speedUp = full && row_.coin >= 15;
  if (now_ - lastSale_ < 600 && !speedUp) return false;
  auto want = demand();
  int bestKind = -1, bestId = -1, bestSurplus = force ? 0 : 4;
  const int counts[] = {int(cat_.crops.size()), int(cat_.orchards.size()), int(cat_.pens.size()),
                        cat_.factoryGoods};
  // The warehouse lists what the barn holds, crops first, four cards a row.
  int card = 0, bestCard = 0;
  for (int kind = 0; kind < 4; ++kind)
    for (int id = 0; id < counts[kind]; ++id) {
      int held = stock(kind, id);
      if (held <= 0) continue;
      int here = card++;
      int surplus = held - want[{kind, id}] - 2;
      if (surplus > bestSurplus) {
        bestSurplus = surplus;
        bestKind = kind;
        bestId = id;
        bestCard = here;
      }
    }
  if (bestKind < 0) return false;
  click("btnKho");  // the HUD's storage button: the barn itself may stand behind a plot
  wait(0.5);
  if (!visible("DialogKho/Window")) {
    debugShot("warehouse");
    closeDialogs();
    return false;
  }
  int held = stock(bestKind, bestId);
  // Two rows of cards show at once, about 180 pixels apart; a swipe glides about three times on.
  if (bestCard >= 8) {
    drag("DialogKho/Window/Panel/List", 0, -(bestCard / 4 - 1) * 180 / 3.8);
    wait(2);
  }
  click("DialogKho/Window/Panel/List/Content/" + std::string(khoWord(bestKind)) + std::to_string(bestId));
  for (int k = 0; k < held - bestSurplus && k < 20; ++k) click("btnTru");
  if (visible("DialogKho/Window/Panel/Detail/SpeedUp")) {
    if (!speedUp) {
      closeDialogs();
      return false;
    }
    click("DialogKho/Window/Panel/Detail/SpeedUp/btnSpeedup");
    wait(0.5);
    decide("skip the warehouse's cool-down with 5 coins");
    row_.coin -= 5;
  }
  click("btnBan");
  wait(0.5);
  int after = stock(bestKind, bestId);
  lastSale_ = now_;
  if (after < held) {
    act("sell " + std::to_string(held - after) + " of " + khoWord(bestKind) + std::to_string(bestId) +
        " (barn " + std::to_string(row_.barn) + "/" + std::to_string(row_.barnMax) + ")");
    closeDialogs();
    return true;
  }
  debugShot("sale");
  decide("could not sell " + std::string(khoWord(bestKind)) + std::to_string(bestId) + " (card " +
         std::to_string(bestCard) + ")");
  closeDialogs();
  return false;
}

// ---- missions and gifts ----

bool Bot::missions() {
  lastMissions_ = now_;
  std::vector<int> ready;
  for (size_t i = 0; i < cat_.missions.size(); ++i) {
    if (cat_.missions[i].level > row_.level) continue;
    std::string key = std::to_string(i);
    if (!prefText("hoanthanhnhiemvu" + key).empty()) continue;
    std::string progress = prefText("nhiemvu" + key);
    if (!progress.empty() && std::atoi(progress.c_str()) >= cat_.missions[i].amount) ready.push_back(int(i));
  }
  if (ready.empty()) return false;
  click("btnMisssion");
  wait(1);
  bool did = false;
  for (int i : ready) {
    std::string button = "Nhiem vu " + std::to_string(i) + "/btnCollect";
    if (child_.askSafe("visible " + button) != "1") continue;
    click(button);
    wait(1);
    act("collect mission " + std::to_string(i));
    did = true;
  }
  closeDialogs();
  return did;
}

bool Bot::gifts() {
  lastGift_ = now_;
  if (visible("btnDaily")) {
    click("btnDaily");
    wait(0.5);
    popups();
    closeDialogs();
  }
  if (!visible("btnOnline")) return false;
  click("btnOnline");
  wait(0.5);
  bool did = false;
  if (visible("UIOnline/Main/Panel/btnClaim")) {
    click("UIOnline/Main/Panel/btnClaim");
    wait(0.5);
    act("claim the online gift");
    did = true;
  }
  closeDialogs();
  popups();
  return did;
}

// ---- buying ----

// The new object stands where the camera looks; move it until the place is free.
bool Bot::placeHere(const std::string& name) {
  static const double kSteps[][2] = {{0, 0},   {1, 0.5}, {-1, 0.5}, {1, -0.5}, {-1, -0.5}, {2, 0},
                                     {-2, 0},  {0, 1},   {0, -1},   {2, 1},    {-2, 1},    {2, -1},
                                     {-2, -1}, {3, 0.5}, {-3, 0.5}, {3, -0.5}, {-3, -0.5}, {0, 2}};
  double x = 0, y = 0;
  for (const auto& step : kSteps) {
    if (!visible("DialogDiChuyen/btnYes")) break;
    if (step[0] != x || step[1] != y) {
      drag(name, step[0] - x, step[1] - y);
      wait(0.3);
      x = step[0];
      y = step[1];
    }
    click("DialogDiChuyen/btnYes");
    wait(0.5);
    if (!prefText("x" + name).empty()) return true;
  }
  return !prefText("x" + name).empty();
}

bool Bot::buy(const std::string& entry, const std::string& family, int id, int usd, const std::string& what,
              int index) {
  if (row_.usd < usd) return false;
  std::string counter = "sl" + family + std::to_string(id);
  std::string name = family + std::to_string(id) + std::to_string(pref(counter));
  click("btnShop");
  wait(0.5);
  click("tabBuild");
  wait(0.3);
  if (child_.askSafe("visible " + entry) != "1") {
    debugShot("shop");
    decide("cannot see " + entry + " in the shop");
    closeDialogs();
    return false;
  }
  // Swipe the list back to its start, then along to the card: a swipe carries on gliding for
  // about three times its own length, and each card is about 194 pixels wide.
  bool found = false;
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    drag("PageBuild/List", 5000, 0);
    wait(2);
    int shift = std::max(0, index - 2) + (attempt == 1 ? 1 : attempt == 2 ? -1 : 0);
    if (shift > 0) {
      drag("PageBuild/List", -shift * 194 / 3.8, 0);
      wait(2);
    }
    click(entry);
    wait(0.3);
    found = child_.askSafe("text btnBuyUsd") == std::to_string(usd);
  }
  if (!found) {
    debugShot("shop");
    decide("could not bring " + what + " into view in the shop");
    closeDialogs();
    return false;
  }
  click("btnBuyUsd");
  wait(0.5);
  if (!placeHere(name)) {
    noRoom_ = true;
    debugShot("place");
    decide("no free place for " + what + "; cancelled");
    closeDialogs();
    return false;
  }
  noRoom_ = false;
  act("buy " + what + " as " + name + " for " + std::to_string(usd));
  closeDialogs();
  listObjects();
  if (where_.count(name)) {
    camX_ = where_[name].first;
    camY_ = where_[name].second + 1.2;
  }
  sample();
  return true;
}

bool Bot::shopping() {
  lastShop_ = now_;
  sample();
  int spare = row_.usd - reserve();
  auto can = [&](int level, int usd, int workers) {
    return level <= row_.level && usd <= spare && workers <= row_.workers;
  };
  // More land when the farm is full or the allowance would go unused, then workers when they run
  // short, then producers the farm has none of, then more plots.
  if (row_.barnMax > 0 && row_.barn * 4 >= row_.barnMax * 3 && upgradeBarn()) return true;
  if (openLand()) return true;
  if (row_.workers < 3 && upgradeHouse()) return true;
  if (noRoom_) return upgradeProducers() || (row_.usd > 2000 && decorate());
  const Building& house = cat_.buildings[1];
  if (row_.workers < 3 && can(house.level, house.usd, 0))
    return buy("house", "congtrinh", 1, house.usd, "a small house", 1);
  for (size_t t = 2; t < cat_.buildings.size(); ++t) {
    const Building& b = cat_.buildings[t];
    if (b.kind == "ManuFactory" || b.recipes.empty()) continue;
    bool owned = std::any_of(factoryIds_.begin(), factoryIds_.end(),
                             [&](const auto& f) { return f.second == int(t); });
    if (!owned && can(b.level, b.usd, b.workers))
      return buy(t == 2 ? "Nha an vat nuoi" : "itemcongtrinh" + std::to_string(t), "congtrinh", int(t), b.usd,
                 b.name, int(t));
  }
  for (size_t t = 0; t < cat_.pens.size(); ++t) {
    const Pen& p = cat_.pens[t];
    int owned = int(
        std::count_if(penNames_.begin(), penNames_.end(), [&](const auto& n) { return n.second == int(t); }));
    if (owned < 1 + row_.level / 10 && can(p.level, p.usd, p.workers))
      return buy(t == 0 ? "ChuongGa" : "itemchuong" + std::to_string(t), "chuong", int(t), p.usd, p.name,
                 int(cat_.buildings.size() + t));
  }
  for (size_t t = 0; t < cat_.orchards.size(); ++t) {
    const Orchard& o = cat_.orchards[t];
    bool owned = std::any_of(orchardNames_.begin(), orchardNames_.end(),
                             [&](const auto& n) { return n.second == int(t); });
    if (!owned && can(o.level, o.usd, o.workers))
      return buy("itemcaylaunam" + std::to_string(t), "caylaunam", int(t), o.usd, o.name,
                 int(cat_.buildings.size() + cat_.pens.size() + t));
  }
  const Building& plot = cat_.buildings[0];
  if (upgradeProducers()) return true;
  int wantPlots = std::min(36, 4 + 2 * row_.level);
  if (int(plotNames_.size()) < wantPlots && can(plot.level, plot.usd, plot.workers))
    return buy("odat", "congtrinh", 0, plot.usd, "a crop plot", 0);
  return row_.usd > 2000 && decorate();
}

// A farm with dollars to spare after its seeds, land, producers, plots and upgrades decorates: the
// dearest unlocked decoration it can well afford, from the shop's decoration page, placed where the
// view is. About one a level, so that ground stays for houses and producers; later ones replace
// cheap ones.
bool Bot::decorate() {
  int best = -1;
  for (size_t t = 0; t < cat_.decorations.size(); ++t) {
    const Decoration& d = cat_.decorations[t];
    if (d.level <= row_.level && d.usd * 3 <= row_.usd - reserve()) best = int(t);
  }
  if (best < 0) return false;
  const Decoration& chosen = cat_.decorations[size_t(best)];
  // Out of ground or with decorations enough, a dearer one takes the place of one of its size worth
  // a quarter of it or less: the cheapest is pulled down first.
  if (noRoom_ || int(decoNames_.size()) >= row_.level + 5) {
    int victim = -1;
    for (size_t i = 0; i < decoNames_.size(); ++i) {
      const Decoration& d = cat_.decorations[size_t(decoKinds_[i])];
      if (d.size == chosen.size && d.usd * 4 <= chosen.usd &&
          (victim < 0 || d.usd < cat_.decorations[size_t(decoKinds_[size_t(victim)])].usd))
        victim = int(i);
    }
    if (victim < 0 || !pullDown(size_t(victim))) return false;
  }
  int usd = chosen.usd;
  std::string name =
      "trangtri" + std::to_string(best) + std::to_string(pref("sltrangtri" + std::to_string(best)));
  click("btnShop");
  wait(0.5);
  click("tabTrangTri");
  wait(0.5);
  bool found = false;
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    drag("PageTrangTri/List", 5000, 0);
    wait(2);
    int shift = std::max(0, best - 2) + (attempt == 1 ? 1 : attempt == 2 ? -1 : 0);
    if (shift > 0) {
      drag("PageTrangTri/List", -shift * 194 / 3.8, 0);
      wait(2);
    }
    click("itemtrangtri" + std::to_string(best));
    wait(0.3);
    found = child_.askSafe("text PageTrangTri/Detail/btnBuyUsd") == std::to_string(usd);
  }
  if (!found) {
    closeDialogs();
    return false;
  }
  click("PageTrangTri/Detail/btnBuyUsd");
  wait(0.5);
  if (!placeHere(name)) {
    noRoom_ = true;
    decide("no free place for " + name + "; cancelled");
    closeDialogs();
    return false;
  }
  closeDialogs();
  act("decorate with " + name + " for " + std::to_string(usd));
  listObjects();
  return true;
}

// Pulls a decoration down through its move toolbar (a hold) and the demolition dialog.
bool Bot::pullDown(size_t deco) {
  std::string name = decoNames_[deco];
  tap(name);  // the camera comes over it: the showpiece is placed there
  wait(0.5);
  closeDialogs();
  child_.send("hold " + name + " 1.5");
  frac_ += 1.5 + 2 * kFrame;
  wait(0.5);
  if (visible("DialogDiChuyen/btnDelete")) {
    click("DialogDiChuyen/btnDelete");
    wait(0.5);
    if (visible("DialogPhaHuy/Panel/btnYes")) {
      click("DialogPhaHuy/Panel/btnYes");
      wait(0.5);
    }
  }
  closeDialogs();
  if (!prefText("x" + name).empty()) {
    decide("could not pull down " + name);
    return false;
  }
  act("pull down " + name + " to make room for a showpiece");
  listObjects();
  return true;
}

// Dollars kept back from buying: enough to sow every plot again with the dearest seed unlocked, so
// that a purchase never leaves the fields bare.
int Bot::reserve() const {
  int dearest = 0;
  for (const Crop& c : cat_.crops)
    if (c.level <= row_.level) dearest = std::max(dearest, c.price);
  return 40 + 10 * row_.level + int(plotNames_.size()) * dearest;
}

// The dollars an object's upgrade costs, or -1 when it cannot be upgraded now: at its top level,
// above the player's level, short of workers, or dearer than a rich farm spends on it.
int Bot::upgradePrice(const std::string& name, int rowUsd) {
  if (auto at = rebuilding_.find(name); at != rebuilding_.end() && now_ < at->second) return -1;
  int level = std::max(1, pref("lv" + name));
  if (level >= 5 || pref("lvupgrade" + name) > row_.level) return -1;
  int price = rowUsd + 10 * level;
  int spare = row_.usd - reserve();
  // Workers stay for new buildings, and the upgrade leaves money for the next ones.
  if (row_.workers < 3 || spare < 2 * price) return -1;
  return price;
}

bool Bot::upgradeFactory(const std::string& name, int rowUsd, int buildTime) {
  int price = upgradePrice(name, rowUsd);
  if (price < 0 || pref("hoanthanh" + name) > 0) return false;
  int level = std::max(1, pref("lv" + name));
  tap(name);
  wait(0.5);
  if (visible("DialogNhaMay/Panel")) payUpgrade("DialogNhaMay/Panel/btnUpgrade");
  closeDialogs();
  if (pref("lv" + name) <= level) return false;
  rebuilding_[name] = now_ + buildTime;
  row_.usd -= price;
  --row_.workers;
  act("upgrade " + name + " to level " + std::to_string(level + 1) + " for " + std::to_string(price));
  return true;
}

// Pens and orchards give more with each level: a rich farm upgrades the cheapest it can, from the
// dialog a tap opens (a hungry pen's feeding, an eating pen's time, a growing orchard's).
bool Bot::upgradeProducers() {
  std::string best;
  int bestPrice = -1, bestTime = 0;
  auto consider = [&](const std::string& name, int rowUsd, int buildTime) {
    int price = upgradePrice(name, rowUsd);
    if (price >= 0 && (bestPrice < 0 || price < bestPrice)) {
      bestPrice = price;
      bestTime = buildTime;
      best = name;
    }
  };
  for (const auto& [name, t] : penNames_) consider(name, cat_.pens[size_t(t)].usd, cat_.pens[size_t(t)].buildTime);
  for (const auto& [name, t] : orchardNames_)
    if (pref("timevuon" + name) > 0) consider(name, cat_.orchards[size_t(t)].usd, cat_.orchards[size_t(t)].buildTime);
  if (best.empty()) return false;
  int level = std::max(1, pref("lv" + best));
  tap(best);
  wait(0.5);
  for (const char* dialog : {"DialogChoVatNuoiAn/bg/bg", "DialogHienTime/bg/bg", "DialogTrongCayLauNam/bg/bg"})
    if (visible(dialog)) {
      payUpgrade(std::string(dialog) + "/btnUpgrade");
      break;
    }
  closeDialogs();
  if (pref("lv" + best) <= level) {
    decide("could not upgrade " + best);
    return false;
  }
  rebuilding_[best] = now_ + bestTime;  // a tap opens the building site until then
  row_.usd -= bestPrice;
  --row_.workers;
  act("upgrade " + best + " to level " + std::to_string(level + 1) + " for " + std::to_string(bestPrice));
  return true;
}

// Presses an upgrade button when it shows and pays the upgrade dialog it opens in dollars.
void Bot::payUpgrade(const std::string& button) {
  if (!visible(button)) return;
  click(button);
  wait(0.5);
  if (!visible("DialogUpgrade/dialog")) return;
  click("DialogUpgrade/dialog/btnUsd");
  wait(0.5);
}

// The barn's capacity doubles with each upgrade, for 200 dollars and 10 more a level.
bool Bot::upgradeBarn() {
  int level = std::max(1, pref("lvNhaKho"));
  int price = 200 + 10 * level;
  if (row_.usd < price + 20) return false;
  int before = row_.barnMax;
  click("btnKho");  // the HUD's storage button: the barn itself may stand behind a plot
  wait(0.5);
  payUpgrade("DialogKho/Window/Panel/Capacity/btnUpgrade");
  closeDialogs();
  sample();
  if (row_.barnMax <= before) return false;
  act("upgrade the barn to " + std::to_string(row_.barnMax) + " for about " + std::to_string(price));
  return true;
}

// A small house's upgrade gives more workers than building another and takes no ground.
bool Bot::upgradeHouse() {
  for (const std::string& house : houseNames_) {
    int level = std::max(1, pref("lv" + house));
    if (level >= 5 || row_.usd < 150 + 10 * level + 40) continue;
    int before = row_.workers;
    tap(house);
    wait(0.5);
    payUpgrade("Detail/Card/btnUpgrade");
    closeDialogs();
    sample();
    if (pref("lv" + house) > level || row_.workers > before) {
      act("upgrade " + house + " to level " + std::to_string(level + 1));
      return true;
    }
    return false;
  }
  return false;
}

// A parcel touching the open land, bought when the allowance (one a level) and the dollars allow.
bool Bot::openLand() {
  int opened = pref("mothemdat"), allowed = pref("mothemdatmax"), price = pref("giamothemdatusd");
  if (opened >= allowed) return false;
  if (row_.usd < price + reserve() || (!noRoom_ && row_.usd < 3 * price)) return false;
  std::string best;
  double bestDistance = 1e18;
  for (const Parcel& p : cat_.parcels) {
    std::string state = child_.ask("land " + p.name);
    if (state != "1") continue;
    double d = std::hypot(p.x - 3, p.y - 9);
    if (d < bestDistance) {
      bestDistance = d;
      best = p.name;
    }
  }
  if (best.empty()) return false;
  tap(best);
  wait(0.5);
  if (!visible("DialogMoROng/dialog")) {
    closeDialogs();
    return false;
  }
  click("DialogMoROng/dialog/btnUSD");
  wait(0.5);
  bool bought = pref("mothemdat") > opened;
  closeDialogs();
  if (bought) {
    noRoom_ = false;
    act("open land " + best + " for " + std::to_string(price));
  }
  return bought;
}

}  // namespace autoplay
