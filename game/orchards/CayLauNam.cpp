/*
 * Runs one orchard's growth cycle and turns its ripe fruit into barn stock. trongcay sets the
 * seconds left, saves them and starts cayLon, which counts down once a second and ends in ripen;
 * thuhoach then stores the yield and calls trongcay again. LuuGame picks the cycle up from the
 * saved seconds and time stamp. The dialog and the harvest sign reach the orchard through
 * operations sent by name. The growth routine lives in `trong`, and the old one is stopped before
 * another starts, otherwise two countdowns would share `time`.
 */
#include "game/orchards/CayLauNam.h"

#include <vector>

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
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orchards/DialogTrongCayLauNam.h"
#include "game/orchards/OrchardTemplate.h"
#include "game/storage/Inventory.h"
#include "game/ui/Effects.h"
#include "game/world/Manager.h"

namespace game {

namespace {

namespace child = placeable_child;
namespace garden = orchard_template;

constexpr int kFertiliser = DataSanPhamNhaMay::kOrchardFertiliser;

Placeable::Traits orchardTraits() {
  Placeable::Traits traits;
  traits.cancelInTutorial = true;
  traits.tutorialShortBuild = false;
  traits.missionKind = report::kCayAnQua;
  traits.idleSign = orchard_template::kHarvestIcon;
  return traits;
}

}  // namespace

// Both ids start as the same catalogue row: idCay is read for growth and harvest, idcongtrinh for
// price, counter and harvest report. The operation names must match the strings the dialog and the
// harvest sign send.
CayLauNam::CayLauNam(int kindIndex) : Placeable(orchardTraits()) {
  idCay = kindIndex;
  idcongtrinh = kindIndex;
  registerOperation("thuhoach", &CayLauNam::thuhoach);
  registerOperation("DungPhanBon", &CayLauNam::DungPhanBon);
  registerOperation("Skip", &CayLauNam::Skip);
  registerOperation("nangCap", &Placeable::nangCap);
}

// Returns null for a kind the catalogue does not hold, before any node is made. The parts come
// before showStage, because showStage only repaints fruit nodes that already exist.
eng::Node* CayLauNam::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name, int kindIndex) {
  const CayLauNamRow* row = DataCayLauNam::row(kindIndex);
  if (!row) return nullptr;
  CayLauNam* made = makePlaceable<CayLauNam>(scene, parent, name, garden::look(), kindIndex);
  garden::addOrchardParts(*made->node(), *row);
  made->showStage(row->gd1);
  return made->node();
}

const CayLauNamRow* CayLauNam::kind() const {
  return DataCayLauNam::row(idCay);
}

// An unknown kind gives a default row instead of a null, so callers can read prices without a
// check.
Placeable::CatalogueRow CayLauNam::row() const {
  const CayLauNamRow* k = DataCayLauNam::row(idcongtrinh);
  if (!k) return {};
  return {k->timexay, k->giamuavuonusd, k->giamuavuoncoin, k->congnhan, k->iconshop};
}

std::string CayLauNam::counterKey() const {
  return "slcaylaunam" + std::to_string(idcongtrinh);
}

bool CayLauNam::fertilised() const {
  return prefs().getInt(key("dungphanbon")) == 1;
}

// With sanluong 3, level 2 and fertiliser this is 3 + 2 - 1 + 2 = 6; without fertiliser it is 4.
// An unknown kind yields 0.
int CayLauNam::fruit() const {
  const CayLauNamRow* k = kind();
  return k ? k->sanluong + level() - 1 + (fertilised() ? kFertiliserFruit : 0) : 0;
}

int CayLauNam::leaves() const {
  const CayLauNamRow* k = kind();
  return k ? k->slLaKho + level() - 1 : 0;
}

// Messages and effects appear at the picture; an orchard without one uses its own position.
eng::Vec3 CayLauNam::treeAt() const {
  eng::Node* tree = node()->child(child::kPicture);
  return tree ? tree->position() : node()->position();
}

// ---- Growing ----

std::vector<Placeable::Countdown> CayLauNam::countdowns() const {
  // Reports the live counter and, once a cycle has been saved, the stored one as well, both
  // against the full cycle time.
  const CayLauNamRow* k = kind();
  int full = k ? k->time : 0;
  std::vector<Countdown> all{{"growth", time, full}};
  if (prefs().hasKey(key("timevuon"))) all.push_back({"timevuon", prefs().getInt(key("timevuon")), full});
  return all;
}

