/*
 * Builds the order board and keeps it in step with the player's level, money and stock. mmmBuild
 * creates every widget once; ready then seeds the saved templates and activates the slots the
 * level allows. Each slot runs its own order and wait, while the board shows the selected one and
 * points the ship and discard buttons at it through selectSlot. CheckDonHang is the general
 * refresh: it has each open slot compare its order with the stock, then sets the mark over the
 * order house. Slots and board share their state through the preferences, with the open slot count
 * under "sodonhang" and each slot's template under "dh" plus its id.
 */
#include "game/orders/DialogDonHang.h"

#include <algorithm>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/orders/ControlXe.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DonHang.h"
#include "game/orders/UIOrderItem.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/Clips.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;
namespace tutorial = shop_tutorial;

constexpr const char* kOrderHouse = names::kNhaCho;
constexpr const char* kBoats = names::kControlThuyen;
constexpr int kPierLevel = 10;
constexpr eng::Vec2 kSlotSize{168, 196};
constexpr float kSlotGap = 16;
constexpr int kColumns = 4;
constexpr eng::Color kUsdInk = eng::Color::rgb(46, 130, 40);
constexpr eng::Color kCoinInk = eng::Color::rgb(170, 120, 10);

// Without a player the level reads as 0, which keeps the boats from being notified in
// CheckDonHang.
int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

// Slots fill rows of four from the top left. Slot 5 is in column 1, row 1, so its corner is x = 30
// + 184 = 214 and y = 112 + 212 = 324.
eng::Vec2 slotCorner(int id) {
  return {30 + float(id % kColumns) * (kSlotSize.x + kSlotGap),
          112 + float(id / kColumns) * (kSlotSize.y + kSlotGap)};
}

eng::Text* chip(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph, float size,
                eng::Color color = dialog::kInk) {
  eng::Image* slot = eng::makeImage(parent, name, rect, sprites::kSlot);
  slot->setRaycastTarget(false);
  dialog::makeGlyph(slot->node(), "Icon", RectSpec::at(anchor::kLeft, {42, 42}, {8, 0}), glyph);
  return dialog::makeValue(slot->node(), "Text", RectSpec::fill(54, 4, 12, 4), "", size, color);
}

// Relies on the text being child 0 of the group, as rewardGroup builds it.
void setGroupText(eng::Node* group, int value) {
  if (eng::Text* text = group->child(0)->getComponent<eng::Text>()) text->setText(std::to_string(value));
}

eng::Node* rewardGroup(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph,
                       eng::Color ink) {
  // The text is made before the icon because setGroupText looks for it at child 0; swapping the
  // two would leave the amounts blank.
  eng::Node* group = eng::makeNode(parent, name, rect);
  dialog::makeValue(group, "Text", RectSpec::fill(44, 0, 0, 0), "", 28, ink)
      ->setAlignment(eng::Align::Start, eng::Align::Center);
  dialog::makeGlyph(group, "Icon", RectSpec::at(anchor::kLeft, {40, 40}), glyph);
  return group;
}

// A slot the player's level has not opened yet: a padlock and the level that opens it.
void buildLockedFrame(eng::Node* panel, int id) {
  // Finds the first level at which slotsAt exceeds the id, since slot id is open once at least id
  // + 1 slots are. The search ends only because slotsAt reaches kSlots at some level.
  int opens = 1;
  while (DataDonHang::slotsAt(opens) <= id) ++opens;
  eng::Image* frame =
      eng::makeImage(panel, "Locked" + std::to_string(id),
                     RectSpec::at(anchor::kTopLeft, kSlotSize, slotCorner(id)), sprites::kPanelDark);
  frame->setRaycastTarget(false);
  dialog::makeGlyph(frame->node(), "Icon", RectSpec::at(anchor::kTop, {64, 64}, {0, 30}), "🔒");
  dialog::makeLabel(frame->node(), "Level", RectSpec::at(anchor::kBottom, {150, 40}, {0, -40}), "Level", 24,
                    eng::Color::white());
  dialog::makeValue(frame->node(), "Number", RectSpec::at(anchor::kBottom, {150, 36}, {0, -8}),
                    std::to_string(opens), 26, eng::Color::white());
}

