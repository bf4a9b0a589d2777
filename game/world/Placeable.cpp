/*
 * Carries a farm object through purchase, placing, moving, building, upgrading and demolition. Its
 * saved keys are a keyword plus the node's name, and a saved "x" marks it as placed, unless it is
 * fixed in the scene. A hold starts a move, drags snap it to cells, and ButtonYes or ButtonNo ends
 * it. The object's cells in the manager's table must be released before a move is checked and
 * marked again afterwards. Construction counts down in a routine, and a tap once it has finished
 * reveals the building.
 */
#include "game/world/Placeable.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/core/GameData.h"
#include "game/meta/btnSetting.h"
#include "game/ui/Effects.h"
#include "game/world/Clips.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"
#include "game/world/TapTarget.h"

namespace game {

namespace child = placeable_child;

namespace {

// Values saved under "quay". A missing key counts as not mirrored.
constexpr int kNormal = 1, kMirrored = 2;
// Compared with a squared length, so it stands for a distance of 0.00001 units.
constexpr float kMovedEpsilon = 1e-10f;
constexpr int kMovingPictureOrder = 1;

// A null node gives an empty list, so callers can loop over a child that may be absent.
std::vector<eng::SpriteRenderer*> spritesUnder(const eng::Node* node) {
  std::vector<eng::SpriteRenderer*> sprites;
  if (node) node->getComponentsInChildren(sprites, true);
  return sprites;
}

// The name is captured by value but the scene by reference, so the scene must outlive the
// listener.
void bindToObject(eng::Button* button, eng::Scene& scene, const std::string& name, const char* op) {
  if (button) button->addListener([&scene, name, op] { scene.send(name, op); });
}

}  // namespace

Placeable::Placeable() : Placeable(Traits{}) {}

Placeable::Placeable(Traits traits) : traits_(traits) {
  registerOperation("BeginMove", &Placeable::BeginMove);
  registerOperation("checkTrung", &Placeable::checkTrung);
  registerOperation("checkUsd", [this](const eng::Arg& flag) { checkUsd(eng::argBool(flag)); });
  registerOperation("DestroyOb", &Placeable::DestroyOb);
  registerOperation("xaynhanh", &Placeable::xaynhanh);
  // The move toolbar reaches the object by name, so a binding never outlives it.
  registerOperation("ButtonYes", &Placeable::ButtonYes);
  registerOperation("ButtonNo", &Placeable::ButtonNo);
  registerOperation("ButtonRotate", &Placeable::ButtonRotate);
  registerOperation("ButtonDelete", &Placeable::ButtonDelete);
}

// For a node named "nha1" the keyword "x" gives "xnha1". Names must therefore differ between
// objects and stay the same from one run to the next.
std::string Placeable::key(std::string_view keyword) const {
  return std::string(keyword) + node()->name();
}

bool Placeable::isPlaced() const {
  return traits_.fixedInScene || prefs().hasKey(key("x"));
}

int Placeable::level() const {
  return prefs().getInt(key("lv"));
}

eng::Prefs& Placeable::prefs() const {
  return engine().prefs();
}

bool Placeable::tutorialRunning() const {
  PlayerInfo* player = GameData::mPlayer();
  return player && player->mmmItemGetAmount(Items::HuongDan) > 0;
}

// Shared by all objects with the same idcongtrinh. firstPlacement adds one and DestroyOb leaves it
// alone, so it counts placements rather than objects still standing.
std::string Placeable::counterKey() const {
  return "slcongtrinh" + std::to_string(idcongtrinh);
}

void Placeable::setChildActive(size_t index, bool active) {
  if (eng::Node* c = node()->child(index)) c->setActive(active);
}

// Creation: snap to the cell, mark the footprint, restore the kind's state. A placed object always
// comes back built; the construction countdown lives in memory only.
void Placeable::start() {
  // The rest of the start uses the manager without testing it, so the object is switched off when
  // there is none.
  if (!Manager::instance) return setEnabled(false);
  // Comes before the footprint is marked, because the cells are found through the node's transform
  // and a mirrored scale changes them.
  applyMirror();
  restorePosition();
  timeXayDung = row().timexay;
  if (!checkDiChuyen)
    markFootprint(true);
  else
    checkTrung();  // a purchase binds the toolbar before it has snapped to its cell
  // A new purchase appears where the view is centred, often on the object last placed: it steps
  // onto the nearest free ground instead, and the camera comes with it.
  if (checkDiChuyen && !isPlaced()) moveToFreeCells(kPurchaseRoom);
  LuuGame();
}

void Placeable::restorePosition() {
  Manager& grid = *Manager::instance;
  if (!isPlaced()) {
    // Marks the purchase as still to be built. firstPlacement starts the construction when the
    // place is confirmed.
    checkXayDung = true;
    node()->setPosition(grid.posNew(node()->position()));
    return;
  }
  if (prefs().hasKey(key("x")))
    node()->setPosition({prefs().getFloat(key("x")), prefs().getFloat(key("y")), 0});
  if (!grid.isOnGrid(node()->position())) moveToFreeGround();
  // Snaps to the exact corner of the cell and puts the object back at depth 0.
  eng::Vec2 corner = grid.posStart(node()->position());
  node()->setPosition({corner.x, corner.y, 0});
  SetOder();
  SetOderBuild();
}

// A saved position off the grid (damaged, or from a larger farm) would leave the object out of
// reach; it goes back on free ground, and that is where it is saved.
void Placeable::moveToFreeGround() {
  std::optional<eng::Vec2> free = Manager::instance->freeGround(sizeX, sizeZ);
  // On a full farm the object stays where it is and its saved position is left untouched.
  if (!free) return;
  node()->setPosition({free->x, free->y, 0});
  // A fixed object that was never moved has no saved position and gets none here, so its next
  // start begins again from its place in the scene.
  if (traits_.fixedInScene && !prefs().hasKey(key("x"))) return;
  prefs().setFloat(key("x"), free->x);
  prefs().setFloat(key("y"), free->y);
}

// Uses the grid's cell corners as offsets in the object's own space, so the marked cells follow
// its position and its mirroring. To release cells, call it while the transform is the same as
// when they were marked.
void Placeable::markFootprint(bool occupied) {
  Manager* grid = Manager::instance;
  if (!grid) return;
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      eng::Vec2 corner = grid->NodeToLocalPos(i, j);
      eng::Vec3 world = node()->localToWorld({corner.x, corner.y, 0});
      if (occupied)
        grid->SetArray(world);
      else
        grid->RemoveArray(world);
    }
}

