/*
 * Turns the farm's named reports into stored mission progress and keeps the entries and the HUD
 * markers in step with it. start() lists the missions the player's level allows, and
 * sinhNhiemvutrongGame later adds those never listed before. A report reaches a checknv method,
 * which passes its list to count(); that writes the progress key and has the entry redraw itself
 * from the store. Entries call back for money, markers, the sparkle and the guide hand. Dialog and
 * entries hold raw pointers to one another, which forget() and leaving() cut when one side goes
 * away.
 */
#include "game/missions/DialogMission.h"

#include <algorithm>

#include "engine/anim/self_destroy.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/meta/btnSetting.h"
#include "game/missions/DataMission.h"
#include "game/missions/ItemNhiemVu.h"
#include "game/ui/DialogParts.h"
#include "game/world/BanTay.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"
#include "game/world/TutorialTarget.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Vec2 kPanelSize{960, 640};
constexpr int kHandsOrder = 102;  // over every dialog, beside the tutorial's hands

std::string progressKey(int id) {
  return "nhiemvu" + std::to_string(id);
}
std::string doneKey(int id) {
  return "hoanthanhnhiemvu" + std::to_string(id);
}

// Without a player the level reads as 0, so a mission with capmo 1 stays unlisted until a later
// listing pass finds the player.
int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

// Returns the text inside the chip, which setMoney fills later. The text starts at 62 because the
// glyph covers 10 to 56. Chips are 210 wide, so those at x 30 and x 256 leave a gap of 16.
eng::Text* totalChip(eng::Node* panel, const char* name, float x, const char* glyph) {
  eng::Image* slot =
      eng::makeImage(panel, name, RectSpec::at(anchor::kTopLeft, {210, 58}, {x, 30}), sprites::kSlot);
  slot->setRaycastTarget(false);
  dialog::makeGlyph(slot->node(), "Icon", RectSpec::at(anchor::kLeft, {46, 46}, {10, 0}), glyph);
  return dialog::makeValue(slot->node(), "Text", RectSpec::fill(62, 6, 14, 6), "", 30);
}

// The single fixed column stacks the entries, and the content grows with them so that the view has
// something to scroll. Four entries take 8 + 4 * 108 + 3 * 8 + 8 = 472 units of height.
void buildList(eng::Node* panel, DialogMission& dialog, eng::ScrollView*& scroll) {
  eng::Image* well = eng::makeImage(panel, "ListBg", RectSpec::fill(26, 104, 26, 26), sprites::kSlot);
  well->setRaycastTarget(false);
  scroll =
      eng::makeScrollView(panel, "List", RectSpec::fill(32, 110, 32, 32), eng::ScrollView::Axis::Vertical);
  scroll->setEdges(eng::ScrollView::Edges::Clamped);
  eng::Node* content = scroll->content();
  auto* grid = content->addComponent<eng::GridLayout>(ItemNhiemVu::kSize, eng::Vec2{0, 8});
  grid->setConstraint(eng::GridLayout::Constraint::FixedColumns, 1);
  grid->setPadding({8, 8, 8, 8});
  grid->setFitContent(true);
  dialog.content = content;
}

// The new-missions dot and the ready-to-collect tick on the HUD's mission button.
void buildMarkers(eng::Scene& scene, DialogMission& dialog) {
  // With no mission button in the scene both marker pointers stay null, which is why their users
  // test them first.
  eng::Node* button = scene.find(DialogMission::kMissionButton);
  if (!button) return;
  dialog.iconnew = eng::makeImage(button, "iconnew", RectSpec::at(anchor::kTopRight, {34, 34}, {4, -4}),
                                  "shape:circle", eng::Color::rgb(236, 60, 50))
                       ->node();
  dialog.iconnew->getComponent<eng::Image>()->setRaycastTarget(false);
  eng::Image* tick =
      dialog::makeGlyph(button, "iconComplete", RectSpec::at(anchor::kTopRight, {44, 44}, {8, -8}), "✅");
  dialog.iconComplete = tick->node();
  dialog.iconnew->setActive(false);
  dialog.iconComplete->setActive(false);
}

}  // namespace