void buildSlots(eng::Node* panel, DialogDonHang& board) {
  // Every position gets a padlock frame, even those already open. The slots are made afterwards at
  // the same corners and size, so a slot that is activated takes the place of its frame.
  for (int id = 0; id < DataDonHang::kSlots; ++id) buildLockedFrame(panel, id);
  for (int id = 0; id < DataDonHang::kSlots; ++id) {
    // Node names count from 1 while ids count from 0: slot 0 is "Oder1", the name kFirstSlot uses
    // for the tutorial.
    DonHang* slot = DonHang::mmmMake(panel, "Oder" + std::to_string(id + 1), id);
    eng::UiRect::on(*slot->node()).set(RectSpec::at(anchor::kTopLeft, kSlotSize, slotCorner(id)));
    // Slots start inactive; checkSoDh activates them once the level allows. dsDH is filled in id
    // order, so its index is the slot id.
    slot->node()->setActive(false);
    board.dsDH.push_back(slot);
  }
}

void buildGoods(eng::Node* detail, DialogDonHang& board) {
  eng::Node* goods = eng::makeNode(detail, "listNL", RectSpec::at(anchor::kTop, {332, 250}, {0, 150}));
  for (int k = 0; k < DataDonHang::kMaxGoods; ++k) {
    UIOrderItem* entry = UIOrderItem::mmmMake(goods, "Item" + std::to_string(k));
    // Three goods to a row: entry 4 is in column 1, row 1, at x = 116 and y = 126.
    eng::UiRect::on(*entry->node())
        .set(RectSpec::at(anchor::kTopLeft, {100, 118}, {6 + float(k % 3) * 110, float(k / 3) * 126}));
    board.arrUIOrderItem.push_back(entry);
  }
}

void buildDetail(eng::Node* side, DialogDonHang& board) {
  board.detail = eng::makeNode(side, "Detail", RectSpec::fill());
  board.txtName =
      dialog::makeValue(board.detail, "txtName", RectSpec::at(anchor::kTop, {330, 56}, {0, 14}), "", 30);
  // The dollar and coin groups share one rectangle, so only one of them may be active at a time;
  // HienDetail makes that choice from the order.
  board.usd =
      rewardGroup(board.detail, "Usd", RectSpec::at(anchor::kTopLeft, {150, 44}, {24, 84}), "💵", kUsdInk);
  board.coin = rewardGroup(board.detail, "Coin", RectSpec::at(anchor::kTopLeft, {150, 44}, {24, 84}), "🪙",
                           kCoinInk);
  board.exp = rewardGroup(board.detail, "Exp", RectSpec::at(anchor::kTopLeft, {130, 44}, {190, 84}), "⭐",
                          dialog::kInk);
  buildGoods(board.detail, board);
  board.btnDel =
      dialog::makeGlyphButton(board.detail, "btnDel", RectSpec::at(anchor::kBottomLeft, {96, 96}, {18, -18}),
                              sprites::kButtonRed, "🗑️", "", {});
  // Detail and Wait fill the same side panel and take turns in showPanels. The board starts with
  // the detail visible.
  board.wait = eng::makeNode(side, "Wait", RectSpec::fill());
  dialog::makeGlyph(board.wait, "Icon", RectSpec::at(anchor::kTop, {120, 120}, {0, 60}), "⏳");
  dialog::makeLabel(board.wait, "Text", RectSpec::at(anchor::kTop, {320, 110}, {0, 200}), "neworderwait", 30);
  board.wait->setActive(false);
}

