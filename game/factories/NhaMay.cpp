#include "game/factories/NhaMay.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ElapsedTime.h"
#include "game/core/FarmReports.h"
#include "game/core/Names.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/DialogNhaMay.h"
#include "game/factories/FactoryLook.h"
#include "game/factories/QueueWalk.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/storage/Inventory.h"
#include "game/world/Clips.h"
#include "game/world/DialogMove.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

namespace child = placeable_child;
namespace tutorial = shop_tutorial;

constexpr const char* kUpgradeDialog = names::kDialogUpgrade;
constexpr const char* kConfirmPath = "DialogDiChuyen/btnYes";
constexpr const char* kFirstRecipePath = "vatpham1";

// Tutorial steps the factory reacts to.
constexpr int kStepDrag = 34, kStepConfirm = 35, kStepOpen = 36;
constexpr int kRoom = 3;  // free cells all round the tutorial's mill, for the small drag it asks for

float scatterOffset(std::mt19937& random) {
  return std::uniform_real_distribution<float>(0, NhaMay::kFlyScatter)(random);
}

}  // namespace

NhaMay::NhaMay() : Placeable({.tap = {.seconds = kTapSecondsFactory}, .idleSign = factory_look::kIdleChild}) {
  registerOperation("sanxuat", [this](const eng::Arg& recipe) { sanxuat(eng::argInt(recipe)); });
  registerOperation("ThuHoach", &NhaMay::ThuHoach);
  registerOperation("nangCap", &Placeable::nangCap);
}

eng::Node* NhaMay::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int row) {
  const DataCongTrinh::CongTrinh* building = DataCongTrinh::row(row);
  std::string art = building ? building->iconshop : "";
  NhaMay* factory = makePlaceable<NhaMay>(scene, parent, name, factory_look::look(art));
  factory->idcongtrinh = row;
  factory_look::addParts(*factory->node());
  factory->mGo_Sleep = factory_look::sleepLook(*factory->node());
  factory->mGo_Active = factory_look::workingLook(*factory->node());
  return factory->node();
}

int NhaMay::productionSeconds(const VatPham& recipe, int level) {
  return std::max(1, recipe.timesanxuat - kSecondsPerLevel * (std::max(1, level) - 1));
}

const CongTrinh* NhaMay::building() const {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  if (!buildings || idcongtrinh < 0 || idcongtrinh >= buildings->rowCount()) return nullptr;
  return &buildings->data[size_t(idcongtrinh)];
}

const VatPham* NhaMay::recipe(int index) const {
  const CongTrinh* row = building();
  if (!row || index < 0 || index >= int(row->vp.size())) return nullptr;
  return &row->vp[size_t(index)];
}

Placeable::CatalogueRow NhaMay::row() const {
  const CongTrinh* entry = building();
  if (!entry) return {};
  return {entry->timexay, entry->giamuausd, entry->giamuacoin, entry->congnhan, entry->iconshop};
}

std::string NhaMay::numberedKey(const char* keyword, int k) const {
  return std::string(keyword) + std::to_string(k) + node()->name();
}

int NhaMay::queued() const {
  return prefs().getInt(key("dangsanxuat"));
}
int NhaMay::finished() const {
  return prefs().getInt(key("hoanthanh"));
}
int NhaMay::cells() const {
  return std::clamp(prefs().getInt(key("slosanxuat")), 1, kMaxCells);
}
bool NhaMay::working() const {
  return mGo_Active && mGo_Active->activeSelf();
}

int NhaMay::trayShown() const {
  eng::Node* tray = node()->child(kTray);
  if (!tray) return 0;
  int shown = 0;
  for (size_t i = 0; i < tray->childCount(); ++i) shown += tray->child(i)->activeSelf() ? 1 : 0;
  return shown;
}

bool NhaMay::nothingPlanted() const {
  return queued() <= 0 && finished() <= 0;
}

// ---- Placement ----

