#include "game/crops/Odat.h"

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DataCongTrinh.h"
#include "game/core/ElapsedTime.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/DialogTrongNongSan.h"
#include "game/crops/PlotTemplate.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/factories/DialogXemTime.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/ui/Effects.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

namespace child = plot_child;
namespace tutorial = shop_tutorial;

constexpr const char* kIdleClip = "float";
constexpr const char* kSownClip = "pop";
constexpr const char* kLandMarker = "mTutorial51";
constexpr const char* kLandView = "mTutorial52";
constexpr const char* kPlantButton = "DialogTrongNongSan/Detail/btnTrong";
constexpr const char* kFinishButton = "DialogXemTime/bg/bg/Actions/btnDungVang";
constexpr int kFertiliserBonus = 1, kPlainYield = -1;  // on top of the crop's yield and the plot level

// Tutorial steps the plot reacts to.
constexpr int kStepPlaced = tutorial_step::kPlotPlaced, kStepReveal = tutorial_step::kLandBought,
              kStepOpenPlanting = tutorial_step::kOpenPlanting, kStepPlanting = tutorial_step::kPlanting,
              kStepShowTime = tutorial_step::kShowTime, kStepFinished = tutorial_step::kFinishAtOnce,
              kStepHarvest = tutorial_step::kHarvest;
constexpr float kTutorialPause = 1;

int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

bool tutorialAccepts(int step) {
  return step == kStepReveal || step == kStepOpenPlanting || step == kStepShowTime || step == kStepHarvest;
}

}  // namespace

Odat::Odat() : Placeable({.idleSign = child::kIdle}) {
  idcongtrinh = DataCongTrinh::kOdat;
  registerOperation("trongCay", [this](const eng::Arg& crop) { trongCay(eng::argInt(crop)); });
  registerOperation("DungPhanBon", &Odat::DungPhanBon);
  registerOperation("DungVangQuaNhanh", &Odat::DungVangQuaNhanh);
  registerOperation("nangCap", &Placeable::nangCap);
  registerOperation("ThuHoach", &Odat::ThuHoach);
}

eng::Node* Odat::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  Odat* plot = makePlaceable<Odat>(scene, parent, name, plot_template::look());
  plot_template::addPlotParts(*plot->node(), kSpotsPerSide);
  return plot->node();
}

Placeable::CatalogueRow Odat::row() const {
  const DataCongTrinh* buildings = DataCongTrinh::mmmGet();
  if (!buildings || idcongtrinh < 0 || idcongtrinh >= buildings->rowCount()) return {};
  const CongTrinh& entry = buildings->data[size_t(idcongtrinh)];
  return {entry.timexay, entry.giamuausd, entry.giamuacoin, entry.congnhan, entry.iconshop};
}

const NongSan* Odat::crop() const {
  const DataNongSan* crops = DataNongSan::mmmGet();
  if (!crops || idCay < 0 || idCay >= crops->rowCount()) return nullptr;
  return &crops->data[size_t(idCay)];
}

bool Odat::fertilised() const {
  return prefs().getInt(key("dungphanbon")) == 1;
}

int Odat::sanLuong() const {
  const NongSan* planted = crop();
  if (!planted) return 0;
  return eng::saturatingAdd(eng::saturatingAdd(planted->sanluong, level()),
                            fertilised() ? kFertiliserBonus : kPlainYield);
}

bool Odat::nothingPlanted() const {
  const eng::SpriteRenderer* first = spot(0);
  return !first || first->sprite().empty();
}

// ---- Restoring and growing ----

// The crop kept growing while the game was closed: the seconds since the last stamp come off.
void Odat::LuuGame() {
  eng::Prefs& store = prefs();
  if (!store.hasKey(key("timeodat"))) return;
  idCay = store.getInt(key("idodat"));
  const NongSan* planted = crop();
  if (!planted) return;
  setChildActive(child::kIdle, false);
  timegoc = planted->time;
  checkTrong = true;
  int elapsed = ElapsedTime::elapsedSecondsSince(store, key("timethoat"), engine().clock());
  int left = store.getInt(key("timeodat"));
  if (elapsed < left) {
    showOnSpots(planted->gd1);
    time = left - elapsed;
    growth_ = startRoutine(growth());
  } else {
    time = 0;
    setIdleAnimation(true);
    showOnSpots(planted->gd3);
    saveGrowth();  // ripe for good: a clock set back later must not find the old time left
  }
  if (fertilised()) setChildActive(child::kFertiliser, true);
}

