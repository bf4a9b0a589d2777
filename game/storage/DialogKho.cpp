/*
 * Builds the warehouse window once, then keeps its texts and cards in step with the stock in the
 * settings store. Opening makes a card per stocked good, selects the first and starts a one-second
 * tick. A card's press comes back through SelectItem, which loads the quantity and price that
 * Cong, Tru and btnBan work on. A sale takes goods through Inventory, pays through Manager and
 * starts a cool-down kept twice: as an end on the game clock in mTimeKho for play, and as seconds
 * left with a stamp in the settings for the next start. The methods use the widget pointers
 * unchecked, so buildWindow must run before them.
 */
#include "game/storage/DialogKho.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/ElapsedTime.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/core/QVRSystem.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/storage/Barn.h"
#include "game/storage/DialogKhoItem.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

// SetItem walks the kinds in this order, so it sets the order of the cards and decides which good
// is selected on opening.
constexpr Loai kKinds[] = {Loai::nongsan, Loai::cayanqua, Loai::spvatnuoi, Loai::spnhamay};
constexpr eng::Color kPrice = eng::Color::rgb(46, 130, 40);
constexpr eng::Color kFull = eng::Color::rgb(255, 110, 90);  // tints the capacity bar of a full barn

eng::Prefs& prefsOf(const DialogKho& dialog) {
  return dialog.engine().prefs();
}

// Null while there is no profile; the callers test for that and then show zeros or skip the
// profile's part of the work.
PlayerInfo* player() {
  return GameData::mPlayer();
}

// A sunken chip with an emoji and a value.
eng::Text* chip(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph, float size,
                eng::Color color = dialog::kInk) {
  eng::Image* slot = eng::makeImage(parent, name, rect, sprites::kSlot);
  // The chip is decoration, so it is kept out of the way of presses.
  slot->setRaycastTarget(false);
  dialog::makeGlyph(slot->node(), "Icon", RectSpec::at(anchor::kLeft, {46, 46}, {10, 0}), glyph);
  // The left inset of 62 clears the emoji, which ends at 10 + 46 = 56.
  return dialog::makeValue(slot->node(), "Text", RectSpec::fill(62, 6, 14, 6), "", size, color);
}

void buildTotals(eng::Node* panel, DialogKho& kho) {
  kho.txtTotalCoin =
      chip(panel, "TotalCoin", RectSpec::at(anchor::kTopLeft, {190, 58}, {30, 28}), "🪙", 30);
  kho.txtTotalUSD = chip(panel, "TotalUSD", RectSpec::at(anchor::kTopLeft, {220, 58}, {232, 28}), "💵", 30);
}

void buildList(eng::Node* panel, DialogKho& kho) {
  eng::Image* well =
      eng::makeImage(panel, "ListBg", RectSpec::at(anchor::kTopLeft, {654, 398}, {26, 100}), sprites::kSlot);
  well->setRaycastTarget(false);
  eng::ScrollView* list = eng::makeScrollView(
      panel, "List", RectSpec::at(anchor::kTopLeft, {646, 388}, {30, 105}), eng::ScrollView::Axis::Vertical);
  list->setEdges(eng::ScrollView::Edges::Clamped);
  eng::Node* content = list->content();
  auto* grid = content->addComponent<eng::GridLayout>(DialogKhoItem::kCardSize, eng::Vec2{12, 12});
  grid->setConstraint(eng::GridLayout::Constraint::FixedColumns, 4);
  grid->setPadding({10, 10, 10, 10});
  // The content grows with its rows, which gives the view something to scroll when the stock is
  // large.
  grid->setFitContent(true);
  // SetItem empties and refills this node, so nothing but cards may be put under it.
  kho.mRT_Parent = content;
}

