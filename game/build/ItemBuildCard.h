// One card of the build shop's row of entries: the name on top (child 0), the art on a soft glow,
// the dollar price tag and, last, the lock overlay with its padlock and unlock badge.
#pragma once

#include "game/build/ItemBuild.h"

namespace game {

class ShopBuild;
struct ShopRow;

namespace shop_layout {

// The card of row id of that kind, at position stt of the panel's frames, filling panel.
ItemBuild* buildItemCard(eng::Node* content, ShopBuild& panel, ItemBuild::Loai loai, int id,
                         const ShopRow& row, int stt);

}  // namespace shop_layout
}  // namespace game
