/*
 * Assembles the shop panel as a tree of nodes and hands the parts back through DialogShop's public
 * fields. buildPanel sets the order: window, tabs, wallet, close button and page backing first,
 * then one empty node per tab page, which the four page builders fill last. The wallet's two texts
 * travel to each of those builders by value. The panel ends inactive, so it has to be activated
 * before anything shows.
 */
#include "game/build/DialogShopLayout.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "game/build/DialogShop.h"
#include "game/build/ShopBuildLayout.h"
#include "game/build/ShopPagesLayout.h"
#include "game/ui/DialogParts.h"

namespace game::shop_layout {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr float kSmallestStat = 14;
constexpr float kCardGap = 14;

struct Tab {
  const char* button;
  const char* glyph;
  const char* key;
};
// A row's position is the number its button passes to choonshop, and the pages in mangshop are
// created by the same count, so a reordered row sends a different number.
constexpr Tab kTabs[DialogShop::kTabCount] = {
    {"tabBuild", "🏠", "buildings"},
    {"tabNongSan", "🌽", "produce"},
    {"tabTrangTri", "🌷", "decorations"},
    {"tabBank", "💱", "exchange"},
};
constexpr const char* kTabChosen = sprites::kButtonOrange;
constexpr const char* kTabPlain = sprites::kButtonBlue;
constexpr eng::Vec2 kTabSize{150, 112};
// Tabs are 112 tall and step by 128, which leaves 16 between them. Tab 3 starts at 170 + 3 * 128 =
// 554 and ends at 666.
constexpr float kTabTop = 170, kTabStep = 128, kTabLeft = 48;

void buildTabs(eng::Node* panel, DialogShop& shop) {
  eng::Node* column = eng::makeNode(panel, "Tabs", RectSpec::fill());
  for (int i = 0; i < DialogShop::kTabCount; ++i) {
    const Tab& tab = kTabs[i];
    RectSpec rect = RectSpec::at(anchor::kTopLeft, kTabSize, {kTabLeft, kTabTop + kTabStep * float(i)});
    eng::Button* button = dialog::makeGlyphButton(column, tab.button, rect, kTabPlain, tab.glyph, tab.key,
                                                  [&shop, i] { shop.choonshop(i); });
    // The four lists grow in step, so one index addresses the same tab in all of them. The pushes
    // append, so a second call for the same shop would add a second set.
    shop.mangButton.push_back(button);
    shop.nameENG.emplace_back(tab.key);
    shop.select.emplace_back(kTabChosen);
    shop.unselect.emplace_back(kTabPlain);
  }
}

// The icon is 46 wide but hangs 8 out of the pill's left end, so it stops at 38 and the text's
// inset of 44 clears it.
eng::Text* walletPill(eng::Node* wallet, const char* name, float x, float width, const char* glyph) {
  eng::Image* pill =
      eng::makeImage(wallet, name, RectSpec::at(anchor::kTopLeft, {width, 50}, {x, 112}), sprites::kBarBack);
  pill->setRaycastTarget(false);
  dialog::makeGlyph(pill->node(), "Icon", RectSpec::at(anchor::kLeft, {46, 46}, {-8, 0}), glyph);
  eng::Text* value =
      dialog::makeValue(pill->node(), "Text", RectSpec::fill(44, 4, 14, 4), "0", 28, eng::Color::white());
  value->setAlignment(eng::Align::End, eng::Align::Center);
  value->setOutline(dialog::kOutline, 2);
  return value;
}

Wallet buildWallet(eng::Node* panel) {
  eng::Node* wallet = eng::makeNode(panel, "Wallet", RectSpec::fill());
  // The order must follow Wallet's fields, usd first. The pills span 872 to 1040 and 1056 to 1184,
  // just short of the close button at 1198.
  return {walletPill(wallet, "Usd", 872, 168, "💵"), walletPill(wallet, "Coin", 1056, 128, "🪙")};
}

eng::Text* buildWindow(eng::Node* panel) {
  eng::Node* window = dialog::makeTitledPanel(panel, "Window", RectSpec::centered({1220, 600}, {0, 40}),
                                              "🛒", "buildings", sprites::kButtonOrange);
  eng::Node* title = window->find("Ribbon/Title");
  // Null when the ribbon holds no such title, and titleShop is then null too.
  return title ? title->getComponent<eng::Text>() : nullptr;
}

}  // namespace

eng::Text* stat(eng::Node* parent, std::string name, const RectSpec& rect, std::string text, float size,
                eng::Color color) {
  eng::Text* value = dialog::makeValue(parent, std::move(name), rect, std::move(text), size, color);
  value->setAlignment(eng::Align::Start, eng::Align::Center);
  value->setOutline(dialog::kOutline, 2);
  value->setBestFit(true, kSmallestStat);
  return value;
}

eng::Node* buildCardRow(eng::Node* page) {
  eng::ScrollView* list =
      eng::makeScrollView(page, "List", topLeft(kListSize, {}), eng::ScrollView::Axis::Horizontal);
  eng::Node* content = list->content();
  auto* row = content->addComponent<eng::HorizontalLayout>(kCardGap);
  row->setPadding({kCardGap, 12, kCardGap, 12});
  row->setFitContent(true);
  return content;
}

eng::Node* tick(eng::Node* parent, std::string name, eng::Vec2 at) {
  return dialog::makeGlyph(parent, std::move(name), topLeft({34, 34}, at), "✅")->node();
}

void buildPanel(eng::Node* root, DialogShop& shop) {
  eng::Node* panel = eng::makeNode(root, "Panel", RectSpec::fill());
  dialog::makeDim(panel);
  shop.titleShop = buildWindow(panel);
  buildTabs(panel, shop);
  Wallet wallet = buildWallet(panel);
  dialog::makeGlyphButton(panel, "btnClose", RectSpec::at(anchor::kTopLeft, {84, 84}, {1198, 60}),
                          sprites::kButtonRed, "✖️", "", [&shop] { shop.Close(); });
  // Larger than the page box by 16 and shifted 8 up and left of pageRect's (215, 165), which
  // leaves a rim of 8 on each side.
  eng::makeImage(panel, "PageBack", RectSpec::at(anchor::kTopLeft, kPageSize + eng::Vec2{16, 16}, {207, 157}),
                 sprites::kSlot)
      ->setRaycastTarget(false);
  // These nodes must exist before the calls below, which pick their page out of mangshop by tab
  // index.
  for (int i = 0; i < DialogShop::kTabCount; ++i)
    shop.mangshop.push_back(eng::makeNode(panel, DialogShop::kPageNames[i], pageRect()));
  buildBuildPage(shop.mangshop[DialogShop::kTabBuild], wallet);
  buildProducePage(shop.mangshop[DialogShop::kTabProduce], wallet);
  buildDecoPage(shop.mangshop[DialogShop::kTabDeco], wallet);
  buildBankPage(shop.mangshop[DialogShop::kTabBank], wallet);
  panel->setActive(false);
}

}  // namespace game::shop_layout