// The "dialog" node has to be the first child of the root: popUp takes child(0), and the base
// class is told to use part 0. The hand gets a canvas of its own, outside that node, so it can
// still be shown after the dialog has closed, as it is when an entry leads the player to a world
// object.
DialogMission* DialogMission::mmmBuild(eng::Scene& scene) {
  eng::Canvas* canvas = eng::makeCanvas(scene, kNodeName, kCanvasOrder);
  eng::Node* root = canvas->node();
  auto* dialog = root->addComponent<DialogMission>();
  eng::Node* window = eng::makeNode(root, "dialog", RectSpec::fill());
  dialog::makeDim(window);
  eng::Node* panel = dialog::makeTitledPanel(window, "Panel", RectSpec::centered(kPanelSize, {0, 16}), "📋",
                                             "missions", sprites::kButtonOrange);
  dialog->txtTotalCoin = totalChip(panel, "TotalCoin", 30, "🪙");
  dialog->txtTotalUsd = totalChip(panel, "TotalUsd", 256, "💵");
  dialog::makeCloseButton(panel, [dialog] { dialog->Close(); });
  buildList(panel, *dialog, dialog->scroll_);
  dialog->hands_ = eng::makeCanvas(scene, "MissionHand", kHandsOrder);
  buildMarkers(scene, *dialog);
  dialog->setPartsShown(false);
  dialog->setScrolling(false);
  return dialog;
}

DialogMission::DialogMission() : Dialog({.show = DialogLook::Show::Scale, .part = 0, .locksCamera = true}) {
  registerOperation("Open", &DialogMission::Open);
  registerOperation("Close", &DialogMission::Close);
  registerOperation("sinhNhiemvutrongGame", &DialogMission::sinhNhiemvutrongGame);
  // The farm's reports arrive by name, each with one argument carrying id, kind and amount.
  registerOperation(report::kBuilt, [this](const eng::Arg& a) {
    report::MissionReport r = report::missionReport(a);
    checknvXaydung(r.id, r.kind);
  });
  registerOperation(report::kHarvested, [this](const eng::Arg& a) {
    report::MissionReport r = report::missionReport(a);
    checknvThuHoach(r.id, r.kind, r.amount);
  });
  registerOperation(report::kUpgraded, [this](const eng::Arg& a) {
    report::MissionReport r = report::missionReport(a);
    checknvnangcap(r.id, r.kind);
  });
  // The kind is dropped here: goods are matched by id alone, and count() takes the empty category
  // as a match for any.
  registerOperation(report::kProduced, [this](const eng::Arg& a) {
    report::MissionReport r = report::missionReport(a);
    checknvSanXuat(r.id, r.amount);
  });
  registerOperation(report::kLandOpened, &DialogMission::checknvmodat);
}

// Listing comes first because it turns on the new-missions dot and redraws the entries; the tick
// is then put out so that the dot alone greets the player.
void DialogMission::start() {
  sinhNhiemVuDauGame();
  setMoney();
  if (iconComplete) iconComplete->setActive(false);
}

// Clearing each entry's back pointer keeps its onDestroy from calling forget() on a dialog that
// has gone. It also means no entry edits these lists while they are being walked.
void DialogMission::leaving() {
  for (auto* kind : {&listnvXaydung, &listnvthuhoach, &listnvnangcap, &listnvsanxuat, &listnvmodat}) {
    for (ItemNhiemVu* item : *kind) item->dialog = nullptr;
    kind->clear();
  }
}

// ---- Listing ----

void DialogMission::sinhNhiemVuDauGame() {
  if (iconnew) iconnew->setActive(true);
  const DataMission* table = DataMission::mmmGet();
  if (!table) return;
  eng::Prefs& store = engine().prefs();
  for (int i = 0; i < table->rowCount(); ++i) {
    // Missions above the player's level, already collected or already in a list are passed over;
    // the entry() test makes a repeated call harmless to the lists.
    if (table->listNV[size_t(i)].capmo > playerLevel() || store.hasKey(doneKey(i)) || entry(i)) continue;
    // A stored progress key means the mission was listed in an earlier run, so its count is kept.
    // With 4 stored, the entry comes back showing 4.
    list(i, !store.hasKey(progressKey(i)));
  }
}

// A mission listed once has its progress key: only those never listed before come now.
void DialogMission::sinhNhiemvutrongGame() {
  if (iconnew && !(iconComplete && iconComplete->activeSelf())) iconnew->setActive(true);
  const DataMission* table = DataMission::mmmGet();
  if (!table) return;
  eng::Prefs& store = engine().prefs();
  for (int i = 0; i < table->rowCount(); ++i) {
    // Collected missions need no test of their own here: they were listed once, so they have a
    // progress key too.
    if (table->listNV[size_t(i)].capmo > playerLevel() || store.hasKey(progressKey(i))) continue;
    list(i, true);
  }
}