std::vector<Cell> Placeable::footprintCells() const {
  std::vector<Cell> cells;
  Manager* grid = Manager::instance;
  if (!grid) return cells;
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      eng::Vec2 corner = grid->NodeToLocalPos(i, j);
      cells.push_back(grid->FindNodeInMaps(node()->localToWorld({corner.x, corner.y, 0})));
    }
  return cells;
}

// The tutorial's short build never exceeds the row's time, so the row's time is the full one.
std::vector<Placeable::Countdown> Placeable::allCountdowns() const {
  std::vector<Countdown> all;
  // A purchase not yet confirmed also has checkXayDung set, but its countdown has not begun, hence
  // the second test.
  if (checkXayDung && isPlaced()) all.push_back({"construction", timeXayDung, row().timexay});
  for (Countdown& c : countdowns()) all.push_back(std::move(c));
  return all;
}

// ---- Pointer ----

void Placeable::onPointerDown(const eng::PointerEvent& e) {
  // isTap later compares these with the place and time of the release.
  posOld = e.world;
  downTime = time().time;
  // Already in move mode: the camera is locked so that the drag moves the object and not the view.
  if (checkDiChuyen) return Manager::instance->LockCam();
  // The tutorial moves only what it places; a hold there is the step's tap, not a move.
  if (DialogMove::isOpen || tutorialRunning()) return;
  // Stops an earlier hold first, so that only one can be waiting.
  stopRoutine(move);
  move = startRoutine(holdToMove());
}