eng::Routine Odat::growth() {
  do {
    refreshTimeDialog();
    co_await eng::wait(1.0f);
    --time;
    saveGrowth();
  } while (!ripeStep());
  refreshTimeDialog();  // an open dialog shows the ripe crop at once, with nothing left to pay
  if (tutorial::step() == kStepFinished) leaveTimeDialogForHarvest();
}

// The picture of this step; true once the crop is ripe and the routine ends.
bool Odat::ripeStep() {
  const NongSan* planted = crop();
  if (!planted) return true;
  if (time > timegoc) {
    showOnSpots(planted->gd1);
  } else if (time > 0 && time <= timegoc / 2) {
    showOnSpots(planted->gd2);
  } else if (time <= 0) {
    setIdleAnimation(true);
    showOnSpots(planted->gd3);
    return true;
  }
  return false;
}

const Odat::GrowthKeys& Odat::growthKeys() {
  if (!growthKeys_) {
    std::string stamp = key("timethoat");
    growthKeys_.emplace(GrowthKeys{eng::Prefs::Key(key("idodat")), eng::Prefs::Key(key("timeodat")),
                                   eng::Prefs::Key(stamp), eng::Prefs::Key(ElapsedTime::utcKeyOf(stamp))});
  }
  return *growthKeys_;
}

// Rewritten every second, so the time away is counted from the moment the game stopped running.
void Odat::saveGrowth() {
  const GrowthKeys& keys = growthKeys();
  eng::Prefs& store = prefs();
  store.setInt(keys.crop, idCay);
  store.setInt(keys.left, time);
  ElapsedTime::saveTimerStamp(store, keys.stamp, keys.stampUtc, engine().clock());
}

void Odat::refreshTimeDialog() {
  DialogXemTime* dialog = DialogXemTime::instance;
  if (dialog && prefs().getString(DialogXemTime::kShowKey) == node()->name())
    dialog->mmmSetTime(time, timegoc);
}

// ---- For the invariant check ----

std::vector<Placeable::Countdown> Odat::countdowns() const {
  std::vector<Countdown> all;
  if (!checkTrong) return all;
  const NongSan* planted = crop();
  int full = planted ? planted->time : 0;
  all.push_back({"growth", time, full});
  if (prefs().hasKey(key("timeodat"))) all.push_back({"timeodat", prefs().getInt(key("timeodat")), full});
  return all;
}

// A crop on the plot has its keys and a plot with keys shows its crop; the sowing fills the spots
// one by one, so they may still be empty right after planting.
std::string Odat::shownAgainstKeys() const {
  bool keys = prefs().hasKey(key("timeodat"));
  if (keys != checkTrong) return keys ? "a crop in the keys but none planted" : "a crop planted without keys";
  if (!keys) return nothingPlanted() ? "" : "a crop shown without keys";
  if (prefs().getInt(key("idodat")) != idCay) return "idodat names another crop than the one planted";
  if (!crop()) return "idodat names no crop";
  if (nothingPlanted() && !routineRunning(sowing_)) return "a crop in the keys but none shown";
  return {};
}

// ---- Tap ----

void Odat::onTap() {
  if (nothingPlanted()) return openPlantingDialog();
  if (time <= 0) return ThuHoach();
  openTimeDialog();
}

void Odat::openPlantingDialog() {
  if (DialogTrongNongSan::instance) DialogTrongNongSan::instance->HienDialogTrongNongSan(node()->name());
}

void Odat::openTimeDialog() {
  if (!DialogXemTime::instance) return;
  DialogXemTime::instance->Open(idCay, node()->name());
  refreshTimeDialog();
}

// The upgrade dialog arrives later; until then the selection by name reaches nobody.
void Odat::selectInDialogs() {
  scene().send(names::kDialogUpgrade, "Chon", node()->name());
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::odat), idCay);
}

// ---- Planting ----

