// The build shop's three pages that are not the building page: decorations (ShopDeco), the coin
// exchange (ShopBank) and raw produce for the barn (ShopNongSan). Each is a behaviour on its page
// node; the layout in ShopPagesLayout.cpp builds the elements and fills the fields.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/core/Names.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

// The decoration page: one entry per catalogue row and the selection's detail with its buy buttons.
class ShopDeco final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kShopDeco;
  static constexpr float kUsdDepth = -4;

  eng::Text* txtTotalCoin = nullptr;
  eng::Text* txtTotalUsd = nullptr;
  std::vector<eng::Node*> mangTrangTri;  // entry j is row j: child 0 its name, child 1 its picture
  eng::Node* tickLevel = nullptr;
  eng::Text* txtName = nullptr;
  eng::Text* txtTimeXay = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Text* txtLevel = nullptr;
  eng::Text* txtUsd = nullptr;
  eng::Text* txtCoin = nullptr;
  eng::Image* imgIcon = nullptr;  // the selection's picture
  int idTrangTri = 0, coin = 0, usd = 0, capmo = 0;
  std::string select, unselect;

  ShopDeco();

  void set();
  void selectDeco(int id);
  void showTien();
  void ButtonBuyByCoin();
  void ButtonBuyByUsd();
  // "1:30" for 90 seconds: whole minutes and seconds without leading zeros.
  static std::string buildTime(int seconds);

  void start() override;
  void onEnable() override;

 private:
  void buy(bool withUsd);
  bool started_ = false;
};

// The exchange page: dollars for coins at six fixed rates.
class ShopBank final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kShopBank;
  struct Rate {
    int usd;
    int coin;
  };
  static constexpr std::array<Rate, 6> kRates{
      {{1000, 50}, {3000, 100}, {5000, 150}, {7000, 200}, {10000, 250}, {15000, 300}}};

  eng::Text* txtUsd1 = nullptr;
  eng::Text* txtUsd2 = nullptr;
  eng::Text* txtCoin = nullptr;
  int chonsoTien = 0;
  int coin = 0;
  eng::Text* txtTotalUSD = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  std::vector<eng::Node*> mangRate;  // one button per rate, highlighted when chosen
  std::string select, unselect;

  ShopBank();

  // The coins an amount costs; 0 for an amount not in the table.
  static int coinsFor(int usd);
  // An amount outside the table is refused: the choice stays as it was.
  void SelectUSD(int usd);
  void btnBuy();
  void setTien();

  void start() override;
  void onEnable() override;

 private:
  bool started_ = false;
};

// The produce page: crops 0 to 11 and fruit 0 to 6 for dollars, straight into the barn.
class ShopNongSan final : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = names::kShopNongSan;
  static constexpr int kCrops = 12, kFruit = 7, kEntries = kCrops + kFruit;

  std::vector<eng::Node*> mangNongSan;  // child 0 the name, child 1 the icon, child 2 the stock badge
  std::vector<eng::Node*> mangQua;
  eng::Text* txtName = nullptr;
  eng::Text* txtslKho = nullptr;
  eng::Text* txtSlItem = nullptr;
  eng::Text* txtGia = nullptr;
  eng::Image* iconItem = nullptr;
  int slMua = 0;
  int idchon = 0;
  bool nongSan = true;
  int tienPhaiTra = 0;
  std::string select, Unselect;
  eng::Text* txtUsd = nullptr;
  eng::Text* txtCoin = nullptr;

  ShopNongSan();

  void selectItem(int id);
  void btnCong();
  void btntru();
  void btnBuy();
  void setName();
  void checkSoLuong();
  void setTien();
  // Free places in the barn now (never below 0).
  int freeRoom() const;

  void start() override;
  void onEnable() override;

 private:
  int unitPrice() const;
  void refreshQuantity();
  void refreshBarn();
  bool started_ = false;
};

}  // namespace game
