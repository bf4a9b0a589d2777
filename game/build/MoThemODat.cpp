#include "game/build/MoThemODat.h"

#include <vector>

#include "engine/input/collider.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/build/DialogMoROng.h"
#include "game/build/Fence.h"
#include "game/build/LandKeys.h"
#include "game/build/LandParcelLook.h"
#include "game/core/ElapsedTime.h"
#include "game/core/FarmReports.h"
#include "game/meta/FootprintLines.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/ui/Effects.h"
#include "game/world/DialogMove.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"
#include "game/world/Placeable.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

namespace child = land_child;

constexpr float kEffectSeconds = 2.5f;
constexpr int kDustRows = 3;  // dust rises over a 3 x 3 spread of the land
// Where sparkles fly when a parcel opens, in fractions of its footprint.
constexpr eng::Vec2 kSparklePlaces[] = {
    {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

std::vector<MoThemODat*>& registry() {
  static std::vector<MoThemODat*> parcels;
  return parcels;
}

}  // namespace

const std::vector<MoThemODat*>& MoThemODat::all() {
  return registry();
}

std::string MoThemODat::key(std::string_view keyword) const {
  return std::string(keyword) + node()->name();
}

void MoThemODat::awake() {
  registry().push_back(this);
  registerOperation("MoXayDung", &MoThemODat::MoXayDung);
  registerOperation("xaynhanh", &MoThemODat::xaynhanh);
  registerOperation("nangcap", &MoThemODat::nangcap);
  registerOperation("hoanthanh", &MoThemODat::hoanthanh);
  registerOperation("checkUnLock", &MoThemODat::checkUnLock);
  showStartLook();
}

void MoThemODat::onDestroy() {
  std::erase(registry(), this);
}

// The look of the state the scene gives the parcel.
void MoThemODat::showStartLook() {
  setChildActive(child::kClosed, unLock != kOpen);
  setChildActive(child::kOpening, false);
  setChildActive(child::kOpen, unLock == kOpen);
  setChildActive(child::kBuyable, unLock == kBuyable);
}

void MoThemODat::setChildActive(size_t index, bool active) {
  if (eng::Node* c = node()->child(index)) c->setActive(active);
}

void MoThemODat::setCollidersEnabled(bool enabled) {
  for (const auto& component : node()->components())
    if (auto* collider = dynamic_cast<eng::Collider*>(component.get())) collider->setEnabled(enabled);
}

// ---- Creation and restore ----

void MoThemODat::start() {
  Manager* grid = Manager::instance;
  if (!grid) return setEnabled(false);
  timeGoc = kOpeningSeconds;
  time = kOpeningSeconds;
  eng::Vec2 corner = grid->posStart(node()->position());
  node()->setPosition({corner.x, corner.y, 0});
  if (unLock == kOpen)
    setCollidersEnabled(false);
  else
    footprint().mark(*node(), *grid, true);
  if (showGrid) node()->addComponent<test>(sizeX, sizeZ, cellSize, W_H_RATE);
  checkUnLock();
  restore();
  if (engine().prefs().getInt(land_keys::kFence) == 1) nangcap();
}

// Only an opened parcel and a running countdown are saved; closed and buyable come from the neighbours.
void MoThemODat::restore() {
  eng::Prefs& prefs = engine().prefs();
  if (prefs.hasKey(key("damoodat"))) return hoanthanh();
  if (!prefs.hasKey(key("time"))) return;
  int elapsed = ElapsedTime::elapsedSecondsSince(prefs, key("timethoat"), engine().clock());
  int left = prefs.getInt(key("time"));
  if (elapsed < left) {
    time = left - elapsed;
    return MoXayDung();
  }
  unLock = kFinished;
  hoanthanh();
  prefs.setInt(key("damoodat"), 1);
}

// ---- Neighbours ----

void MoThemODat::checkUnLock() {
  for (const tiepGiap& neighbour : tg) {
    eng::Node* open = neighbour.ob ? neighbour.ob->child(child::kOpen) : nullptr;
    eng::Node* piece = size_t(neighbour.vitri) < Hangrao.size() ? Hangrao[size_t(neighbour.vitri)] : nullptr;
    if (open && open->activeSelf()) {
      if (piece) piece->setActive(false);
      if (unLock == kClosed) {
        unLock = kBuyable;
        setChildActive(child::kBuyable, true);
      }
    } else if (piece) {
      piece->setActive(true);
    }
  }
}

// ---- Tapping ----

void MoThemODat::onPointerDown(const eng::PointerEvent& e) {
  posOld = e.world;
  downTime = e.time;
  downScreen_ = e.screen;
}

void MoThemODat::onPointerUp(const eng::PointerEvent& e) {
  posNew = e.world;
  if (e.overUI || DialogMove::isOpen || !isTap(e)) return;
  if (shop_tutorial::running()) return tapInTutorial();
  tapInPlay();
}

// A release that moved 0.2 or more, or came 0.2 s or more after the press, was no tap. A drag
// pans the view along, so the world points under the finger hardly differ: the move is measured
// on the screen, in world units.
bool MoThemODat::isTap(const eng::PointerEvent& up) const {
  const eng::Camera* camera = engine().mainCamera();
  float perUnit = camera ? camera->pixelsPerUnit(engine().platform().windowSize()) : 1;
  float moved = (up.screen - downScreen_).length() / perUnit;
  return moved < Placeable::kTapDistance && up.time - downTime < Placeable::kTapSeconds;
}

void MoThemODat::tapInPlay() {
  eng::Vec3 at = centre();
  switch (unLock) {
    case kClosed:
      if (Manager::instance)
        Manager::instance->ThongBao(QVRLanguage::mmmTranslation("unadjexpan"), at.x, at.y);
      break;
    case kBuyable:
      if (DialogMoROng::instance) DialogMoROng::instance->Open(node()->name());
      break;
    case kOpening:
      showTimer();
      break;
    case kFinished:
      hoanthanh();
      break;
    default:
      break;
  }
}

// The tutorial lets the player touch land only when it points at it: at its step, and after the
// purchase dialog was closed unbought, when the hand came back to the land (the step stays).
void MoThemODat::tapInTutorial() {
  int step = shop_tutorial::step();
  bool again = step == kTutorialBoughtStep && unLock == kBuyable && DialogMoROng::instance &&
               !DialogMoROng::instance->isShown();
  if (step != kTutorialTapStep && !again) return;
  if (unLock == kFinished) return hoanthanh();
  if (unLock == kOpening) return showTimer();
  if (unLock != kBuyable || !DialogMoROng::instance) return;
  DialogMoROng::instance->Open(node()->name());
  if (again) return shop_tutorial::handBackOn(kBuyButtonPath);
  shop_tutorial::handOn(kBuyButtonPath);
}

// The camera comes to the parcel first, so the bubble never opens under the HUD.
void MoThemODat::showTimer() {
  DialogTimeXay* bubble = DialogTimeXay::instance;
  if (!bubble) return;
  eng::Vec3 at = centre();
  if (Manager::instance) Manager::instance->MoveCam(at.x, at.y);
  bubble->show(node()->name(), at.x, at.y);
  bubble->mmmSetTime(time, timeGoc);
}

void MoThemODat::refreshTimer() {
  DialogTimeXay* bubble = DialogTimeXay::instance;
  if (bubble && bubble->serves(node()->name())) bubble->mmmSetTime(time, timeGoc);
}

eng::Vec3 MoThemODat::landPoint(float u, float v) const {
  eng::Vec2 local = footprint().localPoint(u * float(sizeX), v * float(sizeZ));
  return node()->localToWorld({local.x, local.y, 0});
}

eng::Vec3 MoThemODat::centre() const {
  eng::Node* anchor = node()->child(child::kOpening);
  return anchor ? anchor->position() : node()->position();
}

// ---- Opening ----

void MoThemODat::MoXayDung() {
  report::landOpened(scene());
  setChildActive(child::kClosed, false);
  setChildActive(child::kOpening, true);
  setChildActive(child::kBuyable, false);
  unLock = kOpening;
  stopRoutine(countdown_);
  countdown_ = startRoutine(countdown());
  if (shop_tutorial::step() == kTutorialBoughtStep) startRoutine(tutorialAfterPurchase());
  if (btnSetting::instance) btnSetting::instance->morongdat();
}

// The seconds left and the stamp are written at the start and at every tick, so a game killed
// mid-way resumes from the last one. The first tick comes a second after the start: the countdown
// takes its whole time.
eng::Routine MoThemODat::countdown() {
  eng::Prefs& prefs = engine().prefs();
  saveCountdown();
  while (time > 0) {
    co_await eng::wait(1.0f);
    --time;
    saveCountdown();
    refreshTimer();
  }
  unLock = kFinished;
  hoanthanh();
  prefs.setInt(key("damoodat"), 1);
}

void MoThemODat::saveCountdown() {
  engine().prefs().setInt(key("time"), time);
  ElapsedTime::saveTimerStamp(engine().prefs(), key("timethoat"), engine().clock());
}

eng::Routine MoThemODat::tutorialAfterPurchase() {
  co_await eng::wait(kTutorialCameraDelay);
  shop_tutorial::cameraTo(kTutorialPlot);
  shop_tutorial::handAt(std::string(kTutorialPlot) + "/1");
}

void MoThemODat::xaynhanh() {
  if (unLock != kOpening) return;
  time = 0;
  eng::Vec3 at = centre();
  if (Manager::instance) Manager::instance->buff(at.x, at.y, 0);
}

void MoThemODat::hoanthanh() {
  bool openedNow = unLock == kFinished;  // not an open parcel coming back at start
  setChildActive(child::kClosed, false);
  setChildActive(child::kOpening, false);
  setChildActive(child::kBuyable, false);
  setChildActive(child::kOpen, true);
  unLock = kOpen;
  setCollidersEnabled(false);
  if (Manager::instance) footprint().mark(*node(), *Manager::instance, false);
  for (MoThemODat* parcel : all()) parcel->checkUnLock();
  if (DialogTimeXay::instance && DialogTimeXay::instance->serves(node()->name()))
    DialogTimeXay::instance->Close();
  if (openedNow) celebrate();
}

// Dust over the cleared land, sparkles and leaves flying, the land sound and a notice.
void MoThemODat::celebrate() {
  for (int a = 0; a < kDustRows; ++a)
    for (int b = 0; b < kDustRows; ++b)
      effects::burst(scene(), "dust", landPoint((float(a) + 0.5f) / kDustRows, (float(b) + 0.5f) / kDustRows),
                     kEffectSeconds);
  for (eng::Vec2 place : kSparklePlaces)
    effects::burst(scene(), "sparkles", landPoint(place.x, place.y), kEffectSeconds);
  eng::Vec3 at = centre();
  effects::burst(scene(), "leaves", at, kEffectSeconds);
  if (btnSetting::instance) btnSetting::instance->morongdat();
  if (Manager::instance) Manager::instance->ThongBao(QVRLanguage::mmmTranslation("landopened"), at.x, at.y);
}

// ---- Fence ----

void MoThemODat::nangcap() {
  eng::Node* open = node()->child(child::kOpen);
  if (!open) return;
  for (int side = 0; side < LandData::kSides; ++side) {
    eng::Node* pieces = open->child(size_t(side));
    const std::string& sprite = fence::frontSide(side) ? hangRaoNangCap1 : haangRaoNangCap2;
    for (int segment = 0; pieces && segment < LandData::kSegments; ++segment)
      if (eng::Node* piece = pieces->child(size_t(segment)))
        if (auto* picture = piece->getComponent<eng::SpriteRenderer>()) picture->setSprite(sprite);
  }
}

}  // namespace game