// The trees kept growing while the game was closed. A placed orchard without growth keys (closed
// before its first cycle wrote them) starts a cycle now rather than never growing again.
void CayLauNam::LuuGame() {
  const CayLauNamRow* k = kind();
  if (!k || !isPlaced()) return;
  if (!prefs().hasKey(key("timevuon"))) return trongcay();
  // The cycle length is not saved, so it comes from the catalogue again; the half-way test and the
  // dialog's progress need it.
  timegoc = k->time;
  if (fertilised()) setChildActive(garden::kMarker, true);
  int elapsed = ElapsedTime::elapsedSecondsSince(prefs(), key("timethoat"), engine().clock());
  int left = prefs().getInt(key("timevuon"));
  // With 100 seconds saved and 40 gone by, 60 are left and the ticking resumes; with 100 or more
  // gone by, the orchard is ripe at once.
  if (elapsed < left) {
    // The first stage is shown even past the half; the next tick of cayLon then puts up the second
    // one.
    showStage(k->gd1);
    time = left - elapsed;
    stopRoutine(trong);
    trong = startRoutine(cayLon());
  } else {
    time = 0;
    checkThuHoach = true;
    showStage(k->gd3);
    setChildActive(garden::kMarker, true);
    showIdleSign();
  }
}

// The keys are written as the cycle starts, so a game closed within its first second keeps it.
void CayLauNam::trongcay() {
  const CayLauNamRow* k = kind();
  if (!k) return;
  time = timegoc = k->time;
  saveGrowth();
  stopRoutine(trong);
  trong = startRoutine(cayLon());
}

// The seconds left and the stamp belong together: LuuGame subtracts the time since the stamp from
// the saved seconds, so writing one without the other would count some time twice or not at all.
void CayLauNam::saveGrowth() {
  prefs().setInt(key("timevuon"), time);
  ElapsedTime::saveTimerStamp(prefs(), key("timethoat"), engine().clock());
}

// Reads the `time` field afresh on each tick, so what DungPhanBon and Skip take off counts from
// the next second. A skipped cycle goes from 0 to -1, which is why the end test is "below 1" and
// not "equal to 0".
eng::Routine CayLauNam::cayLon() {
  const CayLauNamRow* k = kind();
  for (;;) {
    co_await eng::wait(1.0f);
    --time;
    // Saving comes before the end test, so the finished count is stored too and a reload finds the
    // orchard ripe.
    saveGrowth();
    refreshDialog();
    if (time < 1) break;
    // For a cycle of 600 seconds the second stage shows from 300 seconds left. Halving drops the
    // remainder, so a cycle of 5 changes at 2.
    if (k && time <= timegoc / 2) showStage(k->gd2);
  }
  ripen();
}

// A ripe orchard is harvested by a tap and has no use for the growing dialog, so the dialog is
// closed if it is open for this orchard. One showing another orchard stays.
void CayLauNam::ripen() {
  checkThuHoach = true;
  if (const CayLauNamRow* k = kind()) showStage(k->gd3);
  showIdleSign();
  DialogTrongCayLauNam* dialog = DialogTrongCayLauNam::instance;
  if (dialog && dialog->serves(node()->name()) && dialog->isShown()) dialog->Close();
}

// There is one dialog for the orchards, so only the one it was last opened for may write its time;
// otherwise several would overwrite each other every second.
void CayLauNam::refreshDialog() {
  DialogTrongCayLauNam* dialog = DialogTrongCayLauNam::instance;
  if (dialog && dialog->serves(node()->name())) dialog->mmmSetTime(time, timegoc);
}

// ---- Tap ----

void CayLauNam::onTap() {
  // A ripe orchard is harvested straight away; the dialog is only for a growing one.
  if (checkThuHoach) return thuhoach();
  DialogTrongCayLauNam* dialog = DialogTrongCayLauNam::instance;
  if (!dialog) return;
  // The price is this orchard's before the dialog shows it, not the last one's.
  dialog->mmmSetTime(time, timegoc);
  dialog->Open(node()->name(), idCay);
}

void CayLauNam::selectInDialogs() {
  scene().send(names::kDialogUpgrade, "Chon", node()->name());
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::caylaunam), idcongtrinh);
}

// ---- Harvest ----

