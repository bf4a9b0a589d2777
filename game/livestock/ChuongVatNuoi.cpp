/*
 * Runs a pen through its cycle of hungry, eating and ready, with the state kept as a string in
 * prefs and read from there at each decision. A tap picks the action from that state: the feeding
 * dialog, the time dialog or a collection. Feeding takes the feed, writes the state and starts a
 * routine that counts the meal down second by second and saves it; its end makes the pen ready,
 * and collecting makes it hungry again. LuuGame rebuilds the same situation after a restart from
 * the saved seconds and their time stamp. The rest adapts Placeable's hooks for tutorial,
 * building, upgrade and demolition, and showIdleSign brings the signs in line after a change.
 */
#include "game/livestock/ChuongVatNuoi.h"

#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ElapsedTime.h"
#include "game/core/FarmReports.h"
#include "game/core/Names.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogHienTime.h"
#include "game/factories/DialogInfo.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/livestock/DialogChoVatNuoiAn.h"
#include "game/livestock/PenTemplate.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/storage/Inventory.h"
#include "game/ui/Effects.h"
#include "game/world/Clips.h"
#include "game/world/DialogMove.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

namespace child = placeable_child;
namespace pen = pen_template;
namespace tutorial = shop_tutorial;

// The path runs from the move dialog's node to its button, the form tutorial::handOn is given for
// a target inside a dialog.
const std::string kMoveYes = std::string(names::kDialogDiChuyen) + "/btnYes";
constexpr int kMovingOrder = 3;  // over the lifted paddock while the pen moves

// Tutorial steps the pen reacts to.
constexpr int kStepDrag = tutorial_step::kBuyHenHouse, kStepConfirm = tutorial_step::kPenPlaced,
              kStepTap = tutorial_step::kPenBuilt, kStepFeed = tutorial_step::kFeedPen;
constexpr float kHandAside = 1;

// A null node gives an empty list, so the loops over a pen without an animals node do nothing.
std::vector<eng::Skeleton*> skeletonsOf(eng::Node* animals) {
  std::vector<eng::Skeleton*> found;
  if (animals) animals->getComponentsInChildren(found, true);
  return found;
}

Placeable::Traits penTraits() {
  Placeable::Traits traits;
  traits.tutorialShortBuild = false;  // the pen's own tutorial construction is shorter
  traits.missionKind = report::kVatNuoi;
  traits.idleSign = pen_template::kProductIcon;
  return traits;
}

}  // namespace

// The one index serves as livestock row and as Placeable's own building index. The operation names
// are what other objects send by text: the feeding dialog's button sends "choVatNuoiAn", so
// renaming one here means renaming it at the senders too.
ChuongVatNuoi::ChuongVatNuoi(int kindIndex) : Placeable(penTraits()) {
  idchuong = kindIndex;
  idcongtrinh = kindIndex;
  registerOperation("choVatNuoiAn", &ChuongVatNuoi::choVatNuoiAn);
  registerOperation("thuHoach", &ChuongVatNuoi::thuHoach);
  registerOperation("Skip", &ChuongVatNuoi::Skip);
  registerOperation("nangCap", &Placeable::nangCap);
}

// An unknown kind returns null before anything is created, so no half-built pen is left in the
// scene.
eng::Node* ChuongVatNuoi::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name,
                                  int kindIndex) {
  const VatNuoi* row = DataVatNuoi::row(kindIndex);
  if (!row) return nullptr;
  ChuongVatNuoi* made = makePlaceable<ChuongVatNuoi>(scene, parent, name, pen::look(), kindIndex);
  pen::addPenParts(*made->node(), *row);
  return made->node();
}

const VatNuoi* ChuongVatNuoi::kind() const {
  return DataVatNuoi::row(idchuong);
}

// An unknown kind gives an empty row. The values go in by position, so their order must follow the
// fields of CatalogueRow.
Placeable::CatalogueRow ChuongVatNuoi::row() const {
  const VatNuoi* k = kind();
  if (!k) return {};
  return {k->timexay, k->giamuausd, k->giamuacoin, k->congnhan, k->iconshop};
}

