/*
 * Builds the level-up dialog hidden, fills its unlock row and shows it with a given level.
 * mmmBuild creates the backdrop, star, panel and button in that order, and Show later picks the
 * star and the panel by their child positions, so the order must hold. setUnlocks swaps the
 * variable entries under the content node and passes the new count to fitRow, which resizes the
 * panel and the grid together. The button does not hide the dialog itself but asks the Manager to
 * close it.
 */
#include "game/world/DialogLenLV.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/btnSetting.h"
#include "game/world/Clips.h"
#include "game/world/LevelUnlocks.h"
#include "game/world/Manager.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

// The coin and dollar entries that buildPanel puts at indices 0 and 1. setUnlocks and unlockCount
// start counting after them, so another fixed entry needs a higher value here.
constexpr size_t kFixedEntries = 2;
constexpr eng::Vec2 kSlot{112, 150};
constexpr eng::Vec2 kSlotGap{12, 10};
constexpr eng::Vec2 kPanel{720, 290};
constexpr eng::Vec2 kPanelAt{0, 44};
constexpr float kMaxPanelWidth = 1200;  // the reference screen is 1280 wide
constexpr float kContentSide = 30;      // the list's margin on the left and the right
constexpr float kNameHeight = 44;
constexpr eng::Color kBonusText = eng::Color::rgb(150, 255, 120);
constexpr eng::Color kNewText = eng::Color::rgb(255, 214, 90);

// The rectangle belongs to an outer node, while the text and its translation key sit on a child
// named "Text". The pointer returned is that inner text, ready for restyling.
eng::Text* translatedText(eng::Node* parent, std::string name, const eng::RectSpec& rect,
                          const std::string& key, float size) {
  eng::Node* node = eng::makeNode(parent, std::move(name), rect);
  eng::Text* text =
      makeOutlinedText(node, "Text", QVRLanguage::mmmTranslation(key), size, eng::Color::white());
  text->node()->addComponent<QVRUILanguage>(key);
  return text;
}

}  // namespace

DialogLenLV* DialogLenLV::mmmBuild(eng::Scene& scene) {
  eng::Canvas* canvas = eng::makeCanvas(scene, names::kDialogLenLV, kSortingOrder);
  eng::Node* root = canvas->node();
  auto* dialog = root->addComponent<DialogLenLV>();
  eng::Image* bg =
      eng::makeImage(root, "Bg", eng::RectSpec::fill(), "", eng::Color{0.04f, 0.07f, 0.12f, 0.62f});
  eng::makeImage(bg->node(), "Glow", eng::RectSpec::centered({460, 460}, {0, -170}), "shape:glow",
                 eng::Color{1, 0.9f, 0.5f, 0.85f})
      ->setRaycastTarget(false);
  buildStar(root, *dialog);
  buildPanel(root, *dialog);
  eng::makeButton(root, "btnOk", eng::RectSpec::centered({260, 84}, {0, 226}),
                  QVRLanguage::mmmTranslation("ok"), [] {
                    // Both singletons are looked up at the moment of the click, so a press with
                    // either one absent just skips its part.
                    if (btnSetting::instance) btnSetting::instance->click();
                    if (Manager::instance) Manager::instance->dongDialogLenLv();
                  });
  root->find("btnOk/Text")->addComponent<QVRUILanguage>("ok");
  dialog->setPartsShown(false);
  return dialog;
}

void DialogLenLV::buildStar(eng::Node* root, DialogLenLV& dialog) {
  eng::Image* star =
      eng::makeImage(root, "imgLevel", eng::RectSpec::centered({190, 180}, {0, -178}), "emoji:⭐");
  star->setPreserveAspect(true);
  dialog.txtLevel = makeOutlinedText(star->node(), "txtLevel", "", 70, eng::Color::white());
  dialog.txtLevel->setOutline(eng::Color::rgb(170, 90, 10), 5);
}

void DialogLenLV::buildPanel(eng::Node* root, DialogLenLV& dialog) {
  eng::Image* panel = eng::makePanel(root, "Panel", eng::RectSpec::centered(kPanel, kPanelAt));
  dialog.panelRect_ = panel->node()->getComponent<eng::UiRect>();
  eng::Image* ribbon =
      eng::makeImage(panel->node(), "Title", eng::RectSpec::at(eng::anchor::kTop, {440, 78}, {0, -34}),
                     "shape:button_orange");
  translatedText(ribbon->node(), "txtTitle", eng::RectSpec::fill(16, 6, 16, 10), "levelup", 44);
  eng::Text* subtitle = translatedText(
      panel->node(), "txtNew", eng::RectSpec::at(eng::anchor::kTop, {600, 40}, {0, 58}), "newunlocks", 28);
  subtitle->setColor(eng::Color::rgb(120, 72, 30));
  subtitle->setOutline(eng::Color::clear(), 0);
  dialog.content =
      eng::makeNode(panel->node(), "content", eng::RectSpec::fill(kContentSide, 100, kContentSide, 24));
  dialog.grid_ = dialog.content->addComponent<eng::GridLayout>(kSlot, kSlotGap);
  dialog.grid_->setChildAlignment(eng::Align::Center, eng::Align::Start);
  obLevel(dialog.content, "emoji:🪙", "+5", true, "Coin");
  obLevel(dialog.content, "emoji:💵", "+200", true, "Usd");
}

