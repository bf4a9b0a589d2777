/*
 * Runs the tutorial by placing a pointing or dragging hand on the current target and keeping the
 * step in the player's HuongDan item, where zero or less means no tutorial. The rest of the game
 * calls it through the operations registered in awake. Pointing hands go through advance, which
 * clears the old hand and raises the step; the Lai operations and the dragging hand leave the step
 * alone. obj holds the hand and obj2 the highlight, both released by mmmClearTutorial.
 * XongHuongDan ends it after a delay and mmmStop at once.
 */
#include "game/world/Tutorial.h"

#include <cstdio>
#include <optional>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/world/BanTay.h"
#include "game/world/Manager.h"
#include "game/world/QVRTutorialTalk.h"
#include "game/world/TutorialHighlight.h"
#include "game/world/TutorialTarget.h"
#include "game/world/TutorialTexts.h"

namespace game {

namespace {

// A world coordinate as the driver's tapat reads it back.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", double(v));
  return text;
}

void setStep(int value) {
  if (PlayerInfo* player = GameData::mPlayer()) player->mmmItemSet(Items::HuongDan, value);
}

}  // namespace

// Without a player profile the step reads as 0, so the operations that check it do nothing until
// one exists.
int Tutorial::step() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::HuongDan) : 0;
}

void Tutorial::awake() {
  mIns = this;
  registerOperation("batdauhuongdan", &Tutorial::batdauhuongdan);
  registerOperation("SinhBanTayCanvas", [this](const eng::Arg& e) { SinhBanTayCanvas(eng::argString(e)); });
  registerOperation("SinhBanTay", [this](const eng::Arg& path) { SinhBanTay(eng::argString(path)); });
  registerOperation("SinhBanTayLai", [this](const eng::Arg& path) { SinhBanTayLai(eng::argString(path)); });
  registerOperation("SinhBanTayCanvasLai",
                    [this](const eng::Arg& e) { SinhBanTayCanvasLai(eng::argString(e)); });
  registerOperation("SinhBanTaykeo", [this](const eng::Arg& path) { SinhBanTaykeo(eng::argString(path)); });
  registerOperation("mmmClearTutorial", &Tutorial::mmmClearTutorial);
  registerOperation("XongHuongDan", &Tutorial::XongHuongDan);
  registerOperation("AnBanTay", [this](const eng::Arg& seconds) { AnBanTay(eng::argFloat(seconds)); });
}

// Whatever ends the tutorial takes its hand away.
void Tutorial::update(float) {
  if ((obj || obj2) && step() <= 0) mmmClearTutorial();
}

void Tutorial::onDestroy() {
  // If another instance has taken over mIns in its awake, it must stay registered.
  if (mIns == this) mIns = nullptr;
}

void Tutorial::batdauhuongdan() {
  if (step() <= 0) return;
  // This already raises the step, so a tutorial begun at step 1 is at 2 when the camera is locked.
  // The lock and the stopped scrolling last until mmmStop undoes them.
  SinhBanTayCanvas(kShopButton);
  if (Manager::instance) Manager::instance->LockCam();
  setShopScrolling(false);
}

// ---- Hands ----

// Every pointing hand moves the tutorial on by one step.
bool Tutorial::advance() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player || player->mmmItemGetAmount(Items::HuongDan) <= 0) return false;
  mmmClearTutorial();
  player->mmmItemAdd(Items::HuongDan, 1);
  eng::log::info(".. HuongDan= " + std::to_string(step()));
  return true;
}

void Tutorial::SinhBanTayCanvas(const std::string& element) {
  if (advance()) showHand(TutorialTarget::ui(element));
}

void Tutorial::SinhBanTay(const std::string& objectPath) {
  if (!advance()) return;
  // The step has moved on before the lookup, so a path that isn't found leaves the new step
  // without a hand.
  std::optional<TutorialTarget> target = targetAtObject(scene(), objectPath);
  if (target)
    showHand(*target);
  else
    eng::log::warn("tutorial hand: no object " + objectPath);
}

// The hand back where the player turned away from it (a dialog closed before its step was done):
// the step stays, as the player is still to do it.
void Tutorial::SinhBanTayLai(const std::string& objectPath) {
  if (step() <= 0) return;
  mmmClearTutorial();
  if (std::optional<TutorialTarget> target = targetAtObject(scene(), objectPath)) showHand(*target);
}