// The key holds the kind and not the pen's name, so pens of one kind share a counter: kind 2 uses
// "slchuong2".
std::string ChuongVatNuoi::counterKey() const {
  return "slchuong" + std::to_string(idchuong);
}

std::string ChuongVatNuoi::state() const {
  return prefs().getString(key("trangthai"));
}

void ChuongVatNuoi::setState(const std::string& value) {
  prefs().setString(key("trangthai"), value);
}

// At level 1 the catalogue amount is given unchanged, and each level adds one. With sanluong 2, a
// level 3 pen gives 2 + 3 - 1 = 4. The feeding dialog computes the same sum for its preview, so a
// new formula has to go into both.
int ChuongVatNuoi::products() const {
  const VatNuoi* k = kind();
  return k ? k->sanluong + level() - 1 : 0;
}

int ChuongVatNuoi::manure() const {
  const VatNuoi* k = kind();
  return k ? k->sanluongphan + level() - 1 : 0;
}

// Notices and effects appear at the picture's position; the pen's own node stands in when there is
// no picture.
eng::Vec3 ChuongVatNuoi::bodyAt() const {
  eng::Node* body = node()->child(child::kPicture);
  return body ? body->position() : node()->position();
}

// ---- Restoring ----

// A restored pen stands built with its animals; a meal kept counting while the game was closed.
std::vector<Placeable::Countdown> ChuongVatNuoi::countdowns() const {
  // Only an eating pen has anything to count. The seconds in memory and the stored ones are listed
  // separately, each against the full meal time, and the stored entry is left out when its key
  // does not exist.
  std::vector<Countdown> all;
  if (state() != kEating) return all;
  const VatNuoi* k = kind();
  int full = k ? k->time : 0;
  all.push_back({"meal", timean, full});
  if (prefs().hasKey(key("timevatnuoi")))
    all.push_back({"timevatnuoi", prefs().getInt(key("timevatnuoi")), full});
  return all;
}

// A pen without a stored state starts hungry. For an eating one the time away is taken from the
// saved remainder: with 50 seconds left, 20 away resumes at 30, while 50 or more away makes it
// ready at once.
void ChuongVatNuoi::LuuGame() {
  if (isPlaced()) setAnimalsShown(true);
  if (!prefs().hasKey(key("trangthai"))) {
    setState(kHungry);
    return showIdleSign();
  }
  std::string now = state();
  if (now == kEating) {
    const VatNuoi* k = kind();
    // The full length is not saved but read again from the catalogue, for the time dialog's
    // progress.
    timegoc = k ? k->time : 0;
    int elapsed = ElapsedTime::elapsedSecondsSince(prefs(), key("timevatnuoithoat"), engine().clock());
    int left = prefs().getInt(key("timevatnuoi"));
    if (elapsed < left) {
      timean = left - elapsed;
      playAll(kEating);
      stopRoutine(eating_);
      eating_ = startRoutine(eating());
    } else {
      timean = 0;
      setState(kReady);
      playAll(kReady);
    }
  } else {
    playAll(now == kReady ? kReady : kHungry);
  }
  // Comes last because the signs are chosen from the state, which the branches above may have just
  // changed.
  showIdleSign();
}

// ---- Eating ----

void ChuongVatNuoi::choVatNuoiAn() {
  // Does nothing unless the pen is hungry, so a repeated request during a meal takes no second
  // portion. The feed is taken before the state changes; when there is too little, the pen stays
  // hungry and only a notice appears.
  const VatNuoi* k = kind();
  if (!k || state() != kHungry) return;
  Manager& manager = *Manager::instance;
  if (!Inventory::takeGoods(prefs(), Loai::spnhamay, DataVatNuoi::feedOf(idchuong), DataVatNuoi::kMealFeed)) {
    manager.ThongBaoCanvas(QVRLanguage::mmmTranslation("notenoughfood"));
    return;
  }
  playAll(kEating);
  for (eng::Skeleton* animal : skeletonsOf(node()->child(pen::kAnimals))) {
    eng::Vec3 at = animal->node()->position();
    manager.SinhAnimThuNho(k->iconThucAn, at.x, at.y);
  }
  setState(kEating);
  if (DialogChoVatNuoiAn* dialog = DialogChoVatNuoiAn::instance) {
    // The dialog's Close ignores requests while the profile's HuongDan amount is above zero, so
    // the feeding step of the tutorial has to hide it with dong.
    if (tutorial::step() == kStepFeed) {
      dialog->dong();
      tutorial::handOn(names::kBtnShop);
    } else {
      dialog->Close();
    }
  }
  report::stockChanged(scene());
  startMeal(k->time);
  showIdleSign();
}

