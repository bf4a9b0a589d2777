/*
 * Runs one slot of the order board: its current template, the check against the stock, shipping,
 * and the wait after a discard. start restores the saved template and any unfinished wait. From
 * then on an order ends in one of two ways: ship takes the goods, loads the truck and draws a new
 * template at once, or Xoa starts a countdown that draws one when endWait is reached. Every draw
 * goes through loadDhMoi, which saves the template and checks it against the stock. The slot
 * reports to the board only where one exists, and changes the side panel's visibility only while
 * it is selected.
 */
#include "game/orders/DonHang.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/core/ElapsedTime.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/orders/ControlXe.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DialogDonHang.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace tutorial = shop_tutorial;

constexpr int kStepShip = tutorial_step::kShipOrder;
constexpr const char* kShopButton = names::kBtnShop;
constexpr const char* kOrderHouse = names::kNhaCho;
constexpr const char* kCompleteClip = "bounce";
constexpr const char* kTapClip = "Oder";
constexpr eng::Color kCoinInk = eng::Color::rgb(170, 120, 10);
constexpr eng::Color kUsdInk = eng::Color::rgb(46, 130, 40);

// Builds the per-slot preference keys, such as "dh3" for slot 3. The board writes the same "dh"
// keys when it seeds a new farm.
std::string slotKey(const char* word, int id) {
  return word + std::to_string(id);
}

int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

eng::Node* rewardChip(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph,
                      eng::Color ink) {
  // The text has to be the first child, since setChipText looks for it at child 0.
  eng::Node* chip = eng::makeNode(parent, name, rect);
  dialog::makeValue(chip, "Text", RectSpec::fill(36, 0, 0, 0), "", 24, ink)
      ->setAlignment(eng::Align::Start, eng::Align::Center);
  dialog::makeGlyph(chip, "Icon", RectSpec::at(anchor::kLeft, {32, 32}), glyph);
  return chip;
}

void setChipText(eng::Node* chip, int value) {
  if (eng::Text* text = chip->child(0)->getComponent<eng::Text>()) text->setText(std::to_string(value));
}

}  // namespace

// The two faces of the slot are made in a fixed order, Order as child 0 and Waiting as child 1,
// and showWaiting relies on it. The id must be set before start runs, because every saved key is
// built from it.
DonHang* DonHang::mmmMake(eng::Node* parent, const std::string& name, int id) {
  eng::Button* button =
      eng::makeIconButton(parent, name, RectSpec::at(anchor::kTopLeft, {168, 196}), DialogDonHang::kUnselect);
  auto* slot = button->node()->addComponent<DonHang>();
  slot->id = id;
  slot->background = button->node()->getComponent<eng::Image>();
  button->addListener([slot] { slot->onClick(); });
  eng::Node* order = eng::makeNode(button->node(), "Order", RectSpec::fill());
  slot->txtName = dialog::makeValue(order, "txtName", RectSpec::at(anchor::kTop, {156, 58}, {0, 8}), "", 22);
  slot->txtName->setWrap(true);  // a long name takes two lines rather than shrinking out of reading
  // Dollars and coins share one place on the card; ganDonHang leaves only one of them active.
  slot->usd = rewardChip(order, "Usd", RectSpec::at(anchor::kTopLeft, {140, 34}, {14, 76}), "💵", kUsdInk);
  slot->coin =
      rewardChip(order, "Coin", RectSpec::at(anchor::kTopLeft, {140, 34}, {14, 76}), "🪙", kCoinInk);
  slot->exp =
      rewardChip(order, "Exp", RectSpec::at(anchor::kTopLeft, {140, 34}, {14, 116}), "⭐", dialog::kInk);
  slot->tick =
      dialog::makeGlyph(order, "tick", RectSpec::at(anchor::kBottomRight, {44, 44}, {-6, -6}), "✅")->node();
  slot->tick->setActive(false);
  eng::Node* waiting = eng::makeNode(button->node(), "Waiting", RectSpec::fill());
  dialog::makeGlyph(waiting, "Icon", RectSpec::at(anchor::kTop, {64, 64}, {0, 20}), "⏳");
  slot->txtTimeCho =
      dialog::makeValue(waiting, "txtTimeCho", RectSpec::at(anchor::kBottom, {156, 70}, {0, -12}), "", 22);
  waiting->setActive(false);
  return slot;
}

