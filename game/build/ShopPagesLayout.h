// The look of the shop's decoration, exchange and produce pages, built into their page nodes.
#pragma once

#include "game/build/DialogShopLayout.h"

namespace eng {
class Node;
}

namespace game {

class ShopBank;
class ShopDeco;
class ShopNongSan;

namespace shop_layout {

ShopDeco* buildDecoPage(eng::Node* page, const Wallet& wallet);
ShopBank* buildBankPage(eng::Node* page, const Wallet& wallet);
ShopNongSan* buildProducePage(eng::Node* page, const Wallet& wallet);

}  // namespace shop_layout
}  // namespace game