void Tutorial::SinhBanTayCanvasLai(const std::string& element) {
  if (step() <= 0) return;
  mmmClearTutorial();
  showHand(TutorialTarget::ui(element));
}

// An interface element gets the highlight under its hand.
void Tutorial::showHand(const TutorialTarget& target) {
  if (target.kind == TutorialTarget::Kind::Ui) obj2 = TutorialHighlight::mmmMake(highlights_, target);
  obj = BanTay::mmmMake(hands_, target, BanTay::Kieu::Chi);
}

// The dragging hand follows what it is on, so it stays with an object being dragged.
void Tutorial::SinhBanTaykeo(const std::string& path) {
  if (step() <= 0) return;
  mmmClearTutorial();
  std::optional<TutorialTarget> found = targetAtObject(scene(), path);
  if (!found) return eng::log::warn("tutorial dragging hand: no object " + path);
  // An interface target is kept as found; anything else is rebuilt from its path, because a fixed
  // point would not move with the dragged object.
  TutorialTarget target = found->kind == TutorialTarget::Kind::Ui ? *found : TutorialTarget::object(path);
  obj = BanTay::mmmMake(hands_, target, BanTay::Kieu::Keo);
  if (QVRTutorialTalk::mIns) QVRTutorialTalk::mIns->mmmChangeTextNext();
}

// The pending return from AnBanTay is stopped first, or it could later reveal a hand made after
// this call. Both pointers are nulled because update and the other methods take non-null to mean a
// live hand.
void Tutorial::mmmClearTutorial() {
  stopRoutine(hidden_);
  if (obj) obj->node()->destroy();
  if (obj2) obj2->node()->destroy();
  obj = nullptr;
  obj2 = nullptr;
}

void Tutorial::AnBanTay(float seconds) {
  if (!obj) return;
  obj->node()->setActive(false);
  if (obj2) obj2->node()->setActive(false);
  // A new call restarts the wait instead of adding a second one: hiding for 2 seconds, then again
  // for 2 at 1.5 seconds, brings the hand back at 3.5.
  stopRoutine(hidden_);
  hidden_ = startRoutine(showHandLater(seconds));
}

// The hand comes back with the step's follow-up text, when it has one.
eng::Routine Tutorial::showHandLater(float seconds) {
  co_await eng::wait(seconds);
  if (obj) obj->node()->setActive(true);
  if (obj2) obj2->node()->setActive(true);
  if (QVRTutorialTalk::mIns && !tutorial_texts::nextKeyOf(step()).empty())
    QVRTutorialTalk::mIns->mmmChangeTextNext();
}

// ---- The end ----

void Tutorial::XongHuongDan() {
  mmmClearTutorial();
  setShopScrolling(true);
  if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("tutorial0"));
  startRoutine(finish());
}

eng::Routine Tutorial::finish() {
  co_await eng::wait(kFinishSeconds);
  // The step stays above zero during the wait, so a hand can still be made then; mmmStop clears
  // again for that reason.
  mmmStop();
  scene().send(kDailyDialog, "mmmOpen");
}

// Also called by the talk bubble's skip button, so it must work from any step. Storing 0 makes
// later hand operations return early, and the camera and shop list get back what batdauhuongdan
// took.
void Tutorial::mmmStop() {
  mmmClearTutorial();
  setStep(0);
  setShopScrolling(true);
  if (Manager::instance) Manager::instance->UnlockCam();
}

void Tutorial::setShopScrolling(bool on) {
  // A missing list or one without a scroll view is passed over.
  eng::Node* list = scene().findPath(kShopList);
  if (auto* scroll = list ? list->getComponent<eng::ScrollView>() : nullptr) scroll->setEnabled(on);
}

// ---- The driver's view ----

std::string Tutorial::mmmHandQuery() const {
  if (!obj || !obj->shown()) return "";
  const TutorialTarget& target = obj->target();
  // Tested before the target's kind, so a dragging hand on an interface element reports as a drag.
  // A pointing hand at world point (1.5, -2) gives "world:1.500,-2.000".
  if (obj->kieu() == BanTay::Kieu::Keo) return "drag:" + target.path;
  if (target.kind == TutorialTarget::Kind::Ui) return "ui:" + target.path;
  eng::Vec3 at = target.point;
  return "world:" + number(at.x) + "," + number(at.y);
}

}  // namespace game
