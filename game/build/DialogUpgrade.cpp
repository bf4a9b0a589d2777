/*
 * Shows what the next level of one selected object costs and brings, and carries out the payment.
 * Chon records the selection, Open checks the object through target and has fill look up its row,
 * compute the prices and write the texts. The pay methods run target and fill again before
 * charging, so both paths share the same checks and the coin and usd fields. Rows come from the
 * building table, from constants for the barn, or from sources registered per kind, which have to
 * be in place before such an object is opened.
 */
#include "game/build/DialogUpgrade.h"

#include <map>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/ShopBuildRows.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/Placeable.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr const char* kBarn = names::kNhaKho;

// The map is created on first use, so registration works however early it is called, even from
// another file's static initialiser.
std::map<DialogUpgrade::Loai, DialogUpgrade::RowSource>& rowSources() {
  static std::map<DialogUpgrade::Loai, DialogUpgrade::RowSource> sources;
  return sources;
}

// No table, or an id outside 0 to rowCount - 1, gives no row, and fill then reports failure. The
// range test must stay ahead of the indexing below it.
std::optional<DialogUpgrade::Row> buildingRow(int id) {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  if (!buildings || id < 0 || id >= buildings->rowCount()) return std::nullopt;
  const CongTrinh& row = buildings->data[size_t(id)];
  return DialogUpgrade::Row{row.iconshop, row.giamuacoin, row.giamuausd, row.timexay};
}

std::string translate(const std::string& key) {
  return QVRLanguage::mmmTranslation(key);
}

PlayerInfo* player() {
  return GameData::mPlayer();
}

// A sunken chip with an emoji and a value.
eng::Text* chip(eng::Node* parent, const char* name, const RectSpec& rect, const char* glyph,
                float size = 30) {
  eng::Image* slot = eng::makeImage(parent, name, rect, sprites::kSlot);
  slot->setRaycastTarget(false);
  dialog::makeGlyph(slot->node(), "Icon", RectSpec::at(anchor::kLeft, {44, 44}, {10, 0}), glyph);
  return dialog::makeValue(slot->node(), "Text", RectSpec::fill(58, 6, 12, 6), "", size);
}

// The object's picture in a frame with its level under it.
eng::Image* levelCard(eng::Node* panel, const char* name, float x, eng::Text*& level) {
  eng::Image* frame =
      eng::makeImage(panel, name, RectSpec::at(anchor::kTop, {170, 160}, {x, 110}), sprites::kSlot);
  frame->setRaycastTarget(false);
  eng::Image* picture = eng::makeImage(frame->node(), "icon", RectSpec::fill(20, 14, 20, 30), "");
  picture->setPreserveAspect(true);
  picture->setRaycastTarget(false);
  // The picture is the return value and the level text comes back through the reference, so one
  // call fills two of the dialog's fields.
  level = dialog::makeValue(frame->node(), "txtLevel", RectSpec::band(1, 36, 4), "", 26);
  return picture;
}

void buildLevels(eng::Node* panel, DialogUpgrade& d) {
  d.icon1 = levelCard(panel, "Level1", -150, d.txtLevel1);
  dialog::makeGlyph(panel, "Arrow", RectSpec::at(anchor::kTop, {70, 70}, {0, 150}), "➡️");
  d.icon2 = levelCard(panel, "Level2", 150, d.txtLevel2);
}

void buildImprovement(eng::Node* panel, DialogUpgrade& d) {
  eng::Node* row = eng::makeNode(panel, "Improvement", RectSpec::at(anchor::kTop, {520, 50}, {0, 282}));
  d.icontang = dialog::makeGlyph(row, "icontang", RectSpec::at(anchor::kLeft, {46, 46}, {40, 0}), "⬆️");
  // All four labels take the same rectangle and would overlap if shown together; showImprovement
  // keeps one of them active. The node is returned instead of the text because only its visibility
  // changes later.
  auto label = [row](const char* name, const char* key) {
    eng::Text* text =
        dialog::makeLabel(row, name, RectSpec::fill(96, 2, 20, 2), key, 30, eng::Color::rgb(46, 130, 40));
    text->setAlignment(eng::Align::Start, eng::Align::Center);
    return text->node();
  };
  d.tangsl = label("tangsl", "moreyield");
  d.giamTime = label("giamTime", "fastertime");
  d.tangkho = label("tangkho", "morestorage");
  d.tangcongnhan = label("tangcongnhan", "moreworkers");
}