void DialogMission::list(int id, bool created) {
  const mangNhiemVu* mission = DataMission::mmmMission(id);
  if (!mission || !content) return;
  // Writing 0 does more than start the count: the key's existence marks the mission as listed, and
  // sinhNhiemvutrongGame relies on it to avoid a second entry.
  if (created) engine().prefs().setInt(progressKey(id), 0);
  ItemNhiemVu* item = ItemNhiemVu::mmmMake(content, id, *this);
  item->loaiNV = std::string(DataMission::name(mission->loainv));
  item->loai = std::string(DataMission::name(mission->loai));
  item->setDetail();
  if (std::vector<ItemNhiemVu*>* kind = listOf(item->loaiNV)) kind->push_back(item);
}

// The strings must match the enumerator names that DataMission::name returns, since list() files
// an entry by that text. An unknown name gives null and the entry joins no list, so no report
// reaches it.
std::vector<ItemNhiemVu*>* DialogMission::listOf(const std::string& loaiNV) {
  if (loaiNV == "nvxaydung") return &listnvXaydung;
  if (loaiNV == "nvthuhoach") return &listnvthuhoach;
  if (loaiNV == "nvmorongdat") return &listnvmodat;
  if (loaiNV == "nvnangcap") return &listnvnangcap;
  if (loaiNV == "nvsanxuat") return &listnvsanxuat;
  return nullptr;
}

ItemNhiemVu* DialogMission::entry(int id) const {
  for (const auto* kind : {&listnvXaydung, &listnvthuhoach, &listnvnangcap, &listnvsanxuat, &listnvmodat})
    for (ItemNhiemVu* item : *kind)
      if (item->idNhiemVu == id) return item;
  return nullptr;
}

// All five lists are searched, so removal does not depend on the entry's loaiNV text; an entry
// found in none is no error.
void DialogMission::forget(ItemNhiemVu* item) {
  for (auto* kind : {&listnvXaydung, &listnvthuhoach, &listnvnangcap, &listnvsanxuat, &listnvmodat})
    kind->erase(std::remove(kind->begin(), kind->end(), item), kind->end());
}

// ---- Counting ----

// Only listed, uncollected missions count; progress may pass the target.
void DialogMission::count(std::vector<ItemNhiemVu*>& entries, int amount, const std::string& loai, int id,
                          bool byId) {
  eng::Prefs& store = engine().prefs();
  std::vector<ItemNhiemVu*> listed = entries;  // setDetail may reorder the entries, not the list
  for (ItemNhiemVu* item : listed) {
    const mangNhiemVu* mission = DataMission::mmmMission(item->idNhiemVu);
    if (!mission || store.hasKey(doneKey(item->idNhiemVu))) continue;
    // Land missions pass byId false and so advance together. Otherwise the id must match, and the
    // category too unless it is empty, because ids of different catalogues can be equal.
    if (byId && (mission->id != id || (!loai.empty() && item->loai != loai))) continue;
    std::string key = progressKey(item->idNhiemVu);
    // The sum is made in long long so that it cannot overflow int before the clamp to
    // 0..10,000,000. With 3 stored and 5 harvested the key becomes 8, even when the target is 5.
    long long next = (long long)store.getInt(key) + amount;
    store.setInt(key, int(std::clamp<long long>(next, 0, DataMission::kMaxCount * 100LL)));
    item->setDetail();
  }
}

void DialogMission::checknvXaydung(int idcongtrinh, const std::string& loaiCongtrinh) {
  count(listnvXaydung, 1, loaiCongtrinh, idcongtrinh, true);
}

void DialogMission::checknvThuHoach(int idvatpham, const std::string& loaivatpham, int soluong) {
  // Zero and negative amounts are dropped, so a harvest report cannot lower the progress.
  if (soluong <= 0) return;
  count(listnvthuhoach, soluong, loaivatpham, idvatpham, true);
}

void DialogMission::checknvmodat() {
  count(listnvmodat, 1, "", 0, false);
}

void DialogMission::checknvnangcap(int idcongtrinh, const std::string& loaicongtrinh) {
  count(listnvnangcap, 1, loaicongtrinh, idcongtrinh, true);
}