eng::Routine Placeable::holdToMove() {
  co_await eng::wait(kHoldSeconds);
  BeginMove();
  // BeginMove does nothing without a toolbar. The cells must then stay occupied, since no button
  // would mark them again.
  if (!checkDiChuyen) co_return;
  // The object's own cells are released before the check, or it would report an overlap with
  // itself.
  markFootprint(false);
  checkTrung();
}

void Placeable::onPointerDrag(const eng::PointerEvent& e) {
  if (!checkDiChuyen) return;
  eng::Vec3 to = Manager::instance->posNew(e.world);
  // While the pointer stays within one cell the snapped position does not change, so the overlap
  // check is skipped.
  if ((to - node()->position()).lengthSquared() < kMovedEpsilon) return;
  node()->setPosition(to);
  checkTrung();
}

void Placeable::onPointerUp(const eng::PointerEvent& e) {
  // A release before the hold time is up cancels the pending move.
  if (!checkDiChuyen) stopRoutine(move);
  // Comes before the return for a release over the UI, so that path does not skip the unlock.
  Manager::instance->UnlockCam();
  posNew = e.world;
  if (e.overUI) return;
  // For kinds with the overObject trait, a short press counts only if it also ends over the
  // object.
  bool tap = isTap() && (!traits_.tap.overObject || releasedOver(*node(), e.world));
  if (tutorialRunning()) return onTutorialRelease(tap);
  releaseInPlay(tap);
}

// Both limits must hold: a slow press or a short drag is no tap.
bool Placeable::isTap() const {
  float dx = posNew.x - posOld.x, dy = posNew.y - posOld.y;
  return std::sqrt(dx * dx + dy * dy) <= traits_.tap.distance && time().time - downTime <= tapSeconds();
}

void Placeable::releaseInPlay(bool tap) {
  // During a move a release is no tap. It only brings the camera to where the object was dropped.
  if (checkDiChuyen) return moveCameraHere();
  if (DialogMove::isOpen || !tap) return;
  moveCameraHere();
  // An unfinished or unrevealed building takes the tap itself and does not open its normal
  // function.
  if (checkXayDung) return releaseUnderConstruction();
  playClip(node()->child(child::kPicture), "ClickOb");
  selectInDialogs();
  onTap();
}

void Placeable::releaseUnderConstruction() {
  // The countdown is over but the building is still covered, so this tap reveals it. The flag is
  // cleared first, so later taps act as normal ones.
  if (timeXayDung <= 0) {
    checkXayDung = false;
    return HoanThanhXay();
  }
  DialogTimeXay* bubble = DialogTimeXay::instance;
  if (!bubble) return;
  eng::Vec3 at = pictureWorld();
  bubble->show(node()->name(), at.x, at.y);
  bubble->mmmSetTime(timeXayDung, row().timexay);
}

void Placeable::moveCameraHere() {
  eng::Vec3 at = pictureWorld();
  Manager::instance->MoveCam(at.x, at.y);
}

