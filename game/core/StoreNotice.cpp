/*
 * Builds two hidden banners on one canvas and switches them from update. The save warning follows
 * the state of the preferences store each frame, while the repair notice is triggered by a flag in
 * GameData and hides itself after a countdown. Both texts are set again when the language changes.
 */
#include "game/core/StoreNotice.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/core/GameData.h"
#include "game/core/ProcessWide.h"
#include "game/meta/QVRLanguage.h"

namespace game {

namespace {

constexpr int kSortingOrder = 150;  // above dialogs and notices
constexpr int kFarmScene = 1;
constexpr float kRepairedSeconds = 6.f;
constexpr const char* kCannotSaveKey = "cannotsave";
constexpr const char* kRepairedKey = "profilerepaired";

// Returns the text, not the panel; the caller reaches the panel as the text's parent, which is the
// node to show or hide.
eng::Text* makeBanner(eng::Node* parent, const char* name, const eng::RectSpec& rect, eng::Color color) {
  eng::Image* panel = eng::makePanel(parent, name, rect, color);
  eng::Text* text = eng::makeText(panel->node(), "Text", eng::RectSpec::fill(24, 8, 24, 8), "", 26);
  text->setBold(true);
  text->setWrap(true);
  text->setBestFit(true, 14);
  text->setOutline(eng::Color::rgb(60, 30, 20), 2);
  panel->node()->setActive(false);
  return text;
}

}  // namespace

void StoreNotice::create(eng::Scene& scene) {
  eng::Canvas* canvas = eng::makeCanvas(scene, kNodeName, kSortingOrder);
  canvas->node()->addComponent<StoreNotice>();
}

void StoreNotice::awake() {
  if (!claimProcessWide(mIns, *this)) return;
  saveText_ = makeBanner(node(), "SaveWarning", eng::RectSpec::at(eng::anchor::kTop, {760, 64}, {0, 96}),
                         eng::Color::rgb(214, 72, 52));
  repairedText_ = makeBanner(node(), "ProfileRepaired", eng::RectSpec::centered({720, 120}, {0, -140}),
                             eng::Color::rgb(70, 150, 90));
  saveWarning_ = saveText_->node()->parent();
  repaired_ = repairedText_->node()->parent();
  // Added only after both texts exist, because showTexts uses them without a check.
  QVRLanguage::mmmEventAdd(this, [this] { showTexts(); });
  showTexts();
}

void StoreNotice::showTexts() {
  saveText_->setText(QVRLanguage::mmmTranslation(kCannotSaveKey));
  repairedText_->setText(QVRLanguage::mmmTranslation(kRepairedKey));
}

// Told on the farm, where the language is loaded and the player looks.
void StoreNotice::update(float) {
  bool cannotSave = !engine().prefs().canSave();
  // Switches the node only when the state changes, not every frame.
  if (saveWarning_->activeSelf() != cannotSave) saveWarning_->setActive(cannotSave);
  GameData* data = GameData::mIns;
  if (data && data->mProfileRepaired && scene().currentIndex() == kFarmScene) {
    // Clearing the flag makes the notice appear once. Until the farm scene is current the flag
    // stays set and waits.
    data->mProfileRepaired = false;
    repairedLeft_ = kRepairedSeconds;
    showTexts();
    repaired_->setActive(true);
  }
  // The first test stops the countdown at zero, so the panel is hidden once per notice; unscaled
  // time lets it run out while the game is paused.
  if (repairedLeft_ > 0 && (repairedLeft_ -= time().unscaledDeltaTime) <= 0) repaired_->setActive(false);
}

void StoreNotice::onDestroy() {
  if (!releaseProcessWide(mIns, *this)) return;
  // The listener captures this, so it must go before the object does. A duplicate never added one
  // and has already returned.
  QVRLanguage::mmmEventSub(this);
}

}  // namespace game
