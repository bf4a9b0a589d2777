/*
 * Builds the card of one requested good and fills it on demand. mmmMake creates the widgets once
 * and leaves the card inactive; mmmInit shows it and may be called again to reuse it for another
 * good. The info button works from the goods kind and id that the latest mmmInit stored.
 */
#include "game/orders/UIOrderItem.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/core/ItemAssets.h"
#include "game/core/Items.h"
#include "game/core/Names.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;

}  // namespace

UIOrderItem* UIOrderItem::mmmMake(eng::Node* parent, const std::string& name) {
  eng::Image* card =
      eng::makeImage(parent, name, RectSpec::at(anchor::kTopLeft, {100, 118}), eng::sprites::kSlot);
  card->setRaycastTarget(false);
  auto* entry = card->node()->addComponent<UIOrderItem>();
  entry->mImgIcon = dialog::makeGlyph(card->node(), "Icon", RectSpec::at(anchor::kTop, {66, 66}, {0, 8}), "");
  entry->mTextAmount =
      dialog::makeValue(card->node(), "txtAmount", RectSpec::at(anchor::kBottom, {96, 34}, {0, -6}), "", 26);
  entry->mGO_Ticked =
      dialog::makeGlyph(card->node(), "Ticked", RectSpec::at(anchor::kTopRight, {34, 34}, {4, -4}), "✅")
          ->node();
  // Shares the top right corner with the tick, so the two must not show together; mmmInit switches
  // them in opposition.
  entry->mGO_Info =
      dialog::makeGlyphButton(card->node(), "btnInfo", RectSpec::at(anchor::kTopRight, {40, 40}, {6, -6}),
                              eng::sprites::kButtonBlue, "🔍", "", [entry] { entry->mmmBtnInfo(); })
          ->node();
  card->node()->setActive(false);
  return entry;
}

void UIOrderItem::mmmInit(const std::string& sprite, const std::string& mText, bool isEnough, int loaiX,
                          int mIDX) {
  node()->setActive(true);
  mImgIcon->setSprite(sprite);
  mTextAmount->setText(mText);
  if (mGO_Ticked) mGO_Ticked->setActive(isEnough);
  mGO_Info->setActive(!isEnough);
  loai = loaiX;
  mID = mIDX;
}

// Tells both dialogs to close before the search starts, so that neither covers what Manager is
// asked to find.
void UIOrderItem::mmmBtnInfo() {
  dialog::clickSound();
  scene().send(names::kDialogDonHang, "Close");
  scene().send(names::kDialogNhaMay, "Close");
  Manager::mmmFind(loai, mID);
}

// Changes only the picture and the info button; the amount, the tick and the stored ids stay as
// they were. Call it after mmmInit, which would otherwise set the picture and the button again.
void UIOrderItem::mmmInfoHidden() {
  mImgIcon->setSprite(ItemAssets::standard().mmmItemIcon(Items::Usd));
  mGO_Info->setActive(false);
}

}  // namespace game
