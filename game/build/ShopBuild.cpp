#include "game/build/ShopBuild.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"

namespace game {

// The shop's panel: shown and hidden with the shop, it only claims its instance here.
void ShopBuild::onEnable() {
  showcoin();
}

void ShopBuild::showcoin() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  if (txtTotalCoin) txtTotalCoin->setText(std::to_string(player->mmmItemGetAmount(Items::Coin)));
  if (txtTotalUsd) txtTotalUsd->setText(std::to_string(player->mmmItemGetAmount(Items::Usd)));
}

void ShopBuild::mmmUIProductLoads(const std::vector<std::string>& sprites) {
  bool none = sprites.empty();
  if (mGO_Region_Product) mGO_Region_Product->setActive(!none);
  if (mRegionCoinBuy) mRegionCoinBuy->setActive(none);
  if (none || !mRT_Product || !mImageIconInit) return;
  // Removal waits for the end of the frame; the old icons leave the layout at once.
  for (const auto& old : mRT_Product->children()) old->setActive(false);
  QVRSystem::mmmRemoveAllChildFromTranform(mRT_Product);
  eng::Vec2 size = eng::UiRect::on(*mImageIconInit->node()).size();
  for (const std::string& sprite : sprites) {
    eng::Image* icon =
        eng::makeImage(mRT_Product, "Icon", eng::RectSpec::at(eng::anchor::kTopLeft, size), sprite);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
  }
}

}  // namespace game
