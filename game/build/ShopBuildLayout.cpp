/*
 * Builds the node tree of the building page and hands its parts to a ShopBuild component.
 * buildDetail creates the panel and passes it to helpers that each fill in the pointers for one
 * area, so later code reaches labels and ticks through the panel rather than by searching nodes.
 * buildList then turns the rows registered in ShopBuildRows into cards tied to that panel. Texts
 * that depend on the selected entry start empty or at "0".
 */
#include "game/build/ShopBuildLayout.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "game/build/ItemBuildCard.h"
#include "game/build/ShopBuild.h"
#include "game/build/ShopBuildRows.h"
#include "game/ui/DialogParts.h"
#include "game/world/Placeable.h"

namespace game::shop_layout {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Color kGood = eng::Color::rgb(150, 230, 110);
// Room for 24 products: six to a row, four rows.
constexpr eng::Vec2 kProductIcon{38, 38};
constexpr int kProductColumns = 6;

void buildPicture(eng::Node* detail, ShopBuild& p) {
  eng::makeImage(detail, "Glow", RectSpec::at(anchor::kLeft, {200, 200}, {8, 0}), "shape:glow")
      ->setRaycastTarget(false);
  // The glow and the picture nearly share a centre: 8 + 100 = 108 against 32 + 75 = 107.
  p.imgIcon =
      eng::makeImage(detail, "imgIcon", RectSpec::at(anchor::kLeft, {150, 150}, {32, 0}), "emoji:🏗️");
  p.imgIcon->setPreserveAspect(true);
  p.imgIcon->setRaycastTarget(false);
}

void buildWorkers(eng::Node* detail, ShopBuild& p) {
  p.RequiredWorker = eng::makeNode(detail, "RequiredWorker", topLeft({300, 42}, {kStatsLeft, 156}));
  p.txtCongWorker = stat(p.RequiredWorker, "txtCongWorker", topLeft({42, 42}, {0, 0}), "👷", 30);
  p.txtTruWorker = stat(p.RequiredWorker, "txtTruWorker", topLeft({70, 42}, {46, 0}), "", 28);
  p.tickCongNhan = tick(p.RequiredWorker, "tickCongNhan", {110, 4});
  // Takes the same rectangle as RequiredWorker, so the two must not be shown together. It starts
  // hidden; a row's addsWorkers flag calls for this one.
  p.PlusWorker = eng::makeNode(detail, "PlusWorker", topLeft({300, 42}, {kStatsLeft, 156}));
  stat(p.PlusWorker, "Icon", topLeft({42, 42}, {0, 0}), "👷", 30);
  stat(p.PlusWorker, "Plus", topLeft({60, 42}, {46, 0}), "+", 34, kGood);
  p.PlusWorker->setActive(false);
}

void buildStats(eng::Node* detail, ShopBuild& p) {
  p.txtName = stat(detail, "txtName", topLeft({330, 50}, {kStatsLeft, 14}), "", 36, eng::Color::white());
  p.txtCapDo = stat(detail, "txtCapDo", topLeft({150, 40}, {kStatsLeft, 68}), "", 26);
  p.tickLevel = tick(detail, "tickLevel", {kStatsLeft + 156, 71});
  p.txtTimeXay = stat(detail, "txtTimeXay", topLeft({42, 42}, {kStatsLeft, 111}), "⏱️", 30);
  p.txtTime = stat(detail, "txtTime", topLeft({120, 40}, {kStatsLeft + 46, 112}), "", 26);
  // This gain is written once here because it is one constant, not a value of the selected row.
  p.txtCongExp = stat(detail, "txtCongExp", topLeft({120, 40}, {kStatsLeft + 176, 112}),
                      "⭐ +" + std::to_string(Placeable::kPlacementExp), 26);
  buildWorkers(detail, p);
}

void buildProducts(eng::Node* detail, ShopBuild& p) {
  RectSpec region = topLeft({250, 200}, {538, 6});
  p.mGO_Region_Product = eng::makeNode(detail, "mGO_Region_Product", region);
  dialog::makeLabel(p.mGO_Region_Product, "Label", RectSpec::band(0, 30), "products", 24, kCream)
      ->setOutline(dialog::kOutline, 2);
  p.mRT_Product = eng::makeNode(p.mGO_Region_Product, "mRT_Product", RectSpec::fill(0, 34, 0, 0));
  // Six icons of 38 with five gaps of 4 take 248 of the region's 250 width; four rows take 164 of
  // the 166 left below the label. Larger icons or gaps would break the six by four fit.
  auto* grid = p.mRT_Product->addComponent<eng::GridLayout>(kProductIcon, eng::Vec2{4, 4});
  grid->setConstraint(eng::GridLayout::Constraint::FixedColumns, kProductColumns);
  grid->setChildAlignment(eng::Align::Center, eng::Align::Start);
  // mmmUIProductLoads reads the size of new icons from this template. It sits beside mRT_Product,
  // not inside it, because that node's children are removed on each reload.
  p.mImageIconInit = eng::makeImage(p.mGO_Region_Product, "mImageIconInit", topLeft(kProductIcon, {}), "");
  p.mImageIconInit->node()->setActive(false);
  // Shares the products' rectangle; mmmUIProductLoads shows one of the two regions and hides the
  // other.
  p.mRegionCoinBuy = eng::makeNode(detail, "mRegionCoinBuy", region);
  eng::makeImage(p.mRegionCoinBuy, "Glow", RectSpec::centered({170, 170}), "shape:glow")
      ->setRaycastTarget(false);
  dialog::makeGlyph(p.mRegionCoinBuy, "Sparkle", RectSpec::centered({96, 96}), "✨");
  p.mRegionCoinBuy->setActive(false);
}

// The caption goes out through the reference, so the caller's panel field points at the price
// label. At y 14 and 110 with a height of 88, the two buttons stand 8 apart.
eng::Button* buyButton(eng::Node* detail, const char* name, float y, const char* sprite, const char* glyph,
                       eng::Text*& caption) {
  eng::Button* button =
      eng::makeIconButton(detail, name, RectSpec::at(anchor::kTopRight, {206, 88}, {-14, y}), sprite);
  dialog::makeGlyph(button->node(), "Icon", RectSpec::at(anchor::kLeft, {56, 56}, {14, -3}), glyph);
  caption =
      dialog::makeValue(button->node(), "Text", RectSpec::fill(74, 8, 14, 14), "0", 36, eng::Color::white());
  caption->setOutline(dialog::kOutline, 3);
  return button;
}

ShopBuild* buildDetail(eng::Node* page, const Wallet& wallet) {
  eng::Image* back =
      eng::makeImage(page, ShopBuild::kNodeName, topLeft(kDetailSize, {0, kDetailTop}), sprites::kPanelDark);
  eng::Node* detail = back->node();
  auto* p = detail->addComponent<ShopBuild>();
  // The money labels belong to the wallet passed in; the panel keeps pointers and showcoin writes
  // to them.
  p->txtTotalUsd = wallet.usd;
  p->txtTotalCoin = wallet.coin;
  buildPicture(detail, *p);
  buildStats(detail, *p);
  buildProducts(detail, *p);
  p->btnUsd = buyButton(detail, ShopBuild::kBuyUsdName, 14, sprites::kButton, "💵", p->txtBuyUsd);
  p->btnCoin = buyButton(detail, ShopBuild::kBuyCoinName, 110, sprites::kButtonBlue, "🪙", p->txtBuyCoin);
  return p;
}

void buildList(eng::Node* page, ShopBuild& panel) {
  eng::Node* content = buildCardRow(page);
  // Counts cards across all three kinds, while id restarts at 0 for each: after 5 buildings the
  // first pen has id 0 and position 5. A row that comes back empty uses up no position.
  int stt = 0;
  for (ItemBuild::Loai loai :
       {ItemBuild::Loai::Congtrinh, ItemBuild::Loai::Chuong, ItemBuild::Loai::CayLauNam})
    for (int id = 0; id < ShopBuildRows::mmmCount(loai); ++id)
      if (std::optional<ShopRow> r = ShopBuildRows::mmmRow(loai, id))
        buildItemCard(content, panel, loai, id, *r, stt++);
}

}  // namespace

ShopBuild* buildBuildPage(eng::Node* page, const Wallet& wallet) {
  // The panel must come first: the cards need it, and the page relies on it being child 0 with the
  // card row as child 1.
  ShopBuild* panel = buildDetail(page, wallet);
  buildList(page, *panel);
  return panel;
}

}  // namespace game::shop_layout