// ---- Slot start ----

void DonHang::start() {
  // The template is loaded and shown before slot 0 selects itself, since selectSlot fills the
  // board's detail from iddh. That first selection gives the buttons a slot to act on before the
  // player has tapped one.
  eng::Prefs& prefs = engine().prefs();
  iddh = prefs.getInt(slotKey("dh", id));
  ganDonHang();
  DialogDonHang* board = DialogDonHang::instance;
  if (id == 0 && board) board->selectSlot(*this);
  checkHoanThanh();
  const std::string timeKey = slotKey("timedh", id), stampKey = slotKey("timethoatdh", id);
  if (!prefs.hasKey(timeKey)) return;
  // Time away from the game counts towards the wait. With 90 seconds saved and 30 elapsed the
  // countdown resumes at 60; with 90 or more elapsed the wait is over and endWait draws the next
  // order.
  int elapsed = ElapsedTime::elapsedSecondsSince(prefs, stampKey, engine().clock());
  int left = prefs.getInt(timeKey);
  if (elapsed < left) {
    time = left - elapsed;
    startWait();
  } else {
    endWait();
  }
}

bool DonHang::selected() const {
  return DialogDonHang::instance && DialogDonHang::instance->selectedSlot() == this;
}

// ---- The order ----

void DonHang::ganDonHang() {
  const DataDonHang* orders = DataDonHang::mmmGet();
  const mangDonHang* order = orders ? orders->row(iddh) : nullptr;
  // An id without a template leaves the card as it was.
  if (!order) return;
  txtName->setText(QVRLanguage::mmmTranslation(order->name));
  setChipText(usd, order->usd);
  setChipText(exp, order->exp);
  // An order pays dollars or coins; the coin group stands in the dollars' place.
  usd->setActive(order->coin == 0);
  coin->setActive(order->coin != 0);
  if (order->coin != 0) setChipText(coin, order->coin);
}

// While the tutorial runs the stock is topped up to what the order asks, through the barn like any
// other delivery, so its fill stays the sum of the counters and nothing already stored is lost.
void DonHang::checkHoanThanh() {
  // Counts the goods whose stock covers the demand; the order is complete when the count equals
  // the number of goods. A good of unknown kind is never counted, so its order cannot become
  // complete. When the template is missing, the function returns with hoanThanh unchanged.
  dem = 0;
  const DataDonHang* orders = DataDonHang::mmmGet();
  const mangDonHang* order = orders ? orders->row(iddh) : nullptr;
  if (!order) return;
  eng::Prefs& prefs = engine().prefs();
  bool tutorialFill = tutorial::running();
  for (const Item& good : order->item) {
    std::optional<Loai> kind = Inventory::fromNumber(good.loai);
    if (!kind) continue;
    int have = Inventory::goodsCount(prefs, *kind, good.idItem);
    if (tutorialFill && have < good.soluong) {
      // Only the shortfall is stored: with 5 asked and 2 in stock, 3 are added. The local count is
      // then set to the demand instead of being read again.
      Inventory::storeGoods(prefs, *kind, good.idItem, good.soluong - have);
      have = good.soluong;
    }
    if (have >= good.soluong) ++dem;
  }
  hoanThanh = dem == int(order->item.size());
  tick->setActive(hoanThanh);
  setPulse(hoanThanh);
  // This only ever switches the shared mark on. Switching it off is left to the board's
  // CheckDonHang, which knows about all the slots.
  if (!hoanThanh) return;
  DialogDonHang* board = DialogDonHang::instance;
  if (!board)
    eng::log::error("Du Don Hang ----- ");
  else if (!board->iconComplete)
    eng::log::error("Du Don Hang  iconComplete null ----- ");
  else
    board->iconComplete->setActive(true);
}