void buildNeeds(eng::Node* panel, DialogUpgrade& d) {
  d.txtTime = chip(panel, "Time", RectSpec::at(anchor::kTop, {170, 56}, {-190, 342}), "⏱️");
  d.txtExp = chip(panel, "Exp", RectSpec::at(anchor::kTop, {170, 56}, {0, 342}), "⭐");
  d.txtWorker = chip(panel, "Worker", RectSpec::at(anchor::kTop, {170, 56}, {190, 342}), "👷");
  // The lock bar is itself a button: tapping it gives the same notice as trying to pay below the
  // required level.
  eng::Button* locked =
      eng::makeIconButton(panel, "available", RectSpec::at(anchor::kTop, {560, 52}, {0, 406}),
                          sprites::kPanelDark, [&d] { d.ThongBaoChuaMo(); });
  locked->node()->getComponent<eng::Image>()->setColor({0.55f, 0.12f, 0.1f, 0.85f});
  dialog::makeGlyph(locked->node(), "Lock", RectSpec::at(anchor::kLeft, {40, 40}, {12, 0}), "🔒");
  d.txtLevelNeed = dialog::makeValue(locked->node(), "txtLevelNeed", RectSpec::fill(58, 4, 14, 4), "", 26,
                                     eng::Color::white());
  d.available = locked->node();
}

// Returns the button and passes its price text out through the reference. fill later writes the
// text and switches the button on or off.
eng::Button* priceButton(eng::Node* panel, const char* name, float x, const char* sprite, const char* glyph,
                         eng::Text*& price, std::function<void()> onClick) {
  eng::Button* button = eng::makeIconButton(panel, name, RectSpec::at(anchor::kBottom, {230, 86}, {x, -26}),
                                            sprite, std::move(onClick));
  dialog::makeGlyph(button->node(), "Icon", RectSpec::at(anchor::kLeft, {52, 52}, {18, -2}), glyph);
  price =
      dialog::makeValue(button->node(), "Text", RectSpec::fill(76, 8, 18, 12), "", 40, eng::Color::white());
  price->setOutline(dialog::kOutline, 3);
  return button;
}

// The click handlers hold the dialog by reference. It is a component of the canvas root above
// these buttons, so it must stay there as long as they can be clicked.
void buildPanel(eng::Node* panel, DialogUpgrade& d) {
  d.txtTotalCoin = chip(panel, "TotalCoin", RectSpec::at(anchor::kTopLeft, {180, 56}, {26, 26}), "🪙");
  d.txtTotalUsd = chip(panel, "TotalUsd", RectSpec::at(anchor::kTopLeft, {200, 56}, {212, 26}), "💵");
  dialog::makeCloseButton(panel, [&d] { d.CLose(); });
  buildLevels(panel, d);
  buildImprovement(panel, d);
  buildNeeds(panel, d);
  d.btnCoin = priceButton(panel, "btnCoin", -140, sprites::kButtonOrange, "🪙", d.txtCoin,
                          [&d] { d.nangcapBangCoin(); });
  d.btnUsd = priceButton(panel, "btnUsd", 140, sprites::kButton, "💵", d.txtUsd, [&d] { d.nangCapBangUsd(); });
}

// "m:ss" without a leading zero on the minutes.
std::string minutesSeconds(int seconds) {
  // 65 seconds become "1:05" and 600 become "10:00". There is no hour part, so 3600 reads "60:00".
  std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

}  // namespace

DialogUpgrade* DialogUpgrade::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* upgrade = root->addComponent<DialogUpgrade>();
  // The backdrop has to be created before the panel: the constructor declares two parts, and the
  // backdrop is child 0 and the panel child 1.
  dialog::makeDim(root);
  eng::Node* panel = dialog::makeTitledPanel(root, "dialog", RectSpec::centered({720, 600}, {0, 10}),
                                             "⬆️", "upgrade", sprites::kButtonBlue);
  buildPanel(panel, *upgrade);
  upgrade->setPartsShown(false);
  return upgrade;
}

// A later registration for the same kind replaces the earlier one. Sources for kho or congtrinh
// would not be consulted, because fill handles these two kinds before it looks in the map.
void DialogUpgrade::registerRows(Loai loai, RowSource rows) {
  rowSources()[loai] = std::move(rows);
}

void DialogUpgrade::registerShopRows(Loai loai, ItemBuild::Loai shopKind) {
  // The shop entry is looked up each time fill asks, not at registration, so the shop's rows need
  // not be ready yet when this is called. A missing entry is passed on as no row.
  registerRows(loai, [shopKind](int id) -> std::optional<Row> {
    std::optional<ShopRow> entry = ShopBuildRows::mmmRow(shopKind, id);
    if (!entry) return std::nullopt;
    return Row{entry->iconshop, entry->giamuacoin, entry->giamuausd, entry->timexay};
  });
}