// The fill of the barn as a bar with its numbers, and the button to the upgrade dialog.
void buildCapacity(eng::Node* panel, DialogKho& kho) {
  eng::Node* row = eng::makeNode(panel, "Capacity", RectSpec::at(anchor::kBottomLeft, {654, 76}, {26, -18}));
  dialog::makeGlyph(row, "Icon", RectSpec::at(anchor::kLeft, {60, 60}, {0, 0}), "📦");
  dialog::makeLabel(row, "Label", RectSpec::at(anchor::kLeft, {150, 40}, {66, -18}), "capacity", 26)
      ->setAlignment(eng::Align::Start, eng::Align::Center);
  kho.imgSlKho =
      eng::makeBar(row, "Bar", RectSpec::at(anchor::kLeft, {420, 34}, {66, 16}), 0, eng::Color::white());
  // The numbers hang on the fill's parent, beside the fill, so they are laid out over the whole
  // bar and not over its filled part.
  kho.txtSlKho = dialog::makeValue(kho.imgSlKho->node()->parent(), "txtSlKho", RectSpec::fill(0, 0, 0, 2), "",
                                   26, eng::Color::white());
  kho.txtSlKho->setOutline(dialog::kOutline, 3);
  dialog::makeGlyphButton(row, "btnUpgrade", RectSpec::at(anchor::kRight, {140, 70}, {0, 0}),
                          sprites::kButtonBlue, "⬆️", "upgrade", [&kho] {
                            dialog::clickSound();
                            // The warehouse upgrades the barn, whatever was chosen last.
                            kho.scene().send(names::kDialogUpgrade, "Chon", std::string(names::kNhaKho));
                            kho.scene().send(names::kDialogUpgrade, "Open");
                          });
}

eng::Button* roundButton(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph,
                         std::function<void()> onClick) {
  return dialog::makeGlyphButton(parent, name, rect, sprites::kButtonBlue, glyph, "", std::move(onClick));
}

void buildQuantity(eng::Node* detail, DialogKho& kho) {
  // The row is 300 wide: the 136 slot in the middle leaves 82 on either side, enough for a 72
  // button and a gap of 10.
  eng::Node* row = eng::makeNode(detail, "Quantity", RectSpec::at(anchor::kTop, {300, 72}, {0, 262}));
  roundButton(row, "btnTru", RectSpec::at(anchor::kLeft, {72, 72}), "➖", [&kho] { kho.Tru(); });
  roundButton(row, "btnCong", RectSpec::at(anchor::kRight, {72, 72}), "➕", [&kho] { kho.Cong(); });
  eng::Image* slot = eng::makeImage(row, "Slot", RectSpec::centered({136, 64}), sprites::kSlot);
  slot->setRaycastTarget(false);
  kho.txtSlItem = dialog::makeValue(slot->node(), "txtSlItem", RectSpec::fill(8, 4, 8, 6), "0", 36);
  kho.txtGia = chip(detail, "Price", RectSpec::at(anchor::kTop, {240, 60}, {0, 346}), "💵", 34, kPrice);
}