// The tick of a covered order bounces until the order is shipped or the stock falls short.
void DonHang::setPulse(bool on) {
  auto* animator = tick->getComponent<eng::Animator>();
  if (!on) {
    if (animator) animator->stop();
    return;
  }
  // The stock is checked often, and restarting the clip each time would throw the bounce back to
  // its beginning.
  if (animator && animator->isPlaying(kCompleteClip)) return;
  playClip(tick, kCompleteClip);
  // The animator is looked up again because the first lookup may have found none before playClip
  // ran.
  if ((animator = tick->getComponent<eng::Animator>())) animator->setOffsetScale({100, -100});
}

// A template the slots already show is never drawn, nor one asking for goods nobody can make yet.
// Should every allowed template be taken, the slot keeps its order rather than search for ever.
void DonHang::loadDhMoi() {
  const DataDonHang* orders = DataDonHang::mmmGet();
  if (!orders) return;
  eng::Prefs& prefs = engine().prefs();
  // Bounds the ids tried below, which index mangDH directly, so it must not exceed the number of
  // loaded templates.
  int n = orders->templatesAt(playerLevel());
  // At least slot 0 is looked at even if the saved count is missing or 0, and never more slots
  // than the board has.
  int active = std::clamp(prefs.getInt("sodonhang"), 1, DataDonHang::kSlots);
  std::vector<int> held;
  for (int slot = 0; slot < active; ++slot) held.push_back(prefs.getInt(slotKey("dh", slot)));
  // The slot's own template is added separately, so a discarded or shipped order does not come
  // straight back, even if the slot lies beyond the active count.
  held.push_back(iddh);
  std::vector<int> candidates;
  // With templates 0 to 2 allowed and 0 and 2 held, only 1 is left, provided its goods can be
  // made.
  for (int t = 0; t < n; ++t)
    if (std::find(held.begin(), held.end(), t) == held.end() &&
        DataDonHang::drawable(orders->mangDH[size_t(t)]))
      candidates.push_back(t);
  if (!candidates.empty()) {
    // The distribution includes its upper end, hence size - 1; on an empty list that would wrap
    // around, so the test above must come first.
    iddh = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(engine().random())];
    prefs.setInt(slotKey("dh", id), iddh);
  } else {
    eng::log::error("no order template is free for slot " + std::to_string(id));
  }
  ganDonHang();
  checkHoanThanh();
}

// ---- Tap, ship, discard ----

void DonHang::onClick() {
  // The step is tested before the slot is selected; the hand then moves on to the ship button,
  // which acts on this slot from here on.
  if (tutorial::step() == kStepPickOrder) tutorial::handOn(kShipButton);
  playClip(node(), kTapClip);
  dialog::clickSound();
  if (DialogDonHang::instance) DialogDonHang::instance->selectSlot(*this);
  checkHoanThanh();
}

// The board's main button lands here and the slot's state decides what it does: end a wait for
// coins, report missing goods, or hand the order to the truck.
void DonHang::Ban() {
  Manager* manager = Manager::instance;
  if (checkXoa) {
    PlayerInfo* player = GameData::mPlayer();
    // Too few coins, or no player, leaves the wait running and nothing is charged.
    if (!player || !player->isItemEnough(Items::Coin, kSkipCoins, false, true)) return;
    if (manager) manager->TangCoin(-kSkipCoins);
    // The new customer comes at once: a second tap finds no wait left to pay for.
    time = 0;
    endWait();
    return;
  }
  if (!hoanThanh) {
    if (manager) manager->ThongBaoCanvas(QVRLanguage::mmmTranslation("torderhncomyet"));
    return;
  }
  ControlXe* truck = ControlXe::instance;
  if (!truck) return;
  // A truck that is not under way takes the order at once.
  if (!truck->checkHoatDong) return ship();
  // The truck still has a reward to hand over: the board closes and the camera moves to the truck
  // so the player can collect it. If it is still on the road, only a message appears.
  if (truck->waitingToBeCollected()) {
    if (DialogDonHang::instance) DialogDonHang::instance->Close();
    if (manager) {
      eng::Vec3 at = truck->xevang->position();
      manager->MoveCam(at.x, at.y);
    }
    return;
  }
  if (manager) manager->ThongBaoCanvas(QVRLanguage::mmmTranslation("tcarinotback"));
}

