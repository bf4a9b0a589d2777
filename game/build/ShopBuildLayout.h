// The build shop's building page: the scrolling row of entry cards (child 1, which the tutorial
// holds still) above the detail panel (child 0) with its stats, products and buy buttons.
#pragma once

#include "game/build/DialogShopLayout.h"

namespace eng {
class Node;
}

namespace game {

class ShopBuild;

namespace shop_layout {

// The detail panel and one card per row of every kind of entry, under the page node.
ShopBuild* buildBuildPage(eng::Node* page, const Wallet& wallet);

}  // namespace shop_layout
}  // namespace game