DialogUpgrade::DialogUpgrade() : Dialog({.parts = 2}) {
  // Chon is overloaded, so a lambda picks the version that takes only a name; the other operations
  // can be given as plain member pointers.
  registerOperation("Chon", [this](const eng::Arg& name) { Chon(eng::argString(name)); });
  registerOperation("Open", &DialogUpgrade::Open);
  registerOperation("CLose", &DialogUpgrade::CLose);
  registerOperation("nangcapBangCoin", &DialogUpgrade::nangcapBangCoin);
  registerOperation("nangCapBangUsd", &DialogUpgrade::nangCapBangUsd);
  registerOperation("ThongBaoChuaMo", &DialogUpgrade::ThongBaoChuaMo);
}

// ---- Selecting ----

void DialogUpgrade::Chon(const std::string& name, Loaitang loai2, int id, Loai loai) {
  // Only records the selection. Nothing is checked or redrawn until Open or pay runs.
  tenOb = name;
  loai1 = loai2;
  idob = id;
  loaiob = loai;
}

// Object names are a family word, the catalogue row and an instance number: "congtrinh12" is the
// third small house (row 1), "chuong30" the first pen of livestock row 3.
void DialogUpgrade::Chon(const std::string& name) {
  // The barn is matched by its whole name. Its row 0 is a filler, since fill takes the barn's
  // prices from constants and does not read idob.
  if (name == kBarn) return Chon(name, Loaitang::tangkho, 0, Loai::kho);
  struct Family {
    const char* word;
    Loai loai;
  };
  for (Family f : {Family{"congtrinh", Loai::congtrinh}, Family{"chuong", Loai::chuongvatnuoi},
                   Family{"caylaunam", Loai::vuonanqua}}) {
    std::string word = f.word;
    // The name must be longer than the family word, which guarantees that there is a character to
    // read as the row digit below.
    if (name.size() <= word.size() || name.compare(0, word.size(), word) != 0) continue;
    char digit = name[word.size()];
    if (digit < '0' || digit > '9') continue;
    // Only one digit is read, so rows run from 0 to 9 and whatever follows counts as the instance
    // number.
    int row = digit - '0';
    // Yield is the default gain, kept by pens, orchards and the remaining buildings. "chuong30"
    // gives row 3 with more yield, while "congtrinh12" gives row 1, the small house, with more
    // workers.
    Loaitang gain = Loaitang::tangsanluong;
    if (f.loai == Loai::congtrinh && row == DataCongTrinh::kSmallHouse) gain = Loaitang::tangcongnhan;
    if (f.loai == Loai::congtrinh && row >= DataCongTrinh::kFirstFactory) gain = Loaitang::giamthoigian;
    return Chon(name, gain, row, f.loai);
  }
}

// ---- Opening ----

int DialogUpgrade::level() const {
  // Levels are stored per object, not per kind: "congtrinh12" has its level under "lvcongtrinh12".
  return engine().prefs().getInt("lv" + tenOb);
}

Placeable* DialogUpgrade::target(bool notice) const {
  eng::Node* object = tenOb.empty() ? nullptr : scene().find(tenOb);
  Placeable* placed = object ? object->getComponent<Placeable>() : nullptr;
  // Returns null in every case, so each check below can refuse in one statement. The notice flag
  // decides only whether the player is told why.
  auto refuse = [notice](const char* key) -> Placeable* {
    if (notice) GameData::mmmNotice(translate(key));
    return nullptr;
  };
  if (!placed || !placed->isPlaced() || placed->checkXayDung || placed->checkDiChuyen)
    return refuse("ycnupgradeatthismoment");
  // An object at level 4 still passes and can be raised to 5; at 5 it is refused.
  if (level() >= kMaxLevel) return refuse("tbhreathighestlevel");
  return placed;
}

void DialogUpgrade::Open() {
  // The object is checked before fill runs, so a refused object leaves the dialog's texts and
  // prices untouched. An unknown row ends here without a notice.
  if (!target(true) || !fill()) return;
  showDialog();
}