// The keys are written with the state, so a restart in the meal's first second finds it eating.
void ChuongVatNuoi::startMeal(int seconds) {
  timean = timegoc = seconds;
  saveMeal();
  // An earlier countdown must end first, or two routines would both lower timean and the meal
  // would run at double speed.
  stopRoutine(eating_);
  eating_ = startRoutine(eating());
}

// The remainder and its stamp belong together: LuuGame subtracts the time since the stamp from the
// remainder. Saving one without the other would count seconds twice or lose them.
void ChuongVatNuoi::saveMeal() {
  prefs().setInt(key("timevatnuoi"), timean);
  ElapsedTime::saveTimerStamp(prefs(), key("timevatnuoithoat"), engine().clock());
}

// One pass per second: a 120 second meal ends on the 120th. Each pass saves before it tests for
// the end, so a game closed in between restarts with 0 left and LuuGame makes the pen ready.
eng::Routine ChuongVatNuoi::eating() {
  for (;;) {
    co_await eng::wait(1.0f);
    --timean;
    saveMeal();
    refreshTimeDialog();
    // The test is not for exactly zero, because Skip sets timean to 0 and the next pass lowers it
    // to -1.
    if (timean <= 0) break;
  }
  mealOver();
}

// The state is written first, since showIdleSign reads it to show the product icon. The time
// dialog is shared between objects and is closed only when it is showing this pen.
void ChuongVatNuoi::mealOver() {
  setState(kReady);
  playAll(kReady);
  showIdleSign();
  DialogHienTime* dialog = DialogHienTime::instance;
  if (dialog && dialog->serves(node()->name())) dialog->Close();
}

// Leaves the state and the routine alone: with timean at 0, the running countdown finishes the
// meal at its next tick, through the same path as a meal that ran its time.
void ChuongVatNuoi::Skip() {
  if (state() != kEating) return;
  timean = 0;
  eng::Vec3 at = bodyAt();
  Manager::instance->buff(at.x, at.y, 0);
}

// ---- Collecting ----

void ChuongVatNuoi::thuHoach() {
  // Product and manure are tested for room as one sum before either is stored, so a collection is
  // stored whole or not at all. At level 3 with yields 2 and 1 that is 4 + 3 = 7 places. Without
  // room the pen stays ready and can be collected later.
  const VatNuoi* k = kind();
  if (!k || state() != kReady) return;
  Manager& manager = *Manager::instance;
  eng::Vec3 at = bodyAt();
  int product = products(), dung = manure();
  if (!Inventory::hasRoom(prefs(), product + dung)) {
    manager.ThongBao(QVRLanguage::mmmTranslation("nespaceindepot"), at.x, at.y);
    return;
  }
  Inventory::storeGoods(prefs(), Loai::spvatnuoi, idchuong, product);
  Inventory::storeGoods(prefs(), Loai::spnhamay, DataSanPhamNhaMay::kManure, dung);
  report::harvested(scene(), idchuong, report::kSpVatNuoi, product);
  setState(kHungry);
  // The finished meal's remainder and stamp go with the product, so the hungry pen keeps no old
  // countdown.
  prefs().deleteKey(key("timevatnuoi"));
  ElapsedTime::deleteTimerStamp(prefs(), key("timevatnuoithoat"));
  playAll(kHungry);
  manager.IconFlyExp(k->exp, at.x, at.y);
  effects::burst(scene(), k->hieuung, at, kEffectSeconds);
  report::stockChanged(scene());
  if (btnSetting::instance) btnSetting::instance->thuHoach();
  showIdleSign();
}

// ---- Tap ----

