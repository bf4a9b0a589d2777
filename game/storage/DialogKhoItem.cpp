/*
 * Makes a stock card in two steps and sends its press back to the warehouse. mmmMake lays out the
 * widgets and wires the button, mmmInit says which good the card stands for, and mmmBtn passes
 * that identity to DialogKho, which answers by repainting the cards through mmmBgChange.
 */
#include "game/storage/DialogKhoItem.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_builder.h"
#include "game/storage/DialogKho.h"
#include "game/ui/DialogParts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;

}  // namespace

DialogKhoItem* DialogKhoItem::mmmMake(eng::Node* parent, const std::string& name) {
  eng::Button* card =
      eng::makeIconButton(parent, name, RectSpec::at(anchor::kTopLeft, kCardSize), DialogKho::kUnselect);
  auto* item = card->node()->addComponent<DialogKhoItem>();
  // The background is the button's own image, so marking a selection repaints the card itself.
  item->mImgBg = card->node()->getComponent<eng::Image>();
  item->mImgIcon = dialog::makeGlyph(card->node(), "Icon", RectSpec::fill(20, 14, 20, 50), "");
  eng::Image* badge = eng::makeImage(
      card->node(), "Amount", RectSpec::at(anchor::kTopRight, {64, 36}, {4, -4}), eng::sprites::kButtonBlue);
  // The badge overlaps the card, and a press on it should count for the card.
  badge->setRaycastTarget(false);
  item->mTextAmount =
      dialog::makeValue(badge->node(), "Text", RectSpec::fill(6, 3, 6, 5), "", 24, eng::Color::white());
  item->mTextAmount->setOutline(dialog::kOutline, 2);
  item->mTextName = dialog::makeValue(card->node(), "Name", RectSpec::band(1, 40, -10), "", 22);
  // The identity is read at the press, so the listener can be added before mmmInit fills it in.
  card->addListener([item] { item->mmmBtn(); });
  return item;
}

void DialogKhoItem::mmmInit(int mIDX, const std::string& mLoaiX, int mSTTX, const std::string& mName,
                            const std::string& mSpriIcon, const std::string& mItemAmount) {
  mID = mIDX;
  mLoai = mLoaiX;
  mSTT = mSTTX;
  mTextName->setText(mName);
  mImgIcon->setSprite(mSpriIcon);
  mTextAmount->setText(mItemAmount);
}

void DialogKhoItem::mmmBgChange(const std::string& mS) {
  mImgBg->setSprite(mS);
}

void DialogKhoItem::mmmBtn() {
  if (DialogKho::instance) DialogKho::instance->SelectItem(mID, mLoai, mSTT);
}

}  // namespace game
