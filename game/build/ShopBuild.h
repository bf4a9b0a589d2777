// The detail panel of the build shop's building page: name, level, build time, worker cost and
// products of the selected entry, the player's money, and the two buy buttons bound to the selected
// entry. Holds the selection's check values that the buy buttons test.
#pragma once

#include <string>
#include <vector>

#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class ItemBuild;

class ShopBuild final : public Dialog<ShopBuild> {
 public:
  static constexpr const char* kNodeName = names::kShopBuild;
  static constexpr const char* kBuyUsdName = "btnBuyUsd";
  static constexpr const char* kBuyCoinName = "btnBuyCoin";

  eng::Text* txtTotalUsd = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Text* txtName = nullptr;
  eng::Text* txtTimeXay = nullptr;     // label given by the layout
  eng::Text* txtCongWorker = nullptr;  // label given by the layout
  eng::Text* txtCongExp = nullptr;     // label given by the layout
  eng::Text* txtCapDo = nullptr;
  eng::Text* txtTruWorker = nullptr;
  eng::Text* txtBuyCoin = nullptr;
  eng::Text* txtBuyUsd = nullptr;
  eng::Button* btnCoin = nullptr;
  eng::Button* btnUsd = nullptr;
  eng::Node* tickLevel = nullptr;
  eng::Node* tickCongNhan = nullptr;
  eng::Node* RequiredWorker = nullptr;
  eng::Node* PlusWorker = nullptr;
  // The selection's check values.
  int giaMuacoin = 0;
  int giaMuaUsd = 0;
  int slcongnhan = 0;
  int capdomo = 0;
  std::vector<eng::Image*> mangSelect;  // one frame per entry position
  eng::Node* mRegionCoinBuy = nullptr;
  eng::Node* mGO_Region_Product = nullptr;
  eng::Node* mRT_Product = nullptr;
  eng::Image* mImageIconInit = nullptr;  // icon template, kept hidden
  // Beyond the named fields: the selection's picture and its build time.
  eng::Image* imgIcon = nullptr;
  eng::Text* txtTime = nullptr;
  ItemBuild* selected = nullptr;  // the entry the panel shows

  void showcoin();
  // Shows the products' icons, or the other region when there are none.
  void mmmUIProductLoads(const std::vector<std::string>& sprites = {});

  void onEnable() override;
};

}  // namespace game