void NhaMay::firstPlacement() {
  eng::Prefs& store = prefs();
  store.setInt(key("slosanxuat"), 1);
  store.setInt(key("dangsanxuat"), 0);
  store.setInt(key("hoanthanh"), 0);
  Placeable::firstPlacement();
}

// The tutorial's mill comes down on free cells near where the camera looks, with free cells all
// round, so the player it leads can confirm it also after the small drag it asks for (a drag puts
// the mill's corner under the finger, a cell or two from where it stood).
void NhaMay::start() {
  Placeable::start();
  if (checkDiChuyen && !isPlaced() && tutorial::step() == kStepDrag) moveToFreeCells(kRoom);
}

// Each position check during the tutorial's drag points at the confirmation; a drag onto taken
// cells there slides the mill to the nearest free ones, so the confirmation the hand shows works.
void NhaMay::onPointerDrag(const eng::PointerEvent& e) {
  Placeable::onPointerDrag(e);
  if (!checkDiChuyen) return;
  int step = tutorial::step();
  if ((step == kStepDrag || step == kStepConfirm) && overlapsHere()) moveToFreeCells(0);
  if (step == kStepDrag) tutorial::handOn(kConfirmPath);
}

// A confirmation without a drag first moves the tutorial on as the drag would have.
void NhaMay::onPlaced() {
  if (tutorial::step() == kStepDrag) tutorial::handOn(kConfirmPath);
  if (tutorial::step() == kStepConfirm && Manager::instance)
    Manager::instance->node()->send("mmmClearTutorial");
  showSleepUnlessWorking();
}

// The camera is locked during the tutorial: it is brought to the mill the hand points at.
void NhaMay::onBuilt() {
  if (tutorial::step() != kStepConfirm) return;
  moveCameraHere();
  tutorial::handAt(node()->name() + "/1");
}

// ---- Restoring ----

// The queue in "dangsanxuat" fits the cells bought, and the mill shows it working while it holds one.
std::string NhaMay::shownAgainstKeys() const {
  if (queued() > cells())
    return std::to_string(queued()) + " queued in " + std::to_string(cells()) + " cells";
  if (working() != (queued() > 0))
    return working() ? "shown working with nothing queued" : "idle with a queue";
  return {};
}

// The item at the head of the queue: in memory while it runs, and in "time1". An upgrade during
// production shortens the next items, not the one started, so the full time is the first level's.
std::vector<Placeable::Countdown> NhaMay::countdowns() const {
  std::vector<Countdown> all;
  if (queued() <= 0) return all;
  const VatPham* head = recipe(prefs().getInt(numberedKey("idtrongnhamay", 1)));
  int full = head ? productionSeconds(*head, 1) : 0;
  if (working()) all.push_back({"production", time, full});
  all.push_back({"time1", prefs().getInt(key("time1")), full});
  return all;
}

void NhaMay::LuuGame() {
  eng::Prefs& store = prefs();
  int elapsed = ElapsedTime::elapsedSecondsSince(store, key("timethoat"), engine().clock());
  for (int i = 1; i <= finished(); ++i) showTraySlot(i, store.getInt(numberedKey("idhoanthanh", i)));
  setWorking(false);
  if (queued() > 0) restoreQueue(elapsed);
  if (!nothingPlanted()) setChildActive(factory_look::kIdleChild, false);
}

// The time away finishes the items in queue order; the first one it does not reach goes on from
// where it stands.
void NhaMay::restoreQueue(int elapsed) {
  eng::Prefs& store = prefs();
  int n = std::min(queued(), kMaxCells);
  std::vector<int> durations{store.getInt(key("time1"))};
  for (int k = 2; k <= n; ++k) {
    const VatPham* item = recipe(store.getInt(numberedKey("idtrongnhamay", k)));
    durations.push_back(item ? productionSeconds(*item, level()) : store.getInt(numberedKey("time", k)));
  }
  QueueWalk walk = walkQueue(durations, elapsed);
  for (int k = 1; k <= walk.done; ++k) finishItem(store.getInt(numberedKey("idtrongnhamay", k)));
  shiftQueueDown(walk.done);
  if (walk.done < n) startHead(store.getInt(numberedKey("idtrongnhamay", 1)), walk.headLeft);
}