void CayLauNam::thuhoach() {
  const CayLauNamRow* k = kind();
  // The sign and the tap both lead here, so ripeness and construction are checked here and not
  // left to the caller.
  if (!k || !checkThuHoach || checkXayDung) return;
  Manager& manager = *Manager::instance;
  eng::Vec3 at = treeAt();
  // The amounts are taken while the fertiliser flag is still set; it is cleared further down, and
  // a later count would lose the two extra fruit.
  int picked = fruit(), dry = leaves();
  // Room is needed for fruit and leaves together, before either is stored. With 6 fruit and 2
  // leaves, 8 places must be free; otherwise nothing is picked and the orchard stays ripe.
  if (!Inventory::hasRoom(prefs(), picked + dry)) {
    manager.ThongBao(QVRLanguage::mmmTranslation("nespaceindepot"), at.x, at.y);
    return;
  }
  Inventory::storeGoods(prefs(), Loai::cayanqua, idCay, picked);
  report::harvested(scene(), idcongtrinh, report::kSpCayAnQua, picked);
  Inventory::storeGoods(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kDryLeaves, dry);
  effects::burst(scene(), k->HieuungThuHoach, at, kEffectSeconds);
  manager.IconFlyExp(k->exp, at.x, at.y);
  showStage(k->gd1);
  setChildActive(garden::kMarker, false);
  // Cleared before showIdleSign at the end, which reads it to hide the harvest sign.
  checkThuHoach = false;
  report::stockChanged(scene());
  if (btnSetting::instance) btnSetting::instance->thuHoach();
  // The fertiliser lasts for one harvest; clearing the flag lets the next cycle be fertilised
  // again.
  prefs().setInt(key("dungphanbon"), 0);
  trongcay();
  showIdleSign();
}

// ---- Fertiliser, finishing at once, upgrade ----

void CayLauNam::DungPhanBon() {
  Manager& manager = *Manager::instance;
  if (!Inventory::takeGoods(prefs(), Loai::spnhamay, kFertiliser, 1)) {
    manager.ThongBaoCanvas(QVRLanguage::mmmTranslation("notemoughfertilizerpac"));
  } else {
    setChildActive(garden::kMarker, true);
    eng::Vec3 at = treeAt();
    if (const CayLauNamRow* k = kind()) manager.SinhAnimThuNho(k->iconSilo, at.x, at.y);
    prefs().setInt(key("dungphanbon"), 1);
    // 50 seconds left become 30, while 20 or fewer become 0 rather than negative. The new value is
    // saved by the next tick of cayLon, which also ripens the orchard if nothing is left.
    time = time <= kFertiliserSeconds ? 0 : time - kFertiliserSeconds;
    report::stockChanged(scene());
  }
  if (DialogTrongCayLauNam::instance) DialogTrongCayLauNam::instance->Close();
}

// The next tick finds no time left and ripens the trees.
void CayLauNam::Skip() {
  time = 0;
  eng::Vec3 at = treeAt();
  Manager::instance->buff(at.x, at.y, 0);
}

// The finishing tap of the upgrade starts a fresh cycle; a ripe orchard stays ripe until harvested.
bool CayLauNam::mayUpgrade() const {
  return !checkXayDung;
}

void CayLauNam::beforeUpgrade() {
  if (DialogTrongCayLauNam::instance) DialogTrongCayLauNam::instance->Close();
}

// Growth stops for the construction; without this the old routine would go on counting and could
// ripen the orchard half built. onRevealed starts the next cycle from the full time.
void CayLauNam::onUpgradeStarted() {
  stopRoutine(trong);
  setChildActive(garden::kMarker, false);
  showIdleSign();
}

void CayLauNam::onRevealed() {
  trongcay();
}

// The harvest sign shows while the built orchard is ripe.
void CayLauNam::showIdleSign() {
  setChildActive(garden::kHarvestIcon, checkThuHoach && !checkXayDung && !checkDiChuyen);
}

// Hides the sign directly, without asking whether the orchard is ripe; showIdleSign decides again
// when it is next called.
void CayLauNam::onMoveStart() {
  setChildActive(garden::kHarvestIcon, false);
}

// Pays the same sum that demolitionInfo puts in the dialog; change both together, or the player
// gets a different amount than was shown.
void CayLauNam::refundDemolition() {
  Manager::instance->TangUsd(row().giamuausd - kDemolitionLoss);
}

DialogPhaHuy::ThongTin CayLauNam::demolitionInfo() const {
  CatalogueRow price = row();
  return {DialogPhaHuy::Loai::caylaunam, price.iconshop, price.giamuausd - kDemolitionLoss, 0};
}

// ---- Looks ----

void CayLauNam::showStage(const std::string& sprite) {
  eng::Node* picture = node()->child(child::kPicture);
  if (!picture) return;
  for (size_t i = 0; i < picture->childCount(); ++i) {
    eng::Node* part = picture->child(i);
    if (part->name() != garden::kFruitName) continue;
    for (size_t f = 0; f < part->childCount(); ++f)
      if (auto* one = part->child(f)->getComponent<eng::SpriteRenderer>()) one->setSprite(sprite);
  }
}

}  // namespace game