// A crop already on the plot, or one the player's level has not unlocked, is never planted.
void Odat::trongCay(int cropIndex) {
  const DataNongSan* crops = DataNongSan::mmmGet();
  if (!crops || cropIndex < 0 || cropIndex >= crops->rowCount() || checkTrong) return;
  const NongSan& seed = crops->data[size_t(cropIndex)];
  if (playerLevel() < seed.capmo) return;
  bool tutorialPlanting = tutorial::step() == kStepPlanting;
  if (tutorialPlanting) startRoutine(handOnPictureLater(kTutorialHandDelay));
  DialogTrongNongSan* planting = DialogTrongNongSan::instance;
  PlayerInfo* player = GameData::mPlayer();
  if (!player || !player->isItemEnough(Items::Usd, seed.giamua, false, true)) {
    if (planting) planting->Close();
    return dialog::clickSound();
  }
  setChildActive(child::kIdle, false);
  Manager::instance->TangUsd(-seed.giamua);
  if (planting) tutorialPlanting ? planting->dong() : planting->Close();
  idCay = cropIndex;
  time = timegoc = seed.time;
  checkTrong = true;
  stopRoutine(sowing_);
  sowing_ = startRoutine(sowing());
  growth_ = startRoutine(growth());
  prefs().setInt(key("dungphanbon"), 0);
  saveGrowth();  // a restart within the first second keeps the crop that was paid for
  dialog::clickSound();
}

// The seed drops onto each spot in turn and comes up young there.
eng::Routine Odat::sowing() {
  const NongSan* seed = crop();
  if (!seed) co_return;
  for (size_t i = 0; i < spotCount(); ++i) {
    eng::Node* at = spot(i)->node();
    eng::Vec3 place = at->position();
    Manager::instance->SinhAnimNongSan(seed->iconsanpham, place.x, place.y);
    co_await eng::wait(kSowingStep);
    effects::burst(scene(), hieuunggieo, place, kEffectSeconds);
    // A crop finished at once meanwhile already shows its ripe picture here.
    if (!spot(i)->sprite().empty()) continue;
    spot(i)->setSprite(seed->gd1);
    playClip(at, kSownClip);
  }
}

// ---- Harvest ----

void Odat::ThuHoach() {
  const NongSan* planted = crop();
  if (!planted || !checkTrong || time > 0) return;
  Manager& manager = *Manager::instance;
  eng::Vec3 at = pictureAt();
  int amount = sanLuong();
  if (!Inventory::hasRoom(prefs(), amount)) {
    manager.ThongBao(QVRLanguage::mmmTranslation("nespaceindepot"), at.x, at.y);
    return;
  }
  // The crop's counter and "succhua" rise together.
  Inventory::storeGoods(prefs(), Loai::nongsan, idCay, amount);
  report::harvested(scene(), idCay, report::kNongSan, amount);
  manager.IconFlyExp(planted->exp, at.x, at.y);
  effects::burst(scene(), planted->HieuungThuHoach, at, kEffectSeconds);
  prefs().deleteKey(key("idodat"));
  prefs().deleteKey(key("timeodat"));
  ElapsedTime::deleteTimerStamp(prefs(), key("timethoat"));
  clearSpots();
  checkTrong = false;
  stopRoutine(growth_);
  stopRoutine(sowing_);
  if (fertilised()) setChildActive(child::kFertiliser, false);
  report::stockChanged(scene());
  if (btnSetting::instance) btnSetting::instance->thuHoach();
  setChildActive(child::kIdle, true);
}

// ---- Fertiliser, finishing at once, upgrade ----

void Odat::DungPhanBon() {
  if (!checkTrong) return;
  prefs().setInt(key("dungphanbon"), 1);
  setChildActive(child::kFertiliser, true);
  std::string picture = DataSanPhamNhaMay::spriteOf(DataSanPhamNhaMay::kFertilisePicture);
  if (picture.empty()) return;
  eng::Vec3 at = pictureAt();
  Manager::instance->SinhAnimThuNho(picture, at.x, at.y);
}

// Ripe at once; the next growth step shows the ripe picture. The keys are written now: the coins
// are already paid, and a game closed within this second must find the crop finished.
void Odat::DungVangQuaNhanh() {
  if (!checkTrong) return;
  time = 0;
  saveGrowth();
  refreshTimeDialog();
  eng::Vec3 at = pictureAt();
  Manager::instance->buff(at.x, at.y, 0);
  if (tutorial::step() == kStepFinished) tutorial::handAt(node()->name() + "/1");
}