// Searches square rings outward from the present cell, first with `room` free cells around the
// footprint, then with none. A 2 by 2 object with room 1 needs a free block of 4 by 4. If nothing
// fits within 12 cells, the object stays where it is.
void Placeable::moveToFreeCells(int room) {
  Manager* grid = Manager::instance;
  if (!grid) return;
  eng::Vec2 centre = grid->NodeToCenterLocalPos(0, 0);
  // Looks up the cell from a point in its middle, away from the borders where neighbouring cells
  // meet.
  Cell at = grid->FindNodeInMaps(node()->localToWorld({centre.x, centre.y, 0}));
  auto fits = [&](Cell c, int margin) {
    for (int i = -margin; i < sizeX + margin; ++i)
      for (int j = -margin; j < sizeZ + margin; ++j)
        if (!grid->isInside({c.x + i, c.z + j}) || grid->isOccupied({c.x + i, c.z + j})) return false;
    return true;
  };
  constexpr int kSearch = 12;
  for (int margin : {room, 0})
    for (int r = 0; r <= kSearch; ++r)
      for (int dx = -r; dx <= r; ++dx)
        for (int dz = -r; dz <= r; ++dz) {
          // Keeps to the edge of the ring, as its inner cells were tried at smaller distances.
          // With r = 2, (2, -1) is tested and (1, 1) is skipped.
          if (std::max(std::abs(dx), std::abs(dz)) != r || !fits({at.x + dx, at.z + dz}, margin)) continue;
          eng::Vec2 corner = grid->NodeToLocalPos(at.x + dx, at.z + dz);
          eng::Vec3 world = grid->node()->localToWorld({corner.x, corner.y, 0});
          node()->setPosition({world.x, world.y, node()->position().z});
          moveCameraHere();
          // The new spot is free, so the check turns the Yes button and the markers back to their
          // free state.
          return checkTrung();
        }
}

eng::Vec3 Placeable::pictureWorld() const {
  eng::Node* picture = node()->child(child::kPicture);
  return picture ? picture->position() : node()->position();
}

// ---- Move mode ----

void Placeable::BeginMove() {
  DialogMove* toolbar = DialogMove::instance;
  // Leaves checkDiChuyen unset, which tells holdToMove that no move began.
  if (!toolbar) return;
  toolbar->Open();
  // The position and, further down, the rotation are kept so that ButtonNo can bring both back.
  toolbar->posOld = node()->position();
  bindMoveButtons();
  setChildActive(child::kFootprint, true);
  checkDiChuyen = true;
  quayAtMoveStart_ = prefs().getInt(key("quay"), kNormal);
  Manager::instance->LockCam();
  Manager::instance->BatLuoi();
  liftPicture();
  onMoveStart();
}

void Placeable::onMoveStart() {
  setChildActive(traits_.idleSign, false);
}

// Needs an existing toolbar, which BeginMove has tested. The delete button is greyed out for kinds
// that cannot be demolished.
void Placeable::bindMoveButtons() {
  DialogMove& toolbar = *DialogMove::instance;
  const std::string& name = node()->name();
  bindToObject(toolbar.btnYes, scene(), name, "ButtonYes");
  bindToObject(toolbar.btnNo, scene(), name, "ButtonNo");
  bindToObject(toolbar.btnRotate, scene(), name, "ButtonRotate");
  if (toolbar.btnDelete) toolbar.btnDelete->setInteractable(traits_.demolishable);
  if (traits_.demolishable) bindToObject(toolbar.btnDelete, scene(), name, "ButtonDelete");
}

// While it moves, the picture is drawn above everything else on the farm.
void Placeable::liftPicture() {
  eng::Node* picture = node()->child(child::kPicture);
  for (eng::SpriteRenderer* sprite : spritesUnder(picture)) {
    // SetOder puts the sprites back on the default layer when the move ends.
    sprite->setSortingLayer(eng::SortingLayer::Canvas);
    sprite->setSortingOrder(sprite->node() == picture ? kMovingPictureOrder : kMovingPictureOrder + 1);
  }
}

// Tests the middle of each footprint cell. Cells outside the grid count as occupied, so an object
// hanging over the edge overlaps too. The object's own cells must have been released first.
bool Placeable::overlapsHere() const {
  Manager* grid = Manager::instance;
  if (!grid) return false;
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      eng::Vec2 centre = grid->NodeToCenterLocalPos(i, j);
      if (grid->isOccupied(grid->FindNodeInMaps(node()->localToWorld({centre.x, centre.y, 0})))) return true;
    }
  return false;
}