// The sell button, and in its place during the cool-down the time left and the coin button.
void buildSale(eng::Node* detail, DialogKho& kho) {
  eng::Button* sell =
      eng::makeIconButton(detail, "btnBan", RectSpec::at(anchor::kBottom, {300, 100}, {0, -22}),
                          sprites::kButton, [&kho] { kho.btnBan(); });
  dialog::makeGlyph(sell->node(), "Icon", RectSpec::at(anchor::kLeft, {70, 70}, {26, -2}), "💰");
  dialog::makeLabel(sell->node(), "Text", RectSpec::fill(100, 10, 20, 14), "sell", 44, eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  // The node is kept rather than the button, because mUpdate1S swaps the sell button and the
  // waiting row as wholes.
  kho.mGoSell = sell->node();
  eng::Node* wait = eng::makeNode(detail, "SpeedUp", RectSpec::at(anchor::kBottom, {310, 110}, {0, -18}));
  kho.mTextTime = chip(wait, "Time", RectSpec::at(anchor::kLeft, {150, 62}), "⏳", 30);
  // The label comes from the constant that btnSpeedup charges, so the price shown and the price
  // asked stay the same.
  eng::Button* now = eng::makeButton(
      wait, "btnSpeedup", RectSpec::at(anchor::kRight, {150, 90}), std::to_string(DialogKho::kSpeedUpCoins),
      [&kho] { kho.btnSpeedup(); }, sprites::kButtonOrange);
  dialog::makeGlyph(now->node(), "Icon", RectSpec::at(anchor::kLeft, {48, 48}, {14, 0}), "🪙");
  // The label makeButton created is found by its name "Text" and moved right of the coin, which
  // ends at 14 + 48 = 62.
  eng::UiRect::on(*now->node()->find("Text")).set(RectSpec::fill(62, 8, 14, 10));
  kho.mGoSpeepup = wait;
  // Both occupy the same place at the bottom, so one starts hidden; mUpdate1S decides between them
  // from the first opening on.
  wait->setActive(false);
}

// The parts are stacked by fixed offsets in a height of 560: the frame ends at 18 + 180 = 198, the
// name runs from 204 to 254, the quantity row from 262 to 334 and the price from 346 to 406. The
// sale area is anchored to the bottom and begins at 432 at the earliest (560 - 18 - 110). Making
// one part taller means moving those below it.
void buildDetail(eng::Node* panel, DialogKho& kho) {
  eng::Node* detail =
      eng::makeImage(panel, "Detail", RectSpec::at(anchor::kTopRight, {336, 560}, {-26, 20}), sprites::kSlot)
          ->node();
  eng::Image* frame = eng::makePanel(detail, "Frame", RectSpec::at(anchor::kTop, {190, 180}, {0, 18}));
  frame->setRaycastTarget(false);
  kho.iconItem = dialog::makeGlyph(frame->node(), "iconItem", RectSpec::fill(18, 16, 18, 18), "");
  kho.txtName = dialog::makeValue(detail, "txtName", RectSpec::at(anchor::kTop, {300, 50}, {0, 204}), "", 34);
  buildQuantity(detail, kho);
  buildSale(detail, kho);
}

// Everything goes under a single child of the root, matching the one part the constructor
// announces to Dialog, so showing or hiding that child covers the backdrop too. The dim is made
// first so that it lies behind the panel.
void buildWindow(eng::Node* root, DialogKho& kho) {
  eng::Node* window = eng::makeNode(root, "Window", RectSpec::fill());
  dialog::makeDim(window);
  eng::Node* panel = dialog::makeTitledPanel(window, "Panel", RectSpec::centered({1080, 600}, {0, 30}),
                                             "🛖", "warehouse", sprites::kButtonOrange);
  dialog::makeCloseButton(panel, [&kho] { kho.CloseDialogKho(); });
  dialog::makeInfoButton(panel, [] {
    if (DialogInfo::instance) DialogInfo::instance->OpenFor(Barn::kName, int(DialogInfo::Loai::nhakho), 0);
  });
  buildTotals(panel, kho);
  buildList(panel, kho);
  buildCapacity(panel, kho);
  buildDetail(panel, kho);
  window->setActive(false);
}

}  // namespace

// The component is added before the window is built, since the builders store their widgets in its
// fields and their button callbacks refer to it. checkTotal comes last because it writes into
// texts that buildWindow creates.
DialogKho* DialogKho::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* kho = root->addComponent<DialogKho>();
  kho->mDialogKhoItemInit = DialogKhoItem::mmmMake;
  buildWindow(root, *kho);
  kho->checkTotal();
  return kho;
}

// The interface buttons of the farm (the HUD's storage button) open it by name.
DialogKho::DialogKho() : Dialog({.parts = 1, .locksCamera = true}) {
  // Callers reach these operations by the string, so a renamed string cuts them off even though
  // the code still compiles.
  registerOperation("OpenDialogKho", &DialogKho::OpenDialogKho);
  registerOperation("CloseDialogKho", &DialogKho::CloseDialogKho);
  registerOperation("Cong", &DialogKho::Cong);
  registerOperation("Tru", &DialogKho::Tru);
  registerOperation("btnBan", &DialogKho::btnBan);
  registerOperation("btnSpeedup", &DialogKho::btnSpeedup);
}

// Settles a cool-down left from an earlier run, so that later checks only need to compare mTimeKho
// with the game clock.
void DialogKho::ready() {
  restoreCoolDown();
}