// The crop keeps growing under the scaffold.
void Odat::beforeUpgrade() {
  if (DialogTrongNongSan::instance && DialogTrongNongSan::instance->isShown())
    DialogTrongNongSan::instance->Close();
}

// ---- Tutorial ----

void Odat::onTutorialRelease(bool) {
  int step = tutorial::step();
  if (!tutorialAccepts(step)) return;
  moveCameraHere();
  if (!checkXayDung) return tutorialReleaseBuilt(step);
  if (timeXayDung > 0) return;
  checkXayDung = false;
  hideHandWhileRevealing();
}

void Odat::tutorialReleaseBuilt(int step) {
  playClip(node()->child(child::kPicture), "ClickOb");
  selectInDialogs();
  if (nothingPlanted()) {
    if (step != kStepOpenPlanting) return;
    openPlantingDialog();
    return tutorial::handOn(kPlantButton);
  }
  if (time <= 0) {
    if (step == kStepHarvest) startRoutine(handAtOrderHouseLater());
    return ThuHoach();
  }
  openTimeDialog();
  if (step == kStepShowTime) tutorial::handOn(kFinishButton);
}

// The crop ripened by itself while the tutorial waited for the coins: the finish button has
// nothing left to do, so the hand moves on to the harvest as finishing would have.
void Odat::leaveTimeDialogForHarvest() {
  tutorial::handAt(node()->name() + "/1");
  DialogXemTime* dialog = DialogXemTime::instance;
  if (dialog && prefs().getString(DialogXemTime::kShowKey) == node()->name()) dialog->Close();
}

void Odat::onPlaced() {
  if (tutorial::step() == kStepPlaced) startRoutine(handAtLandLater());
}

eng::Routine Odat::handOnPictureLater(float seconds) {
  co_await eng::wait(seconds);
  tutorial::handAt(node()->name() + "/1");
}

eng::Routine Odat::handAtOrderHouseLater() {
  co_await eng::wait(kTutorialPause);
  tutorial::cameraTo(names::kNhaCho);
  tutorial::handAt(names::kNhaCho);
}

eng::Routine Odat::handAtLandLater() {
  co_await eng::wait(kTutorialPause);
  Manager::instance->UnlockCam();
  tutorial::handAt(kLandMarker);
  tutorial::cameraTo(kLandView);
}

// The hand steps aside while the plot is revealed and comes back on it a second later; the step stays.
void Odat::hideHandWhileRevealing() {
  Manager::instance->node()->send("AnBanTay", kTutorialPause);
  HoanThanhXay();
}

// ---- Crop spots ----

size_t Odat::spotCount() const {
  eng::Node* picture = node()->child(child::kPicture);
  return picture ? picture->childCount() : 0;
}

eng::SpriteRenderer* Odat::spot(size_t i) const {
  eng::Node* picture = node()->child(child::kPicture);
  eng::Node* at = picture ? picture->child(i) : nullptr;
  return at ? at->getComponent<eng::SpriteRenderer>() : nullptr;
}

// Every second of the second half of growth shows the same picture again: only a change is set.
void Odat::showOnSpots(const std::string& sprite) {
  for (size_t i = 0; i < spotCount(); ++i)
    if (eng::SpriteRenderer* at = spot(i); at->sprite() != sprite) at->setSprite(sprite);
}

void Odat::setIdleAnimation(bool on) {
  // A ripe crop's slow bob is idle life: a window may show it at a lower rate.
  if (eng::Node* picture = node()->child(child::kPicture)) picture->setAmbient(on);
  for (size_t i = 0; i < spotCount(); ++i) {
    eng::Node& at = *spot(i)->node();
    if (on)
      playClip(&at, kIdleClip);
    else if (auto* animator = at.getComponent<eng::Animator>())
      animator->stop();
  }
}

void Odat::clearSpots() {
  setIdleAnimation(false);
  for (size_t i = 0; i < spotCount(); ++i) {
    spot(i)->setSprite("");
    spot(i)->node()->setLocalScale({1, 1, 1});
  }
}

eng::Vec3 Odat::pictureAt() const {
  eng::Node* picture = node()->child(child::kPicture);
  return picture ? picture->position() : node()->position();
}

}  // namespace game