// The picture with its amount (or "New") on its lower edge, and the item's name under the slot.
eng::Node* DialogLenLV::obLevel(eng::Node* parent, const std::string& icon, const std::string& label,
                                bool bonus, const std::string& nameKey) {
  eng::Node* entry = eng::makeNode(parent, "obLevel", eng::RectSpec::centered(kSlot));
  // The bottom 44 units stay free for the name, which leaves a picture slot of 112 by 106 in an
  // entry of 112 by 150.
  eng::Image* slot = eng::makeImage(entry, "Slot", eng::RectSpec::fill(0, 0, 0, kNameHeight), "shape:slot");
  slot->setRaycastTarget(false);
  eng::Image* picture = eng::makeImage(slot->node(), "Icon", eng::RectSpec::fill(16, 8, 16, 30), icon);
  picture->setPreserveAspect(true);
  picture->setRaycastTarget(false);
  eng::Text* text = makeOutlinedText(slot->node(), "Text", label, 26, bonus ? kBonusText : kNewText);
  text->node()->getComponent<eng::UiRect>()->set(eng::RectSpec::band(1, 32, 2));
  eng::Node* nameNode = eng::makeNode(entry, "Name", eng::RectSpec::band(1, kNameHeight, 0));
  eng::Text* name =
      makeOutlinedText(nameNode, "Text", nameKey.empty() ? "" : QVRLanguage::mmmTranslation(nameKey), 17,
                       eng::Color::rgb(120, 72, 30));
  name->setOutline(eng::Color::clear(), 0);
  name->setWrap(true);
  name->setBestFit(true, 12);
  if (!nameKey.empty()) name->node()->addComponent<QVRUILanguage>(nameKey);
  return entry;
}

DialogLenLV::DialogLenLV() : Dialog({.parts = DialogLook::kAllParts, .clicks = false}) {}

void DialogLenLV::Show(int level) {
  txtLevel->setText(std::to_string(level));
  setPartsShown(true);
  // The star and the panel pop; the backdrop (child 0) and the button (child 3) simply appear.
  playClip(node()->child(1), "pop");
  playClip(node()->child(2), "pop");
}

void DialogLenLV::Hide() {
  setPartsShown(false);
}

// A destroyed entry can remain among the children for a while, marked as pending, so each old one
// is deactivated first to disappear at once. For the same reason fitRow gets its count from the
// list and not from childCount. An empty list leaves the two fixed entries alone in the row.
void DialogLenLV::setUnlocks(const std::vector<ItemLv>& unlocks) {
  for (size_t k = kFixedEntries; k < content->childCount(); ++k) {
    content->child(k)->setActive(false);
    content->child(k)->destroy();
  }
  for (const ItemLv& item : unlocks)
    obLevel(content, item.icon,
            item.soluong != 0 ? "+" + std::to_string(item.soluong) : QVRLanguage::mmmTranslation("New"),
            false, item.name);
  fitRow(kFixedEntries + unlocks.size());
}

// Counts the fixed entries too. A row of n takes 124n - 12 units: 5 entries need 608 and fit the
// normal 720 panel, whose inner room is 660. With 6 the row is 732 and the panel grows to 792.
// With 10 the row would be 1228, but the panel stops at 1200 with 1140 inside, so the scale
// becomes 1152 / 1240, about 0.93, and the cells shrink to about 104 by 139.
void DialogLenLV::fitRow(size_t entries) {
  const float row = float(entries) * (kSlot.x + kSlotGap.x) - kSlotGap.x;
  const float width = std::clamp(row + 2 * kContentSide, kPanel.x, kMaxPanelWidth);
  const float room = width - 2 * kContentSide;
  const float scale = row > room ? (room + kSlotGap.x) / (float(entries) * (kSlot.x + kSlotGap.x)) : 1.f;
  // As many columns as entries keeps everything on one row, which is why the vertical gap needs no
  // scaling.
  grid_->setConstraint(eng::GridLayout::Constraint::FixedColumns, int(entries));
  grid_->setCellSize(kSlot * scale);
  grid_->setSpacing({kSlotGap.x * scale, kSlotGap.y});
  panelRect_->set(eng::RectSpec::centered({width, kPanel.y}, kPanelAt));
}

size_t DialogLenLV::unlockCount() const {
  size_t n = 0;
  // Right after setUnlocks replaces three entries by two, the old three may still be children;
  // skipping the pending ones gives 2.
  for (size_t k = kFixedEntries; k < content->childCount(); ++k)
    if (!content->child(k)->destroyPending()) ++n;
  return n;
}

}  // namespace game
