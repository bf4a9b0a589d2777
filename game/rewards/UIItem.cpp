/*
 * Shows one reward as an icon with its amount; mmmCreate builds the cell at the given size and
 * mmmInit fills it.
 */
#include "game/rewards/UIItem.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/ui_builder.h"
#include "game/core/GameData.h"
#include "game/core/ItemAssets.h"
#include "game/ui/DialogParts.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;

UIItem* UIItem::mmmCreate(eng::Node* parent, const PlayerItem& item, float side) {
  eng::Node* cell = eng::makeNode(parent, "UIItem", RectSpec::at(anchor::kLeft, {side, side}));
  auto* ui = cell->addComponent<UIItem>();
  // For a side of 100 the icon leaves 30 free below, and the amount's band is 34 high.
  ui->mImg = eng::makeImage(cell, "Img", RectSpec::fill(side * 0.12f, 0, side * 0.12f, side * 0.3f), "");
  ui->mImg->setPreserveAspect(true);
  ui->mImg->setRaycastTarget(false);
  ui->mText = dialog::makeValue(cell, "Text", RectSpec::band(1, side * 0.34f, 0), "", side * 0.28f);
  ui->mmmInit(item);
  return ui;
}

void UIItem::mmmInit(const PlayerItem& item) {
  mItem = item;
  if (mText) mText->setText(std::to_string(item.mAmount));
  const ItemAssets* assets = GameData::AssetData();
  std::string icon = assets ? assets->mmmItemIcon(item.mItems) : "";
  if (mImg) {
    // Without asset data or an icon name the picture is switched off, while the amount stays
    // visible.
    mImg->setSprite(icon);
    mImg->node()->setActive(!icon.empty());
  }
}

}  // namespace game