// The goods leave at once; the truck carries the reward and pays it when it is collected.
void DonHang::ship() {
  const DataDonHang* orders = DataDonHang::mmmGet();
  const mangDonHang* order = orders ? orders->row(iddh) : nullptr;
  if (!order) return;
  if (tutorial::step() == kStepShip) tutorial::handOn(kShopButton);
  tutorial::cameraTo(kOrderHouse);
  eng::Prefs& prefs = engine().prefs();
  // All goods are taken before loadDhMoi runs, because the new order is checked against the stock
  // that remains.
  for (const Item& good : order->item)
    if (std::optional<Loai> kind = Inventory::fromNumber(good.loai))
      Inventory::takeGoods(prefs, *kind, good.idItem, good.soluong);
  ControlXe::instance->batdauVanchuyen();
  ControlXe::instance->chatHang(order->usd, order->coin, order->exp);
  // From here iddh is the new template, so the board calls below show the next order, not the one
  // just sent.
  loadDhMoi();
  DialogDonHang* board = DialogDonHang::instance;
  if (!board) return;
  board->HienDetail(iddh);
  board->iddhDachon = iddh;
  board->checkTotal();
  // The goods taken may have been covering other slots' orders too, so every slot is checked again
  // and the mark over the house follows.
  board->CheckDonHang();
}

void DonHang::Xoa() {
  // A second discard during the wait is refused; it would set the countdown back to its full
  // length.
  if (tutorial::running() || checkXoa) return;
  time = kWaitSeconds;
  dialog::clickSound();
  startWait();
}

// ---- The wait ----

void DonHang::startWait() {
  checkXoa = true;
  showWaiting(true);
  txtTimeCho->setText(waitText());
  // An earlier countdown is stopped before the new one starts, or both would take a second off
  // time and the wait would run too fast.
  stopRoutine(wait_);
  wait_ = startRoutine(xoa());
}

eng::Routine DonHang::xoa() {
  for (;;) {
    co_await eng::wait(1.0f);
    --time;
    eng::Prefs& prefs = engine().prefs();
    // The seconds left and the stamp are saved together on every tick. start subtracts the time
    // since the stamp from the saved seconds, so a value without its matching stamp would give a
    // wrong remainder.
    prefs.setInt(slotKey("timedh", id), time);
    ElapsedTime::saveTimerStamp(prefs, slotKey("timethoatdh", id), engine().clock());
    txtTimeCho->setText(waitText());
    if (time <= 0) break;
  }
  endWait();
}

// Reached when the countdown runs out, when the player pays, and from start when the wait passed
// while the game was closed. The flag is cleared before showWaiting so the board's panels see the
// slot as no longer waiting.
void DonHang::endWait() {
  stopRoutine(wait_);
  checkXoa = false;
  time = 0;
  showWaiting(false);
  eng::Prefs& prefs = engine().prefs();
  // With the keys gone, the next start finds no wait to restore.
  prefs.deleteKey(slotKey("timedh", id));
  ElapsedTime::deleteTimerStamp(prefs, slotKey("timethoatdh", id));
  loadDhMoi();
  // loadDhMoi updates the slot's own card only, so the board's detail is filled again if it
  // belongs to this slot.
  if (selected() && DialogDonHang::instance) DialogDonHang::instance->HienDetail(iddh);
}

// Swaps the card between order and hourglass; the side panel follows only if this slot is
// selected, so another slot's countdown cannot disturb it.
void DonHang::showWaiting(bool on) {
  node()->child(0)->setActive(!on);
  node()->child(1)->setActive(on);
  if (selected() && DialogDonHang::instance) DialogDonHang::instance->showPanels(*this);
}

std::string DonHang::waitText() const {
  // A time below zero is shown as zero.
  int left = std::max(time, 0);
  std::string seconds = std::to_string(left % 60);
  return QVRLanguage::mmmTranslation("nextorderin") + " " + std::to_string(left / 60) + ":" + seconds;
}

}  // namespace game