// One button ships the selected order, or pays 5 coins to end the slot's wait.
void buildShipButton(eng::Node* side, DialogDonHang& board) {
  board.btnBan =
      eng::makeIconButton(side, DonHang::kShipButton,
                          RectSpec::at(anchor::kBottomRight, {210, 96}, {-18, -18}), sprites::kButton);
  // Ship has to be made before Skip: showPanels reaches them as child 0 and child 1 of the button.
  eng::Node* ship = eng::makeNode(board.btnBan->node(), "Ship", RectSpec::fill());
  dialog::makeGlyph(ship, "Icon", RectSpec::at(anchor::kLeft, {60, 60}, {12, 0}), "🚚");
  dialog::makeLabel(ship, "Text", RectSpec::fill(76, 10, 12, 12), "ship", 34, eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  eng::Node* skip = eng::makeNode(board.btnBan->node(), "Skip", RectSpec::fill());
  dialog::makeGlyph(skip, "Icon", RectSpec::at(anchor::kLeft, {44, 44}, {10, 0}), "🪙");
  dialog::makeValue(skip, "Price", RectSpec::at(anchor::kLeft, {30, 60}, {54, 0}),
                    std::to_string(DonHang::kSkipCoins), 30, eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  dialog::makeLabel(skip, "Text", RectSpec::fill(88, 10, 10, 12), "skipwait", 30, eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  skip->setActive(false);
}

void buildWindow(eng::Node* root, DialogDonHang& board) {
  // The window must be the root's first child, because the constructor names part 0 as the one
  // that is shown and hidden.
  eng::Node* window = eng::makeNode(root, "Window", RectSpec::fill());
  dialog::makeDim(window);
  eng::Node* panel = dialog::makeTitledPanel(window, "Panel", RectSpec::centered({1160, 620}, {0, 30}), "📋",
                                             "orders", sprites::kButtonOrange);
  dialog::makeCloseButton(panel, [&board] { board.Close(); });
  board.totalCoin = chip(panel, "TotalCoin", RectSpec::at(anchor::kTopLeft, {180, 56}, {30, 28}), "🪙", 28);
  board.totalUsd = chip(panel, "TotalUsd", RectSpec::at(anchor::kTopLeft, {210, 56}, {222, 28}), "💵", 28);
  buildSlots(panel, board);
  eng::Node* side =
      eng::makeImage(panel, "Side", RectSpec::at(anchor::kTopRight, {360, 520}, {-26, 84}), sprites::kSlot)
          ->node();
  buildDetail(side, board);
  buildShipButton(side, board);
}

// A green tick over the order house tells the player, out on the farm, that an order can be shipped.
eng::Node* buildCompleteMark(eng::Scene& scene) {
  // A scene without the order house gets no mark, so users of iconComplete have to test it for
  // null.
  eng::Node* house = scene.find(kOrderHouse);
  if (!house) return nullptr;
  eng::Node* mark = house->createChild("iconComplete");
  mark->setLocalPosition({0, 2.7f, 0});
  auto* sprite = mark->addComponent<eng::SpriteRenderer>(std::string("emoji:✅"));
  sprite->setSize({0.7f, 0.7f});
  // The sorting order comes from the house's own y plus 5, which puts the tick in front of the
  // house while it still sorts with its surroundings.
  sprite->setSortingOrder(drawOrder(house->position().y) + 5);
  playClip(mark, "float");
  mark->setActive(false);
  return mark;
}

}  // namespace

// The root stays inactive until the widgets exist and the window is hidden, so a half-built board
// is never active. The totals are filled last because checkTotal writes to texts that buildWindow
// creates.
DialogDonHang* DialogDonHang::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  root->setActive(false);
  auto* board = root->addComponent<DialogDonHang>();
  buildWindow(root, *board);
  board->iconComplete = buildCompleteMark(scene);
  board->setPartsShown(false);
  root->setActive(true);
  board->checkTotal();
  return board;
}

// Shown by scaling its window, so the slots' waits run on while it is closed.
DialogDonHang::DialogDonHang() : Dialog({.show = DialogLook::Show::Scale, .part = 0, .locksCamera = true}) {
  // Other code can reach these methods by their strings, so the strings have to stay as they are
  // even if a method is renamed. HienDetail goes through a lambda that turns the argument into an
  // int.
  registerOperation("Open", &DialogDonHang::Open);
  registerOperation("Close", &DialogDonHang::Close);
  registerOperation("CheckDonHang", &DialogDonHang::CheckDonHang);
  registerOperation("checkSoDh", &DialogDonHang::checkSoDh);
  registerOperation("HienDetail", [this](const eng::Arg& i) { HienDetail(eng::argInt(i)); });
}

// The templates are seeded before any slot is activated, because a slot's start reads its "dh" key
// and would otherwise find none on a new farm.
void DialogDonHang::ready() {
  seed();
  checkSoDh();
}

void DialogDonHang::seed() {
  eng::Prefs& prefs = engine().prefs();
  // The key of slot 0 stands for the whole set: once it exists nothing is written, so a returning
  // player's orders are kept. Slots that are still locked are seeded too, and find their template
  // waiting when they open.
  if (prefs.hasKey("dh0")) return;
  for (int slot = 0; slot < DataDonHang::kSlots; ++slot)
    prefs.setInt("dh" + std::to_string(slot), DataDonHang::kSeeds[slot]);
}

// Slots are only ever switched on here; a lower count does not hide one that is already active.
void DialogDonHang::checkSoDh() {
  int slots = DataDonHang::slotsAt(playerLevel());
  eng::Prefs& prefs = engine().prefs();
  // The preference is written only when the number changes. The key test also covers a missing key
  // that happens to read as the same number.
  if (prefs.getInt("sodonhang") != slots || !prefs.hasKey("sodonhang")) prefs.setInt("sodonhang", slots);
  for (int i = 0; i < slots && i < int(dsDH.size()); ++i)
    if (!dsDH[size_t(i)]->node()->activeSelf()) dsDH[size_t(i)]->node()->setActive(true);
}

// Needs the texts made by buildWindow; without a player both totals show 0.
void DialogDonHang::checkTotal() {
  PlayerInfo* player = GameData::mPlayer();
  totalUsd->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Usd) : 0));
  totalCoin->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Coin) : 0));
}