// The tick's callback holds this, so it is dropped whenever the dialog stops being active, not
// just on a regular close. Removing a tick that was not added is allowed: OpenDialogKho does so
// too.
void DialogKho::onDisable() {
  QVRSystem::mmmUpdate1SRemove(this);
}

void DialogKho::leaving() {
  QVRSystem::mmmUpdate1SRemove(this);
}

double DialogKho::now() {
  return QVRSystem::mTimeSystem;
}

// Without a profile the end is 0, which counts as already past on a clock that is not negative, so
// the sell button shows.
double DialogKho::coolDownEnd() {
  return player() ? player()->mTimeKho : 0;
}

// The cool-down keeps its seconds left and a stamp, as every timer that outlives the game does;
// at start the time away comes off, measured so that a clock set back never lengthens it. In play
// the game clock counts it down. A profile from before the stamp has only the end on the game
// clock, which is held to the ten minutes.
void DialogKho::restoreCoolDown() {
  PlayerInfo* profile = player();
  if (!profile) return;
  eng::Prefs& prefs = engine().prefs();
  if (!prefs.hasKey(kSaleStamp)) {
    // With the clock at 100, a stored end of 5000 is cut to 700, while an end of 400 stays as it
    // is.
    profile->mTimeKho = std::min(profile->mTimeKho, now() + kCoolDownSeconds);
    return;
  }
  // With 600 seconds saved and 250 spent away, 350 remain and the new end is now() + 350. After
  // 700 seconds away the result is -100, and the cool-down is over.
  int left = prefs.getInt(kSaleLeft) - ElapsedTime::elapsedSecondsSince(prefs, kSaleStamp, engine().clock());
  if (left <= 0) return endCoolDown();
  profile->mTimeKho = now() + left;
  // The reduced time needs a fresh stamp: with the old one the next start would subtract the same
  // absence again. Time played after this needs no saving, since the next start subtracts
  // everything since the stamp.
  saveCoolDown(left);
}

// The seconds left are meaningful only together with the moment they were measured, so both are
// written here and nowhere else.
void DialogKho::saveCoolDown(int left) {
  engine().prefs().setInt(kSaleLeft, left);
  ElapsedTime::saveTimerStamp(engine().prefs(), kSaleStamp, engine().clock());
}

// Without the stamp the next start no longer sees a saved cool-down. The end becomes now() itself,
// which is enough because mUpdate1S tests with a strict "less than", so the sell button can return
// in the same second.
void DialogKho::endCoolDown() {
  engine().prefs().deleteKey(kSaleLeft);
  ElapsedTime::deleteTimerStamp(engine().prefs(), kSaleStamp);
  if (player()) player()->mTimeKho = now();
}

bool DialogKho::isOpen() const {
  return isShown();
}

// The sale buttons follow the cool-down from the first moment, not from the first tick.
void DialogKho::OpenDialogKho() {
  QVRSystem::mmmUpdate1SRemove(this);  // opened again while open: still one tick
  QVRSystem::mmmUpdate1SAdd(this, [this] { mUpdate1S(); });
  checkTotal();
  showCapacity();
  setPartsShown(true);
  checkSoLuong();
  // The cards are rebuilt before one is chosen, so front() below is a card of the present stock
  // and not one from the last opening.
  SetItem();
  if (arrDialogKhoItem.empty())
    clearSelection();
  else
    SelectItem(arrDialogKhoItem.front()->mID, arrDialogKhoItem.front()->mLoai,
               arrDialogKhoItem.front()->mSTT);
  mUpdate1S();
  openingSteps(true);
}

// Stopping the tick does not pause the cool-down, which is an end time and not a counter; the next
// opening shows the right remainder.
void DialogKho::CloseDialogKho() {
  QVRSystem::mmmUpdate1SRemove(this);
  hideDialog();
}

// Clearing loaivp matters as much as the zeros: no kind matches it, so btnBan cannot take units of
// the good selected earlier.
void DialogKho::clearSelection() {
  soluong = soluongmax = giatien = 0;
  loaivp.clear();
  txtName->setText("");
  iconItem->node()->setActive(false);
  showQuantity();
}

// ---- The list ----