void DialogMission::checknvSanXuat(int idvatpham, int soluong) {
  if (soluong <= 0) return;
  count(listnvsanxuat, soluong, "", idvatpham, true);
}

// ---- Markers, money, effects ----

void DialogMission::setMoney() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  if (txtTotalCoin) txtTotalCoin->setText(std::to_string(player->mmmItemGetAmount(Items::Coin)));
  if (txtTotalUsd) txtTotalUsd->setText(std::to_string(player->mmmItemGetAmount(Items::Usd)));
}

// Recomputes the tick from the checkhoanthanh flags that setDetail and pay leave on the entries.
// Dot and tick share a corner of the button, so a lit dot holds the tick back until Open puts the
// dot out.
void DialogMission::checkHoanthanhNV() {
  bool ready = false;
  for (const auto* kind : {&listnvXaydung, &listnvthuhoach, &listnvnangcap, &listnvsanxuat, &listnvmodat})
    for (ItemNhiemVu* item : *kind) ready = ready || item->checkhoanthanh;
  if (!iconComplete) return;
  iconComplete->setActive(ready && !(iconnew && iconnew->activeSelf()));
}

// A sparkle over the dialog's money, which has just grown.
void DialogMission::SinhHieuUng() {
  eng::Node* panel = node()->find("dialog/Panel");
  if (!panel) return;
  eng::Image* sparkle =
      dialog::makeGlyph(panel, "hieuUng", RectSpec::at(anchor::kTopLeft, {90, 90}, {200, 14}), "✨");
  // The sprite named by the hieuUng field replaces the glyph given at creation, so changing that
  // field changes the effect.
  sparkle->setSprite(hieuUng);
  sparkle->node()->addComponent<eng::SelfDestroy>(kEffectSeconds);
  playClip(sparkle->node(), "pop");
  if (txtTotalUsd) playClip(txtTotalUsd->node()->parent(), "pop");
}

// ---- Guide hand ----

void DialogMission::sinhbantay(const std::string& pos, bool canvas) {
  target = pos;
  if (Obj) Obj->node()->destroy();
  Obj = nullptr;
  // The old timer must stop before a new hand is made, or it would remove the new one early: a
  // hand shown at 0 s and replaced at 1.5 s would vanish at 2 s, after half a second.
  stopRoutine(handRoutine);
  if (!hands_) return;
  std::optional<TutorialTarget> at =
      canvas ? std::optional(TutorialTarget::ui(pos)) : targetAtObject(scene(), pos);
  // A world object that cannot be found leaves no hand on screen, though target still holds its
  // name.
  if (!at) return;
  Obj = BanTay::mmmMake(*hands_, *at, BanTay::Kieu::Chi);
  handRoutine = startRoutine(removeHandLater());
}

eng::Routine DialogMission::removeHandLater() {
  co_await eng::wait(kHandSeconds);
  if (Obj) Obj->node()->destroy();
  Obj = nullptr;
}

// ---- Opening and closing ----

void DialogMission::popUp() {
  if (eng::Node* window = node()->child(0)) playClip(window->find("Panel"), "pop");
}

void DialogMission::setScrolling(bool on) {
  if (scroll_) scroll_->setEnabled(on);
}

void DialogMission::Open() {
  int step = shop_tutorial::step();
  // The window appears when the step is 0 or less, or at step 20, when the hand is also put on
  // mission 0's collect button.
  if (step <= 0 || step == kTutorialOpenStep) {
    if (step == kTutorialOpenStep) shop_tutorial::handOn("Nhiem vu 0/btnCollect");
    setMoney();
    for (const auto* kind : {&listnvXaydung, &listnvthuhoach, &listnvnangcap, &listnvsanxuat, &listnvmodat})
      for (ItemNhiemVu* item : *kind) item->setDetail();
    setPartsShown(true);
    popUp();
    // The dot goes out before the tick is worked out. The other way round, checkHoanthanhNV would
    // still see the dot lit and keep the tick hidden although a mission is ready.
    if (iconnew) iconnew->setActive(false);
    checkHoanthanhNV();
  }
  openingSteps(true);
  setScrolling(true);
}

void DialogMission::Close() {
  int step = shop_tutorial::step();
  // From step 20 up to 23 a close request leaves the window shown, so the remaining tutorial
  // missions can still be collected; step 24 is the last of them.
  if (step <= 0 || step == kTutorialLastCollect) setPartsShown(false);
  openingSteps(false);
  setScrolling(false);
}

}  // namespace game