void Placeable::checkTrung() {
  if (!Manager::instance) return;
  bool overlap = overlapsHere();
  // ButtonYes does not test the ground again, so this switch is what keeps an object from being
  // placed on another. It has to be refreshed after each change of position or rotation.
  if (DialogMove::instance && DialogMove::instance->btnYes)
    DialogMove::instance->btnYes->setInteractable(!overlap);
  eng::Node* markers = node()->child(child::kFootprint);
  for (eng::SpriteRenderer* marker : spritesUnder(markers))
    marker->setColor(overlap ? kOverlapTint : kFreeTint);
}

void Placeable::checkUsd(bool flag) {
  usd = flag;
}

// Closes the toolbar and the grid overlay only. Callers still have to clear checkDiChuyen, hide
// the markers and mark the cells where the object stays.
void Placeable::endMove() {
  if (DialogMove::instance) DialogMove::instance->Close();
  Manager::instance->TatLuoi();
}

void Placeable::ButtonYes() {
  endMove();
  setChildActive(child::kFootprint, false);
  eng::Vec3 at = node()->position();
  node()->setPosition({at.x, at.y, 0});
  checkDiChuyen = false;
  markFootprint(true);
  // Must be tested before "x" is saved below. Saved earlier, it would make a purchase look already
  // placed, and the payment and construction would be skipped.
  if (isPlaced()) {
    showIdleSign();
    if (!prefs().hasKey(key("quay"))) prefs().setInt(key("quay"), kNormal);
  } else {
    firstPlacement();
  }
  at = node()->position();
  prefs().setFloat(key("x"), at.x);
  prefs().setFloat(key("y"), at.y);
  // Takes the picture off the raised layer and sorts it by its new height.
  SetOder();
  SetOderBuild();
  onPlaced();
}

// A rotation made before confirming is kept: "quay" is only set when no rotation wrote it.
void Placeable::firstPlacement() {
  // Runs once per purchase: it counts the object, saves its first levels, takes the price, adds
  // the workers and starts the building. The negative amounts take money away, in the currency
  // chosen through checkUsd.
  eng::Prefs& store = prefs();
  store.setInt(counterKey(), store.getInt(counterKey()) + 1);
  store.setInt(key("lv"), 1);
  store.setInt(key("lvupgrade"), 1);
  Manager& manager = *Manager::instance;
  CatalogueRow price = row();
  if (usd)
    manager.TangUsd(-price.giamuausd);
  else
    manager.TangCoin(-price.giamuacoin);
  manager.tangCongNhan(workersOnPlacement());
  report::built(scene(), idcongtrinh, traits_.missionKind);
  if (!store.hasKey(key("quay"))) store.setInt(key("quay"), kNormal);
  eng::Vec3 at = pictureWorld();
  if (int exp = expOnPlacement(); exp > 0) manager.IconFlyExp(exp, at.x, at.y);
  if (checkXayDung) xayDung();
}

// Cancelling a move also takes back the rotations made during it.
void Placeable::ButtonNo() {
  if (tutorialRunning() && !traits_.cancelInTutorial) return;
  // A purchase has no earlier place to return to, so cancelling removes it.
  if (!isPlaced()) return removeUnplaced();
  // The old rotation and position both come back before the footprint is marked, so exactly the
  // cells held before the move are occupied again.
  prefs().setInt(key("quay"), quayAtMoveStart_);
  applyMirror();
  endMove();
  if (DialogMove::instance) node()->setPosition(DialogMove::instance->posOld);
  setChildActive(child::kFootprint, false);
  checkDiChuyen = false;
  markFootprint(true);
  SetOder();
  showIdleSign();
}

void Placeable::ButtonRotate() {
  // Saved at once, before the move is confirmed, which is why BeginMove remembers the earlier
  // value.
  prefs().setInt(key("quay"), prefs().getInt(key("quay"), kNormal) == kNormal ? kMirrored : kNormal);
  applyMirror();
  // A mirrored footprint can cover other cells, so the overlap has to be tested again.
  checkTrung();
}