void DialogKho::SetItem() {
  // The vector only points at cards that live under mRT_Parent, so both are emptied together;
  // otherwise markSelected and checkSoLuong would reach for removed cards.
  QVRSystem::mmmRemoveAllChildFromTranform(mRT_Parent);
  arrDialogKhoItem.clear();
  eng::Prefs& prefs = prefsOf(*this);
  // Goods with nothing in stock get no card: counts of 5, 0 and 2 for ids 0 to 2 give cards for
  // ids 0 and 2.
  for (Loai kind : kKinds)
    for (int id = 0; id < GoodsCatalogue::rowCount(kind); ++id)
      if (int count = Inventory::goodsCount(prefs, kind, id); count > 0) addItem(kind, id, count);
}

void DialogKho::addItem(Loai kind, int id, int count) {
  std::optional<GoodsRow> row = GoodsCatalogue::row(kind, id);
  // A kind may count an id and still return no row for it; such a good is left out of the list.
  if (!row) return;
  std::string loai(Inventory::khoKind(kind));
  DialogKhoItem* item = mDialogKhoItemInit(mRT_Parent, loai + std::to_string(id));
  // The id serves as both mID and mSTT, so a card's position key does not shift when other goods
  // run out.
  item->mmmInit(id, loai, id, QVRLanguage::mmmTranslation(row->product), row->iconsanpham,
                std::to_string(count));
  arrDialogKhoItem.push_back(item);
}

// Rewrites the amounts on the existing cards without adding or removing any. A good sold out while
// the dialog is open therefore keeps its card, showing 0, until SetItem runs on the next opening.
void DialogKho::checkSoLuong() {
  eng::Prefs& prefs = prefsOf(*this);
  for (DialogKhoItem* item : arrDialogKhoItem)
    if (std::optional<Loai> kind = Inventory::fromKhoKind(item->mLoai))
      item->mTextAmount->setText(std::to_string(Inventory::goodsCount(prefs, *kind, item->mID)));
}

// ---- Selection and quantity ----

void DialogKho::SelectItem(int id, const std::string& loai, int stt) {
  loaivp = loai;
  idvatpham = id;
  std::optional<Loai> kind = Inventory::fromKhoKind(loai);
  std::optional<GoodsRow> row = kind ? GoodsCatalogue::row(*kind, id) : std::nullopt;
  if (row) {
    txtName->setText(QVRLanguage::mmmTranslation(row->product));
    iconItem->setSprite(row->iconsanpham);
    iconItem->node()->setActive(true);
    // The quantity starts at the whole stock: 12 units at 30 dollars give soluong 12 and giatien
    // 360.
    soluong = Inventory::goodsCount(prefsOf(*this), *kind, id);
    gia1item = row->giaban;
    // Saturating keeps a huge stock of a dear good at the integer limit instead of wrapping to a
    // negative price.
    giatien = eng::saturatingMul(soluong, gia1item);
  }
  // This is the ceiling for Cong, so the quantity cannot be raised past the stock seen at
  // selection.
  soluongmax = soluong;
  showQuantity();
  showCapacity();
  dialog::clickSound();
  markSelected(loai, stt);
}

// Both the kind and the key must match, because ids start at 0 again in each kind and two cards
// can share an mSTT. Repainting the whole list saves remembering which card was selected before.
void DialogKho::markSelected(const std::string& loai, int stt) {
  for (DialogKhoItem* item : arrDialogKhoItem)
    item->mmmBgChange(item->mSTT == stt && item->mLoai == loai ? select : unselect);
}

// At the ceiling the quantity stays put, but the press still redraws and clicks. The price is
// recomputed from the unit price, so it cannot drift from the quantity over many presses.
void DialogKho::Cong() {
  if (soluong < soluongmax)
    ++soluong;
  else
    eng::log::info("vat pham da dat gioi han");
  giatien = eng::saturatingMul(soluong, gia1item);
  showQuantity();
  dialog::clickSound();
}

// Stops at 0, not at 1, so btnBan has to cope with a sale of nothing.
void DialogKho::Tru() {
  if (soluong > 0)
    --soluong;
  else
    eng::log::info("vat pham khong the nho hon 0");
  giatien = eng::saturatingMul(soluong, gia1item);
  showQuantity();
  dialog::clickSound();
}