// Positions from + 1 on become 1, 2, ...; the keys past the new end are dropped.
void NhaMay::shiftQueueDown(int by) {
  if (by <= 0) return;
  eng::Prefs& store = prefs();
  int left = queued();
  for (int k = 1; k <= left; ++k) {
    store.setInt(numberedKey("idtrongnhamay", k), store.getInt(numberedKey("idtrongnhamay", k + by)));
    store.setInt(numberedKey("time", k), store.getInt(numberedKey("time", k + by)));
  }
  for (int k = left + 1; k <= left + by; ++k) {
    store.deleteKey(numberedKey("idtrongnhamay", k));
    store.deleteKey(numberedKey("time", k));
  }
}

// ---- Production ----

void NhaMay::sanxuat(int recipeIndex) {
  const VatPham* item = recipe(recipeIndex);
  if (!item) return;
  startHead(recipeIndex, prefs().getInt(key("time1")));
}

// The stamp is written with the head's time, so a restart before the first tick counts from now.
void NhaMay::startHead(int recipeIndex, int secondsLeft) {
  idsanpham = recipeIndex;
  time = secondsLeft;
  prefs().setInt(key("time1"), secondsLeft);
  ElapsedTime::saveTimerStamp(prefs(), key("timethoat"), engine().clock());
  setWorking(true);
  stopRoutine(tick_);
  tick_ = startRoutine(sx());
}

eng::Routine NhaMay::sx() {
  for (;;) {
    co_await eng::wait(1.0f);
    eng::Prefs& store = prefs();
    time = store.getInt(key("time1")) - 1;
    store.setInt(key("time1"), time);
    ElapsedTime::saveTimerStamp(store, key("timethoat"), engine().clock());
    DialogNhaMay* dialog = DialogNhaMay::instance;
    if (dialog && store.getString("chon") == node()->name()) dialog->showTime(time);
    if (time > 0) continue;
    finishItem(idsanpham);
    setWorking(false);
    shiftQueueDown(1);
    if (queued() > 0) {
      int next = store.getInt(numberedKey("idtrongnhamay", 1));
      const VatPham* item = recipe(next);
      idsanpham = next;
      time = item ? productionSeconds(*item, level()) : 1;
      store.setInt(key("time1"), time);
      setWorking(true);
    }
    refreshDialog();
    if (queued() <= 0) co_return;
  }
}

void NhaMay::finishItem(int recipeIndex) {
  const VatPham* item = recipe(recipeIndex);
  eng::Prefs& store = prefs();
  int n = finished() + 1;
  int product = item ? item->idvatpham : 0, amount = item ? item->sanluong : 0;
  store.setInt(key("hoanthanh"), n);
  store.setInt(numberedKey("idhoanthanh", n), product);
  store.setInt(numberedKey("soluonghoanthanh", n), amount);
  showTraySlot(n, product);
  report::produced(scene(), product, amount);
  store.setInt(key("dangsanxuat"), std::max(0, queued() - 1));
  setChildActive(factory_look::kIdleChild, false);
}

void NhaMay::refreshDialog() {
  DialogNhaMay* dialog = DialogNhaMay::instance;
  if (dialog && dialog->isShown() && dialog->tenNhaMay == node()->name()) dialog->showDetail();
}

// ---- Tray and collection ----

void NhaMay::showTraySlot(int n, int product) {
  factory_look::showSlot(*node(), n - 1, DataSanPhamNhaMay::spriteOf(product));
}

void NhaMay::clearTray() {
  eng::Node* tray = node()->child(kTray);
  if (!tray) return;
  for (size_t i = 0; i < tray->childCount(); ++i) tray->child(i)->setActive(false);
}

