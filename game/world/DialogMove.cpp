/*
 * Builds and drives the bar of four buttons (rotate, delete, no, yes) that takes the place of the
 * main interface while it is open. Open scales the GUI node to zero, strips the buttons' old
 * listeners and shows the bar; Close reverses the scaling and hides the bar. Whoever opens the bar
 * must bind its actions after Open, because listeners added earlier are removed there.
 */
#include "game/world/DialogMove.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/ui/DialogParts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Vec2 kButtonSize{128, 128};
constexpr float kButtonStep = 150;
constexpr float kBottomGap = 30;

constexpr eng::Vec3 kShown{1, 1, 1};
constexpr eng::Vec3 kHidden{0, 0, 0};

eng::Button* toolButton(eng::Node* bar, const char* name, int slot, const char* sprite, const char* glyph,
                        const char* key) {
  // Centres four slots on the bar: slots 0 to 3 land at -225, -75, 75 and 225. With buttons 128
  // wide, a step of 150 leaves 22 units between neighbours.
  float x = (float(slot) - 1.5f) * kButtonStep;
  eng::Button* button = dialog::makeGlyphButton(
      bar, name, RectSpec::at(anchor::kBottom, kButtonSize, {x, -kBottomGap}), sprite, glyph, key, {});
  return button;
}

// Yes and no carry a drawn white tick and cross, which read on their green and red at any size.
eng::Button* markButton(eng::Node* bar, const char* name, int slot, const char* sprite, const char* mark,
                        const char* key) {
  eng::Button* button = toolButton(bar, name, slot, sprite, "", key);
  // The button is made with an empty glyph, and its "Icon" child then receives the drawn mark. The
  // child must exist under that name, since the result of find is used unchecked.
  auto* icon = button->node()->find("Icon")->getComponent<eng::Image>();
  icon->setSprite(mark);
  icon->setColor(eng::Color::white());
  return button;
}

eng::Button* glyphButton(eng::Node* bar, const char* name, int slot, const char* sprite, const char* glyph,
                         const char* key) {
  eng::Button* button = toolButton(bar, name, slot, sprite, glyph, key);
  // A light disc behind the glyph keeps it readable on every colour.
  eng::Image* disc = eng::makeImage(button->node(), "Disc", RectSpec::at(anchor::kTop, {78, 78}, {0, 9}),
                                    "shape:circle", {1, 1, 1, 0.85f});
  disc->setRaycastTarget(false);
  disc->node()->setSiblingIndex(0);
  return button;
}

}  // namespace

DialogMove* DialogMove::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  eng::Image* shelf = eng::makeImage(root, "Shelf", RectSpec::at(anchor::kBottom, {640, 168}, {0, -12}),
                                     sprites::kPanelDark, {1, 1, 1, 0.92f});
  shelf->setRaycastTarget(true);
  auto* move = root->addComponent<DialogMove>();
  move->btnRotate = glyphButton(root, "btnRotate", 0, sprites::kButtonBlue, "🔄", "rotate");
  move->btnDelete = glyphButton(root, "btnDelete", 1, sprites::kButtonOrange, "🗑️", "delete");
  move->btnNo = markButton(root, "btnNo", 2, sprites::kButtonRed, "shape:cross", "no");
  move->btnYes = markButton(root, "btnYes", 3, sprites::kButton, "shape:tick", "yes");
  move->setPartsShown(false);
  return move;
}

// The bar scales itself away: its buttons keep their bindings while hidden.
DialogMove::DialogMove()
    : Dialog({.show = DialogLook::Show::Scale, .part = DialogLook::kSelf, .clicks = false}) {}

void DialogMove::ready() {
  isOpen = false;
}

void DialogMove::leaving() {
  // A bar that is no longer the current instance leaves the flag alone.
  if (instance == this) isOpen = false;
}

void DialogMove::Open() {
  // The GUI node is looked up on the first Open and kept for Close; if none is found, the bar
  // still opens and the next Open searches again.
  if (!GUI) GUI = scene().find(kGuiName);
  if (GUI) GUI->setLocalScale(kHidden);
  for (eng::Button* button : {btnYes, btnNo, btnRotate, btnDelete})
    if (button) button->removeAllListeners();
  setPartsShown(true);
  isOpen = true;
}

void DialogMove::Close() {
  isOpen = false;
  if (GUI) GUI->setLocalScale(kShown);
  setPartsShown(false);
  // The no button may have been disabled while the bar was open; enabling it here keeps that from
  // carrying over to the next Open, which does not reset it.
  if (btnNo) btnNo->setInteractable(true);
}

}  // namespace game