void ChuongVatNuoi::onTap() {
  // The state is read once, before acting, because thuHoach changes it to hungry; a second read
  // would open the feeding dialog on the same tap. An empty or unknown state counts as hungry
  // here.
  std::string now = state();
  if (now == kReady)
    thuHoach();
  else if (now == kEating)
    openTimeDialog();
  else
    openFeedingDialog();
  if (!sound) amthanh();
}

void ChuongVatNuoi::selectInDialogs() {
  // The upgrade dialog gets the pen's name here, as the upgrade button in the feeding dialog sends
  // only "Open" without one.
  scene().send(names::kDialogUpgrade, "Chon", node()->name());
  if (DialogInfo::instance)
    DialogInfo::instance->SelectOB(node()->name(), int(DialogInfo::Loai::chuongvatnuoi), idchuong);
}

void ChuongVatNuoi::openFeedingDialog() {
  DialogChoVatNuoiAn* dialog = DialogChoVatNuoiAn::instance;
  if (!dialog) return;
  // Open has to come before chonThucAn, which reads the pen's level through the name that Open
  // stores.
  dialog->Open(node()->name());
  dialog->idChuong = idchuong;
  dialog->chonThucAn(idchuong);
}

void ChuongVatNuoi::openTimeDialog() {
  DialogHienTime* dialog = DialogHienTime::instance;
  if (!dialog) return;
  dialog->hienTime(int(DialogHienTime::Loai::vatnuoi), idchuong, node()->name());
  refreshTimeDialog();
}

void ChuongVatNuoi::refreshTimeDialog() {
  // Called at each tick of each eating pen, so the name check keeps one pen from writing its time
  // over another's.
  DialogHienTime* dialog = DialogHienTime::instance;
  if (dialog && dialog->serves(node()->name())) dialog->mmmSetTime(timean, timegoc);
}

void ChuongVatNuoi::amthanh() {
  sound = true;
  if (btnSetting::instance) btnSetting::instance->SoundVatnuoi(idchuong);
  // The previous lock is stopped so that it cannot clear the flag early, before the new 3 seconds
  // are over.
  stopRoutine(voice_);
  voice_ = startRoutine(voiceLock());
}

eng::Routine ChuongVatNuoi::voiceLock() {
  co_await eng::wait(kVoiceLockSeconds);
  sound = false;
}

// ---- Tutorial ----

// Only the tap of step 30 counts: the reveal, then the hungry pen's feeding dialog.
void ChuongVatNuoi::onTutorialRelease(bool tap) {
  if (tutorial::step() != kStepTap) return;
  moveCameraHere();
  // A pen still under construction ignores drags and open move dialogs. When its time has run out
  // the tap completes the building; before that it is handled like a tap on any construction.
  if (checkXayDung) {
    if (DialogMove::isOpen || !tap) return;
    if (timeXayDung <= 0) {
      checkXayDung = false;
      Manager::instance->node()->send("AnBanTay", kHandAside);
      return HoanThanhXay();
    }
    return releaseUnderConstruction();
  }
  if (checkDiChuyen || DialogMove::isOpen || !tap) return;
  playClip(node()->child(child::kPicture), "ClickOb");
  selectInDialogs();
  onTap();
  // The step is read again because onTap runs in between and may have moved the tutorial on.
  if (state() == kHungry && tutorial::step() == kStepTap)
    tutorial::handOn(std::string(DialogChoVatNuoiAn::kNodeName) + "/" + DialogChoVatNuoiAn::kFeedButtonPath);
}

void ChuongVatNuoi::onPointerDrag(const eng::PointerEvent& e) {
  Placeable::onPointerDrag(e);
  if (checkDiChuyen && tutorial::step() == kStepDrag) tutorial::handOn(kMoveYes);
}

// A confirmation without a drag first moves the tutorial on as the drag would have.
void ChuongVatNuoi::onPlaced() {
  if (tutorial::step() == kStepDrag) tutorial::handOn(kMoveYes);
  // The step is read afresh rather than in an else branch, so one confirmation can pass through
  // both steps.
  if (tutorial::step() == kStepConfirm) Manager::instance->node()->send("mmmClearTutorial");
}

void ChuongVatNuoi::onBuilt() {
  if (tutorial::step() == kStepConfirm) tutorial::handAt(node()->name());
}