// During the tutorial the board opens only at the step that leads to it; the camera locks anyway.
void DialogDonHang::Open() {
  // The step is read once, before handOn can move the tutorial on, so both tests judge the step at
  // which the board was asked to open.
  int step = tutorial::step();
  if (step == kStepOpen) tutorial::handOn(kFirstSlot);
  if (step == 0 || step == kStepOpen) setPartsShown(true);
  // The truck is called before the totals and the stock are read, so that both show the state it
  // leaves behind.
  if (ControlXe::instance) ControlXe::instance->mmmThuHoachXe();
  openingSteps(true);
  checkTotal();
  CheckDonHang();
  // CheckDonHang refills the detail only for a slot that is not waiting; this call covers a
  // waiting one too. Nothing is selected until slot 0 has started or a slot is tapped.
  if (selected_) HienDetail(selected_->iddh);
}

// At any other tutorial step the window stays up, but openingSteps(false) still runs.
void DialogDonHang::Close() {
  int step = tutorial::step();
  if (step == 0 || step == kStepClose) setPartsShown(false);
  openingSteps(false);
}

// The slot count is brought up to date first, so a level gained since the last check opens its
// slots before they are counted.
void DialogDonHang::CheckDonHang() {
  checkSoDh();
  int complete = 0;
  int slots = engine().prefs().getInt("sodonhang");
  for (int i = 0; i < slots && i < int(dsDH.size()); ++i) {
    DonHang& slot = *dsDH[size_t(i)];
    // An inactive slot is passed over and keeps its last result.
    if (!slot.node()->activeInHierarchy()) continue;
    slot.checkHoanThanh();
    // A waiting slot may still hold a covered order, but it cannot be shipped and does not count.
    // checkHoanThanh may already have switched the mark on for such a slot; the total decides last
    // and switches it off again if no other slot is ready.
    if (slot.hoanThanh && !slot.waiting()) ++complete;
  }
  if (iconComplete) iconComplete->setActive(complete > 0);
  // The detail panel is filled again when the board opens.
  if (isShown() && selected_ && !selected_->waiting()) HienDetail(selected_->iddh);
  // From level 10 the boats are told to check as well, since the stock they depend on may have
  // changed.
  if (playerLevel() >= kPierLevel) scene().send(kBoats, "checkSanPham");
}