// Only displays the fields, so callers update soluong and giatien first.
void DialogKho::showQuantity() {
  txtSlItem->setText(std::to_string(soluong));
  txtGia->setText(std::to_string(giatien));
}

void DialogKho::showCapacity() {
  eng::Prefs& prefs = prefsOf(*this);
  int used = prefs.getInt(std::string(Inventory::kUsed)),
      capacity = prefs.getInt(std::string(Inventory::kCapacity));
  txtSlKho->setText(std::to_string(used) + "/" + std::to_string(capacity));
  // A capacity of 0 counts as full, which also avoids dividing by zero. Otherwise 45 of 60 fills
  // 0.75, and an overfilled barn gives a value above 1.
  imgSlKho->setFillAmount(capacity > 0 ? float(used) / float(capacity) : 1.f);
  imgSlKho->setColor(used >= capacity ? kFull : eng::Color::white());
}

void DialogKho::checkTotal() {
  PlayerInfo* profile = player();
  txtTotalCoin->setText(std::to_string(profile ? profile->mmmItemGetAmount(Items::Coin) : 0));
  txtTotalUSD->setText(std::to_string(profile ? profile->mmmItemGetAmount(Items::Usd) : 0));
}

// ---- Selling ----

// A sale of nothing still starts the cool-down. The dollars follow the goods actually taken, so a
// stock that shrank while the dialog was open is never paid for.
void DialogKho::btnBan() {
  mGoSell->setActive(false);
  std::optional<Loai> kind = Inventory::fromKhoKind(loaivp);
  // The take is all or nothing: asking for 12 when 10 are left changes no stock, and no dollars
  // are added. giatien must still be the price of soluong here, so it is recomputed only further
  // down.
  bool taken = kind && Inventory::takeGoods(prefsOf(*this), *kind, idvatpham, soluong);
  if (taken && Manager::instance) Manager::instance->TangUsd(giatien);
  if (player()) player()->mTimeKho = now() + kCoolDownSeconds;
  // mTimeKho serves the running game; this copy lets the cool-down continue after a restart.
  saveCoolDown(int(kCoolDownSeconds));
  // soluong still holds the quantity asked for, so this choice has to come before the reload
  // below, which replaces it with what is left.
  if (soluong <= 0) {
    if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("notenouprotosell"));
  } else if (btnSetting::instance) {
    btnSetting::instance->thuHoach();
  }
  if (kind) {
    // Prepares the next sale with the remainder: after selling 5 of 12, the quantity, its ceiling
    // and the price all stand for 7.
    soluong = soluongmax = Inventory::goodsCount(prefsOf(*this), *kind, idvatpham);
    giatien = eng::saturatingMul(soluong, gia1item);
    showQuantity();
  }
  checkTotal();
  showCapacity();
  checkSoLuong();
  report::stockChanged(scene());
  // Brings up the waiting row at once, without leaving a gap until the next tick.
  mUpdate1S();
}

// Shows exactly one of the sell button and the waiting row. A cool-down that simply runs out
// leaves its settings keys behind; restoreCoolDown removes them at the next start, when nothing
// remains.
void DialogKho::mUpdate1S() {
  bool coolingDown = now() < coolDownEnd();
  // The display function is handed the end time, not the seconds left.
  if (coolingDown) mTextTime->setText(QVRSystem::mmmTimeDisplay(coolDownEnd()));
  mGoSpeepup->setActive(coolingDown);
  mGoSell->setActive(!coolingDown);
}

void DialogKho::btnSpeedup() {
  PlayerInfo* profile = player();
  // Without a profile or enough coins the cool-down goes on untouched.
  if (!profile || !profile->isItemEnough(Items::Coin, kSpeedUpCoins, true, true)) return;
  // The end must move before mUpdate1S runs, as that call compares it with the clock to bring the
  // sell button back.
  endCoolDown();
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
  checkTotal();
  mUpdate1S();
  dialog::clickSound();
}

}  // namespace game