void Placeable::applyMirror() {
  eng::Vec3 scale = node()->localScale();
  // Starts from the absolute scale, so calling this twice does not flip the object back.
  float x = std::abs(scale.x);
  node()->setLocalScale({prefs().getInt(key("quay")) == kMirrored ? -x : x, scale.y, scale.z});
}

void Placeable::ButtonDelete() {
  if (tutorialRunning()) return;
  if (!isPlaced()) return removeUnplaced();
  // A placed object is not removed here. The dialog receives the refund figures and the object's
  // name.
  if (DialogPhaHuy::instance) DialogPhaHuy::instance->HienThongTin(demolitionInfo(), node()->name());
}

// A purchase that was never confirmed leaves nothing behind: it was not paid and keeps no key.
void Placeable::removeUnplaced() {
  endMove();
  // ButtonRotate may have written this key already, and a later object of the same name would
  // start out mirrored.
  prefs().deleteKey(key("quay"));
  node()->destroy();
}

// ---- Demolition ----

void Placeable::DestroyOb() {
  if (!traits_.demolishable || !mayDemolish()) return;
  // Removing "x" is enough to make a movable object count as not placed. "lv" stays, as the refund
  // below still reads the level.
  prefs().deleteKey(key("x"));
  if (DialogPhaHuy::instance) DialogPhaHuy::instance->Close();
  refundDemolition();
  // During a move the cells were already released, and releasing them again could free ground that
  // belongs to an object underneath.
  if (checkDiChuyen)
    endMove();
  else
    markFootprint(false);
  node()->destroy();
}

void Placeable::refundDemolition() {
  CatalogueRow price = row();
  Manager::instance->TangUsd(price.giamuausd - kDemolitionLoss);
  // With 3 workers in the row and level 2, this gives 3 + 2 - 1 = 4.
  Manager::instance->tangCongNhan(price.congnhan + level() - 1);
}

// Repeats the sums of refundDemolition, so the two must change together or the dialog would
// promise something other than what is paid.
DialogPhaHuy::ThongTin Placeable::demolitionInfo() const {
  CatalogueRow price = row();
  return {DialogPhaHuy::Loai::congtrinh, price.iconshop, price.giamuausd - kDemolitionLoss,
          price.congnhan + level() - 1};
}

// ---- Construction ----

void Placeable::xayDung() {
  // Overrides the time set by the caller, so timeXayDung must be set before this method is called.
  if (tutorialRunning() && traits_.tutorialShortBuild) timeXayDung = kTutorialBuildSeconds;
  setChildActive(child::kPicture, false);
  setChildActive(child::kScaffold, true);
  if (btnSetting::instance) btnSetting::instance->xaynha();
  // Two countdowns at once would take off two seconds for each one that passes.
  stopRoutine(build_);
  build_ = startRoutine(construction());
}

eng::Routine Placeable::construction() {
  // Waits at least one second even if the time is already 0. After xaynhanh the next tick brings
  // it to -1 and the loop ends, which is why the time is tested with "not above zero".
  do {
    co_await eng::wait(1.0f);
    --timeXayDung;
    refreshTimer();
  } while (timeXayDung > 0);
  // The bubble is shared between objects, so it is closed only if it shows this one.
  if (DialogTimeXay::instance && DialogTimeXay::instance->serves(node()->name()))
    DialogTimeXay::instance->Close();
  setChildActive(child::kScaffold, false);
  setChildActive(child::kBuilt, true);
  // checkXayDung stays set here: the finished building waits under its sign until it is tapped.
  setChildActive(child::kDone, true);
  if (eng::Node* done = node()->child(child::kDone)) playClip(done->child(0), "float");
  onBuilt();
}

void Placeable::refreshTimer() {
  DialogTimeXay* bubble = DialogTimeXay::instance;
  if (bubble && bubble->serves(node()->name())) bubble->mmmSetTime(timeXayDung, row().timexay);
}

