/*
 * Shows a small card with an object's name and level, and with buttons for upgrading and for
 * information where they apply. mmmBuild makes the backdrop and the card once; each Open rewrites
 * the texts, decides which buttons show and then displays the card. Both buttons close the card
 * before opening the next dialog, and neither passes the object along.
 */
#include "game/storage/Detail.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

// The card sits in the upper half, clear of the object the camera has just centred; it is shorter
// without the upgrade button.
constexpr eng::Vec2 kCardSize{480, 300};
constexpr float kCardLift = -185, kShortCardHeight = 190;

void buildCard(eng::Node* card, Detail& detail) {
  detail.txtName = dialog::makeValue(card, "txtName", RectSpec::at(anchor::kTop, {420, 60}, {0, 30}), "", 40);
  eng::Image* badge =
      eng::makeImage(card, "Level", RectSpec::at(anchor::kTop, {220, 56}, {0, 100}), sprites::kButtonBlue);
  badge->setRaycastTarget(false);
  dialog::makeGlyph(badge->node(), "Star", RectSpec::at(anchor::kLeft, {44, 44}, {12, -2}), "⭐");
  detail.txtLevel =
      dialog::makeValue(badge->node(), "txtLevel", RectSpec::fill(58, 6, 16, 8), "", 28, eng::Color::white());
  eng::Button* upgrade = eng::makeButton(
      card, "btnUpgrade", RectSpec::at(anchor::kBottom, {250, 76}, {0, -26}), "upgrade",
      [&detail] { detail.mmmUpgrade(); }, sprites::kButton);
  // Relies on the button having a child named "Text"; the result of find is used without a check.
  upgrade->node()->find("Text")->addComponent<QVRUILanguage>("upgrade");
  // The left inset of 64 clears the icon, which starts at 14 and is 50 wide.
  eng::UiRect::on(*upgrade->node()->find("Text")).set(RectSpec::fill(64, 8, 18, 10));
  detail.btnUpgrade = upgrade;
  detail.iconDetail = dialog::makeGlyph(upgrade->node(), "iconDetail",
                                        RectSpec::at(anchor::kLeft, {50, 50}, {14, -2}), "⬆️")
                          ->node();
  dialog::makeCloseButton(card, [&detail] { detail.Close(); });
  detail.btnInfo = dialog::makeInfoButton(card, [&detail] {
                     detail.Close();
                     if (DialogInfo::instance) DialogInfo::instance->Open();
                   })->node();
}

}  // namespace

Detail* Detail::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* detail = root->addComponent<Detail>();
  // Covers the whole canvas, so a press outside the card closes it. It must be made before the
  // card: Open reaches the card as the root's child 1.
  eng::Button* backdrop =
      eng::makeIconButton(root, "Backdrop", RectSpec::fill(), sprites::kWhite, [detail] { detail->Close(); });
  backdrop->node()->getComponent<eng::Image>()->setColor({0, 0, 0, 0.25f});
  eng::Node* card = eng::makePanel(root, "Card", RectSpec::centered(kCardSize, {0, kCardLift}))->node();
  buildCard(card, *detail);
  detail->setPartsShown(false);
  return detail;
}

// The two parts correspond to the root's two children, backdrop and card.
Detail::Detail() : Dialog({.parts = 2, .clicks = false, .hidesButtons = true}) {}

// The info button shows when the object that opens the popup selected itself in the info dialog
// and its kind has a table.
void Detail::Open(const std::string& name, bool checkUpgrade, int level, const std::string& objectName) {
  DialogInfo* info = DialogInfo::instance;
  // The test for an empty name comes first, so a caller that gives no object name never matches an
  // info dialog whose own name is empty.
  btnInfo->setActive(!objectName.empty() && info && info->tenOB == objectName &&
                     DialogInfo::hasPanel(int(info->loai)));
  txtName->setText(name);
  txtLevel->setText(QVRLanguage::mmmTranslation("level") + " " + std::to_string(level));
  btnUpgrade->node()->setActive(checkUpgrade);
  iconDetail->setActive(checkUpgrade);
  // The card is 480 x 300 with the upgrade button and 480 x 190 without it. The size is set on
  // each Open, because the same card serves both cases.
  if (eng::Node* card = node()->child(1))
    eng::UiRect::on(*card).setSize({kCardSize.x, checkUpgrade ? kCardSize.y : kShortCardHeight});
  showDialog();
}

void Detail::Close() {
  hideDialog();
}

void Detail::mmmUpgrade() {
  dialog::clickSound();
  Close();
  // Sent by node name, so this popup needs no pointer to the upgrade dialog.
  scene().send(names::kDialogUpgrade, "Open");
}

}  // namespace game