// Prices by the object's level; false when its catalogue row is unknown.
bool DialogUpgrade::fill() {
  int lv = level();
  std::optional<Row> row;
  if (loaiob == Loai::kho) {
    // The barn has no catalogue row, so one is made from constants. Its time of 0 is not
    // displayed, because txtTime gets kStorageTime for this kind.
    row = Row{Kho, kStorageCoin, kStorageUsd, 0};
  } else if (loaiob == Loai::congtrinh) {
    row = buildingRow(idob);
  } else if (auto source = rowSources().find(loaiob); source != rowSources().end()) {
    row = source->second(idob);
  }
  // Leaves before any field or text changes, so a failed lookup keeps the earlier prices.
  if (!row) return false;
  // Prices rise linearly with the current level. A barn at level 2 costs 10 + 2 * 2 = 14 coins or
  // 200 + 2 * 10 = 220 usd.
  coin = row->giamuacoin + lv * kCoinPerLevel;
  usd = row->giamuausd + lv * kUsdPerLevel;
  icon1->setSprite(row->iconshop);
  icon2->setSprite(row->iconshop);
  txtTime->setText(loaiob == Loai::kho ? kStorageTime : minutesSeconds(row->timexay));
  txtCoin->setText(std::to_string(coin));
  txtUsd->setText(std::to_string(usd));
  txtLevel1->setText(translate("level") + " " + std::to_string(lv));
  txtLevel2->setText(translate("level") + " " + std::to_string(lv + 1));
  int needed = engine().prefs().getInt("lvupgrade" + tenOb);
  txtLevelNeed->setText(translate("youneedtoreachlv") + " " + std::to_string(needed));
  PlayerInfo* p = player();
  txtWorker->setText(std::to_string(p ? p->mmmItemGetAmount(Items::Congnhan) : 0) + "/" +
                     std::to_string(kWorkers));
  txtExp->setText(std::to_string(kExp));
  txtTotalCoin->setText(std::to_string(p ? p->mmmItemGetAmount(Items::Coin) : 0));
  txtTotalUsd->setText(std::to_string(p ? p->mmmItemGetAmount(Items::Usd) : 0));
  // With no player the dialog counts as locked. Only the level locks the price buttons; too little
  // money or no free worker is found out in pay.
  bool locked = !p || p->mmmItemGetAmount(Items::Level) < needed;
  available->setActive(locked);
  btnCoin->setInteractable(!locked);
  btnUsd->setInteractable(!locked);
  showImprovement();
  return true;
}

void DialogUpgrade::showImprovement() {
  tangsl->setActive(loai1 == Loaitang::tangsanluong);
  giamTime->setActive(loai1 == Loaitang::giamthoigian);
  tangkho->setActive(loai1 == Loaitang::tangkho);
  tangcongnhan->setActive(loai1 == Loaitang::tangcongnhan);
}

// ---- Paying ----

void DialogUpgrade::nangcapBangCoin() {
  pay(true);
}

void DialogUpgrade::nangCapBangUsd() {
  pay(false);
}

// The object is checked again: it may have been demolished, or be rebuilding, since the dialog
// opened, and the prices follow its level now.
void DialogUpgrade::pay(bool withCoin) {
  PlayerInfo* p = player();
  Manager* manager = Manager::instance;
  Placeable* object = target(true);
  // fill recomputes coin and usd here, so the amount charged below belongs to the object's present
  // level and not to the one shown when the dialog opened.
  if (!p || !manager || !object || !fill()) return CLose();
  // The disabled buttons do not cover this case alone, since the pay operations are also
  // registered by name and can be called without a click.
  if (p->mmmItemGetAmount(Items::Level) < engine().prefs().getInt("lvupgrade" + tenOb))
    return ThongBaoChuaMo();
  // A missing worker or too little money returns with the dialog still open, and nothing has been
  // spent by then.
  if (!p->isItemEnough(Items::Congnhan, kWorkers, false, true)) return;
  if (withCoin ? !p->isItemEnough(Items::Coin, coin, false, true)
               : !p->isItemEnough(Items::Usd, usd, false, true))
    return;
  // Every check lies above this line, so a refusal costs the player nothing. From here on the
  // object is told to upgrade and the payment is taken without another way out.
  CLose();
  object->node()->send("nangCap");
  // Costs are passed as negative amounts to the adding methods: the barn at level 2 calls
  // TangCoin(-14), and the worker is taken the same way with -1.
  if (withCoin)
    manager->TangCoin(-coin);
  else
    manager->TangUsd(-usd);
  manager->tangCongNhan(-kWorkers);
  // The experience icon starts from the object's second child when there is one, otherwise from
  // the object itself.
  eng::Node* picture = object->node()->child(1);
  eng::Vec3 at = picture ? picture->position() : object->node()->position();
  manager->IconFlyExp(kExp, at.x, at.y);
}

void DialogUpgrade::ThongBaoChuaMo() {
  GameData::mmmNotice(translate("ycnupgradeatthismoment"));
}

void DialogUpgrade::CLose() {
  // pay can reach this without the dialog being open, because it is callable by name; closing a
  // hidden dialog then does nothing.
  if (isShown()) hideDialog();
}

}  // namespace game