// The argument is a template id, not a slot id. Entries are hidden first, so an order with two
// goods does not keep the third of the order shown before. An unknown template stops there: goods
// hidden, name and rewards unchanged.
void DialogDonHang::HienDetail(int i) {
  for (size_t k = 0; k < arrUIOrderItem.size() && k < size_t(DataDonHang::kMaxGoods); ++k)
    arrUIOrderItem[k]->node()->setActive(false);
  const DataDonHang* orders = DataDonHang::mmmGet();
  const mangDonHang* order = orders ? orders->row(i) : nullptr;
  if (!order) return;
  txtName->setText(QVRLanguage::mmmTranslation(order->name));
  setGroupText(usd, order->usd);
  setGroupText(exp, order->exp);
  // A non-zero coin reward decides which group is visible; an order without one shows dollars,
  // even if that amount is 0.
  usd->setActive(order->coin == 0);
  coin->setActive(order->coin != 0);
  if (order->coin != 0) setGroupText(coin, order->coin);
  eng::Prefs& prefs = engine().prefs();
  for (size_t k = 0; k < order->item.size() && k < arrUIOrderItem.size(); ++k) {
    const Item& good = order->item[k];
    // A good of an unknown kind leaves its entry hidden. A known kind whose row is not found still
    // gets an entry, with a question mark as its icon.
    std::optional<Loai> kind = Inventory::fromNumber(good.loai);
    std::optional<GoodsRow> row = kind ? GoodsCatalogue::row(*kind, good.idItem) : std::nullopt;
    if (!kind) continue;
    // The text reads stock over demand: with 5 stored and 2 asked it is "5/2" and the entry is
    // marked as covered.
    int have = Inventory::goodsCount(prefs, *kind, good.idItem);
    arrUIOrderItem[k]->mmmInit(row ? row->iconsanpham : std::string("emoji:❔"),
                               std::to_string(have) + "/" + std::to_string(good.soluong),
                               have >= good.soluong, good.loai, good.idItem);
  }
}

// A slot calls this when it is tapped, and slot 0 also when it starts. Its iddh must already be
// loaded, because the detail is filled from it.
void DialogDonHang::selectSlot(DonHang& slot) {
  selected_ = &slot;
  HienDetail(slot.iddh);
  // The old listeners have to go first, or one tap would also ship or discard for every slot
  // selected before. The new ones hold a reference, so the slot must live as long as the buttons
  // can be pressed.
  btnBan->removeAllListeners();
  btnBan->addListener([&slot] { slot.Ban(); });
  btnDel->removeAllListeners();
  btnDel->addListener([&slot] { slot.Xoa(); });
  showPanels(slot);
  // All slots are repainted, so the previous selection loses its highlight without being
  // remembered.
  for (DonHang* each : dsDH)
    if (each->background) each->background->setSprite(each == &slot ? select : unselect);
  iddhDachon = slot.iddh;
}

// Touches visibility only; the texts come from HienDetail. Slots call it for themselves only while
// they are selected.
void DialogDonHang::showPanels(const DonHang& slot) {
  bool waiting = slot.waiting();
  wait->setActive(waiting);
  detail->setActive(!waiting);
  btnBan->node()->child(1)->setActive(waiting);
  btnBan->node()->child(0)->setActive(!waiting);
}

}  // namespace game