// Ends the wait by emptying the countdown. The routine finishes the building at its next tick, so
// the normal ending still runs.
void Placeable::xaynhanh() {
  if (!checkXayDung) return;
  timeXayDung = 0;
  eng::Vec3 at = pictureWorld();
  Manager::instance->buff(at.x, at.y, 0);
}

// The object keeps working under the scaffold; only the kind knows what else the upgrade changes.
void Placeable::nangCap() {
  if (!mayUpgrade()) return;
  timeXayDung = row().timexay;
  beforeUpgrade();
  checkXayDung = true;
  prefs().setInt(key("lv"), level() + 1);
  // The step comes from the kind's traits, so this counter may grow at a different rate from the
  // level.
  prefs().setInt(key("lvupgrade"), prefs().getInt(key("lvupgrade")) + traits_.upgradeLevelStep);
  xayDung();
  // riseDoneIcon left the sign raised after the last reveal, so it goes back to its starting
  // place.
  if (eng::Node* done = node()->child(child::kDone)) done->setLocalPosition({0, 0, 0});
  onUpgradeStarted();
  report::upgraded(scene(), idcongtrinh, traits_.missionKind);
  SetOderBuild();
  afterUpgrade();
}

void Placeable::afterUpgrade() {
  setChildActive(traits_.idleSign, false);
}

// Swaps the finished cover for the real picture, with sound and fireworks, then lets the sign rise
// away. onRevealed comes last, when the picture is already visible.
void Placeable::HoanThanhXay() {
  showIdleSign();
  if (btnSetting::instance) btnSetting::instance->nhamoi();
  if (eng::Node* done = node()->child(child::kDone))
    effects::burst(scene(), phaoHoa, done->position() + eng::Vec3{0, 1, 0}, kFireworksSeconds);
  setChildActive(child::kBuilt, false);
  setChildActive(child::kPicture, true);
  riseDoneIcon();
  onRevealed();
}

void Placeable::riseDoneIcon() {
  eng::Node* done = node()->child(child::kDone);
  if (!done) return;
  eng::TweenOptions options;
  options.onComplete = [this] {
    setChildActive(child::kDone, false);
    setChildActive(child::kBuilt, false);
  };
  // Stops a rise still under way, so two tweens do not move the same sign.
  scene().tweens().stop(rise_);
  rise_ = scene().tweens().moveLocal(done, done->localPosition() + eng::Vec3{0, kRevealRise, 0},
                                     kRevealSeconds, std::move(options));
}

void Placeable::showIdleSign() {
  setChildActive(traits_.idleSign, nothingPlanted());
}

// ---- Draw order ----

void Placeable::SetOder() {
  eng::Node* picture = node()->child(child::kPicture);
  if (!picture) return;
  // The order follows the picture's height on the farm, and child sprites get one more so that
  // they stay in front of it.
  int order = drawOrder(picture->position().y);
  for (eng::SpriteRenderer* sprite : spritesUnder(picture)) {
    sprite->setSortingLayer(eng::SortingLayer::Default);
    sprite->setSortingOrder(sprite->node() == picture ? order : order + 1);
  }
}

void Placeable::SetOderBuild() {
  eng::Node* picture = node()->child(child::kPicture);
  if (!picture) return;
  int order = drawOrder(picture->position().y);
  if (eng::Node* scaffold = node()->child(child::kScaffold))
    scaffold->visit([order](eng::Node& n) {
      // This node keeps the order it was authored with, while the other sprites of the scaffold
      // take the picture's.
      if (n.name() == "4") return;
      if (auto* sprite = n.getComponent<eng::SpriteRenderer>()) sprite->setSortingOrder(order);
    });
  for (eng::SpriteRenderer* sprite : spritesUnder(node()->child(child::kBuilt)))
    sprite->setSortingOrder(order);
}

}  // namespace game
