/*
 * Opens and closes a dialog in two separate halves, the visible parts and the side effects, which
 * showDialog and hideDialog run in that order. A subclass can call either half alone. The look
 * given to the constructor decides what both do.
 */
#include "game/ui/Dialog.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

constexpr eng::Vec3 kShown{1, 1, 1};
constexpr eng::Vec3 kHidden{0, 0, 0};

}  // namespace

DialogBase::DialogBase(DialogLook look) : look_(look) {}

void DialogBase::awake() {
  claim(true);
  ready();
}

void DialogBase::onDestroy() {
  leaving();
  claim(false);
}

eng::Node* DialogBase::scaled() const {
  return look_.part == DialogLook::kSelf ? node() : node()->child(look_.part);
}

bool DialogBase::isShown() const {
  if (look_.show == DialogLook::Show::Scale) {
    // Testing x alone is enough, because setPartsShown scales all three axes together.
    eng::Node* at = scaled();
    return at && at->localScale().x != 0;
  }
  // The cap turns kAllParts into the real child count. With 2 parts and 5 children, child 1
  // decides and children 2 to 4 are ignored.
  size_t count = std::min(look_.parts, node()->childCount());
  return count > 0 && node()->child(count - 1)->activeSelf();
}

void DialogBase::setPartsShown(bool shown) {
  if (look_.show == DialogLook::Show::Scale) {
    if (eng::Node* at = scaled()) at->setLocalScale(shown ? kShown : kHidden);
    return;
  }
  size_t count = std::min(look_.parts, node()->childCount());
  for (size_t i = 0; i < count; ++i) node()->child(i)->setActive(shown);
}

void DialogBase::openingSteps(bool opening) {
  if (look_.clicks) dialog::clickSound();
  Manager* manager = Manager::instance;
  // Without a manager the click has still sounded, but camera and buttons stay untouched.
  if (!manager) return;
  if (look_.locksCamera) opening ? manager->LockCam() : manager->UnlockCam();
  if (look_.hidesButtons) opening ? manager->tatButton() : manager->batButton();
}

void DialogBase::showDialog() {
  setPartsShown(true);
  openingSteps(true);
}

void DialogBase::hideDialog() {
  setPartsShown(false);
  openingSteps(false);
}

}  // namespace game