void NhaMay::ThuHoach() {
  eng::Prefs& store = prefs();
  int n = finished();
  if (n <= 0) return;
  Manager& manager = *Manager::instance;
  eng::Vec3 at = node()->child(child::kPicture)->position();
  long long sum = 0;
  for (int i = 1; i <= n; ++i) sum += std::max(0, store.getInt(numberedKey("soluonghoanthanh", i)));
  if (sum > std::numeric_limits<int>::max() || !Inventory::hasRoom(store, int(sum))) {
    manager.ThongBao(QVRLanguage::mmmTranslation("thewarehousefull"), at.x, at.y);
    return showSleepUnlessWorking();
  }
  for (int i = 1; i <= n; ++i) {
    int product = store.getInt(numberedKey("idhoanthanh", i));
    int amount = std::max(0, store.getInt(numberedKey("soluonghoanthanh", i)));
    Inventory::storeGoods(store, Loai::spnhamay, product, amount);
    report::harvested(scene(), product, report::kSpNhaMay, amount);
    if (std::string sprite = DataSanPhamNhaMay::spriteOf(product); !sprite.empty())
      manager.IconFlyKho(sprite, amount, at.x + scatterOffset(engine().random()),
                         at.y + scatterOffset(engine().random()));
    store.deleteKey(numberedKey("idhoanthanh", i));
    store.deleteKey(numberedKey("soluonghoanthanh", i));
  }
  store.setInt(key("hoanthanh"), 0);
  manager.IconFlyExp(kCollectExp, at.x, at.y);
  clearTray();
  report::stockChanged(scene());
  if (btnSetting::instance) btnSetting::instance->thuHoach();
  showSleepUnlessWorking();
  if (nothingPlanted()) setChildActive(factory_look::kIdleChild, true);
}

// ---- Looks ----

void NhaMay::setWorking(bool on) {
  if (on) setChildActive(factory_look::kIdleChild, false);
  factory_look::setWorking(*node(), on);
}

void NhaMay::showSleepUnlessWorking() {
  if (mGo_Sleep) mGo_Sleep->setActive(!working());
}

// ---- Tap ----

void NhaMay::selectInDialogs() {
  scene().send(kUpgradeDialog, "Chon", node()->name());
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::nhamay), idcongtrinh);
}

void NhaMay::onTap() {
  if (finished() != 0) return ThuHoach();
  openDialog();
}

void NhaMay::openDialog() {
  if (DialogNhaMay::instance) DialogNhaMay::instance->OpenDialog(idcongtrinh, node()->name());
}

// While the tutorial runs only the tutorial's factory answers, at the step whose hand is on it.
void NhaMay::onTutorialRelease(bool tap) {
  if (tutorial::step() != kStepOpen || !tap || DialogMove::isOpen) return;
  moveCameraHere();
  if (checkXayDung) {
    if (timeXayDung > 0) return;
    checkXayDung = false;
    if (Manager::instance) Manager::instance->node()->send("AnBanTay", kTutorialHandPause);
    return HoanThanhXay();
  }
  playClip(node()->child(child::kPicture), "ClickOb");
  selectInDialogs();
  if (finished() != 0) return ThuHoach();
  openDialog();
  tutorial::handOn(kFirstRecipePath);
}

// ---- Upgrade ----

// The factory dialog offers an upgrade only with an empty queue, so no level changes under queued items.
bool NhaMay::mayUpgrade() const {
  return queued() == 0;
}

void NhaMay::beforeUpgrade() {
  DialogNhaMay* dialog = DialogNhaMay::instance;
  if (dialog && dialog->isShown() && dialog->tenNhaMay == node()->name()) dialog->Close();
}

void NhaMay::onUpgradeStarted() {
  if (mGo_Sleep) mGo_Sleep->setActive(false);
}

}  // namespace game