// ---- Placement, upgrade, demolition ----

void ChuongVatNuoi::firstPlacement() {
  setState(kHungry);
  // The construction time is shortened before the base placement runs, so that the base works with
  // the 3 seconds.
  if (checkXayDung && tutorialRunning()) timeXayDung = kTutorialBuildSeconds;
  Placeable::firstPlacement();
}

int ChuongVatNuoi::workersOnPlacement() const {
  // The catalogue holds the workers taken as a positive number, and the placement expects a
  // change: congnhan 1 becomes -1.
  return -row().congnhan;
}

// The signs follow the state, whatever showed them before (an upgrade, a move).
void ChuongVatNuoi::showIdleSign() {
  // Neither sign shows while the pen is being built or moved, nor during a meal. A missing state
  // counts as hungry. Animals are only ever turned on here, so those hidden by an upgrade stay
  // hidden until the construction flag is cleared.
  bool built = !checkXayDung && !checkDiChuyen;
  std::string now = state();
  setChildActive(pen::kProductIcon, built && now == kReady);
  setChildActive(pen::kHungerMarker, built && (now == kHungry || now.empty()));
  if (built) setAnimalsShown(true);
}

void ChuongVatNuoi::onMoveStart() {
  setChildActive(pen::kProductIcon, false);
  setChildActive(pen::kHungerMarker, false);
  // The animals go to the canvas layer to stay visible above the lifted paddock; SetOder returns
  // them to the default layer.
  for (eng::Skeleton* animal : skeletonsOf(node()->child(pen::kAnimals))) {
    animal->setSortingLayer(eng::SortingLayer::Canvas);
    animal->setSortingOrder(kMovingOrder);
  }
}

// A meal goes on under the scaffold; the animals wait out of sight.
bool ChuongVatNuoi::mayUpgrade() const {
  return !checkXayDung;
}

void ChuongVatNuoi::beforeUpgrade() {
  if (DialogChoVatNuoiAn::instance) DialogChoVatNuoiAn::instance->Close();
}

void ChuongVatNuoi::onUpgradeStarted() {
  setAnimalsShown(false);
  showIdleSign();
}

void ChuongVatNuoi::refundDemolition() {
  // The same sum is shown beforehand by demolitionInfo, so the two must change together.
  Manager::instance->TangUsd(row().giamuausd - kDemolitionLoss);
}

DialogPhaHuy::ThongTin ChuongVatNuoi::demolitionInfo() const {
  CatalogueRow price = row();
  return {DialogPhaHuy::Loai::chuong, price.iconshop, price.giamuausd - kDemolitionLoss, 0};
}

// ---- Animals and draw order ----

void ChuongVatNuoi::playAll(const char* clip) {
  for (eng::Skeleton* animal : skeletonsOf(node()->child(pen::kAnimals))) animal->setAnimation(clip);
}

void ChuongVatNuoi::setAnimalsShown(bool shown) {
  setChildActive(pen::kAnimals, shown);
}

// The paddock and its back fence, the animals above them, the front fence above the animals.
void ChuongVatNuoi::SetOder() {
  eng::Node* picture = node()->child(child::kPicture);
  if (!picture) return;
  // The order comes from the picture's height on the map, and the other parts are offsets from it,
  // so the pen's layers keep their places relative to each other wherever it stands.
  int order = drawOrder(picture->position().y);
  std::vector<eng::SpriteRenderer*> sprites;
  picture->getComponentsInChildren(sprites, true);
  eng::Node* front = picture->child(pen::kFront);
  for (eng::SpriteRenderer* sprite : sprites) {
    sprite->setSortingLayer(eng::SortingLayer::Default);
    // Only direct children of the front node count as the front fence; a sprite nested deeper
    // would be drawn with the paddock.
    bool inFront = front && sprite->node()->parent() == front;
    sprite->setSortingOrder(inFront ? order + pen::kFrontAbove : order);
  }
  for (eng::Skeleton* animal : skeletonsOf(node()->child(pen::kAnimals))) {
    animal->setSortingLayer(eng::SortingLayer::Default);
    animal->setSortingOrder(order + pen::kAnimalsAbove);
  }
}

}  // namespace game
