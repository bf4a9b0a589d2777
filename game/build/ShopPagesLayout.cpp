/*
 * Builds the node trees of the decoration, exchange and produce pages and gives each page's
 * behaviour the pointers it needs. Every build function adds its behaviour to the page node first,
 * because the button callbacks made afterwards capture it. It then fills the page with selectable
 * cards and a detail panel whose texts, pictures and buttons are stored in the behaviour's fields.
 * The money totals aren't created here but come from the Wallet passed in. A press on a card or
 * button goes straight to a method of the behaviour, which sits on a node above that button.
 */
#include "game/build/ShopPagesLayout.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/build/DataTrangTri.h"
#include "game/build/ShopPages.h"
#include "game/ui/DialogParts.h"

namespace game::shop_layout {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

// These two frames are used twice: for a card's first look, where entry 0 starts as the chosen
// one, and as the select and unselect names given to each behaviour. Taking both from here keeps
// them the same.
constexpr const char* kChosenFrame = sprites::kButtonOrange;
constexpr const char* kPlainFrame = sprites::kPanel;

// The raycast target is off so that a press on the art reaches the button it lies on, and the
// aspect is kept so that art of another shape isn't stretched to the rectangle.
eng::Image* picture(eng::Node* parent, std::string name, const RectSpec& rect, const std::string& sprite) {
  eng::Image* image = eng::makeImage(parent, std::move(name), rect, sprite);
  image->setPreserveAspect(true);
  image->setRaycastTarget(false);
  return image;
}

// The caption is handed back through a reference to the caller's pointer, so a field such as
// txtUsd is set once this returns. The glyph covers 14 to 70 from the left edge and the caption
// starts at 74, which keeps a long price off the icon. The "0" stands there until the behaviour
// writes a price.
eng::Button* buyButton(eng::Node* parent, const char* name, const RectSpec& rect, const char* sprite,
                       const char* glyph, eng::Text*& caption, std::function<void()> onClick) {
  eng::Button* button = eng::makeIconButton(parent, name, rect, sprite, std::move(onClick));
  dialog::makeGlyph(button->node(), "Icon", RectSpec::at(anchor::kLeft, {56, 56}, {14, -3}), glyph);
  caption =
      dialog::makeValue(button->node(), "Text", RectSpec::fill(74, 8, 14, 14), "0", 36, eng::Color::white());
  caption->setOutline(dialog::kOutline, 3);
  caption->setBestFit(true, 16);
  return button;
}

// All three pages take their panel from here, so its size and top edge stay the same whichever
// page is open. Positions given to its children are relative to the returned node.
eng::Node* detailPanel(eng::Node* page, const char* name) {
  return eng::makeImage(page, name, topLeft(kDetailSize, {0, kDetailTop}), sprites::kPanelDark)->node();
}

// Callers add the glow before the picture or glyph it belongs behind; keep that order when
// siblings are drawn in the order they were made.
void glowBehind(eng::Node* parent, const RectSpec& rect) {
  eng::makeImage(parent, "Glow", rect, "shape:glow")->setRaycastTarget(false);
}

// ---- Decorations ----

constexpr eng::Vec2 kDecoCard{180, 276};

// The order of creation matters: ShopDeco finds the name as child 0 and the picture as child 1, so
// anything new belongs after them, as the price tag does. Every card is made at the same zero
// offset, so the spacing between cards isn't set here.
eng::Node* decoCard(eng::Node* content, ShopDeco& page, int id, const Trangtri& row) {
  eng::Image* frame = eng::makeImage(content, "itemtrangtri" + std::to_string(id), topLeft(kDecoCard, {}),
                                     id == 0 ? kChosenFrame : kPlainFrame);
  eng::Node* card = frame->node();
  auto* button = card->addComponent<eng::Button>();
  eng::Text* name = dialog::makeValue(card, "Text", RectSpec::band(0, 40, 12), row.name, 24, dialog::kInk);
  name->setBestFit(true, 14);
  picture(card, "Art", RectSpec::centered({124, 124}, {0, -8}), row.iconshop);
  eng::Image* tag =
      eng::makeImage(card, "Price", RectSpec::at(anchor::kBottom, {150, 44}, {0, -14}), sprites::kBarBack);
  tag->setRaycastTarget(false);
  dialog::makeGlyph(tag->node(), "Icon", RectSpec::at(anchor::kLeft, {40, 40}, {-6, 0}), "💵");
  dialog::makeValue(tag->node(), "Text", RectSpec::fill(38, 4, 12, 4), std::to_string(row.giamuausd), 26,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  // The id is copied because the loop variable it comes from is gone by the time of a press; the
  // page is held by reference and must outlive the card.
  button->addListener([&page, id] { page.selectDeco(id); });
  return card;
}

// ---- Exchange ----

constexpr eng::Vec2 kRateSize{315, 140};

// The index i picks both the rate and the place in the grid. The callback copies the rate and
// passes its dollar amount, not the index, to SelectUSD.
eng::Node* rateButton(eng::Node* page, ShopBank& bank, size_t i) {
  const ShopBank::Rate rate = ShopBank::kRates[i];
  // Three buttons to a row, by integer division and remainder. For i = 4 the column is 1 and the
  // row 1, so x = 14 + 329 = 343 and y = 10 + 152 = 162.
  float x = 14 + float(i % 3) * (kRateSize.x + 14), y = 10 + float(i / 3) * (kRateSize.y + 12);
  eng::Button* button =
      eng::makeIconButton(page, "btnUsd" + std::to_string(rate.usd), topLeft(kRateSize, {x, y}),
                          i == 0 ? kChosenFrame : kPlainFrame, [&bank, rate] { bank.SelectUSD(rate.usd); });
  eng::Node* n = button->node();
  // More notes for the bigger amounts.
  const char* glyph = i < 2 ? "💵" : i < 4 ? "💰" : "🏦";
  dialog::makeGlyph(n, "Icon", RectSpec::at(anchor::kLeft, {96, 96}, {14, 0}), glyph);
  dialog::makeValue(n, "Usd", RectSpec::fill(118, 14, 14, 62), std::to_string(rate.usd), 42, dialog::kInk);
  eng::Image* price = eng::makeImage(n, "Price", RectSpec::at(anchor::kBottomRight, {170, 46}, {-16, -12}),
                                     sprites::kBarBack);
  price->setRaycastTarget(false);
  dialog::makeGlyph(price->node(), "Icon", RectSpec::at(anchor::kLeft, {42, 42}, {-6, 0}), "🪙");
  dialog::makeValue(price->node(), "Text", RectSpec::fill(40, 4, 12, 4), std::to_string(rate.coin), 28,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  return n;
}

// ---- Produce ----

constexpr int kProduceColumns = 7;
// Nineteen entries in seven columns make rows of 7, 7 and 5. With the 6 between rows, the last one
// ends at 4 + 2 * 102 + 96 = 304 from the top of the page.
constexpr eng::Vec2 kProduceCell{135, 96};

// One running position covers both kinds: 0 to 11 are crops, 12 to 18 fruit, and selectItem
// receives that same number. Position 12 lands in column 5 of row 1, so x = 6 + 5 * 145 = 731 and
// y = 4 + 102 = 106.
eng::Node* produceCard(eng::Node* page, ShopNongSan& shop, int position) {
  float x = 6 + float(position % kProduceColumns) * (kProduceCell.x + 10);
  float y = 4 + float(position / kProduceColumns) * (kProduceCell.y + 6);
  eng::Button* button = eng::makeIconButton(
      page, "itemnongsan" + std::to_string(position), topLeft(kProduceCell, {x, y}),
      position == 0 ? kChosenFrame : kPlainFrame, [&shop, position] { shop.selectItem(position); });
  eng::Node* card = button->node();
  // Name, icon and stock badge must be made in this order, since ShopNongSan expects them as
  // children 0, 1 and 2.
  eng::Text* name = dialog::makeValue(card, "Text", RectSpec::band(0, 30, 62), "", 20, dialog::kInk);
  name->setBestFit(true, 12);
  picture(card, "Icon", RectSpec::at(anchor::kTop, {58, 58}, {0, 6}), "");
  eng::Image* badge =
      eng::makeImage(card, "Stock", RectSpec::at(anchor::kTopRight, {52, 30}, {-4, 4}), sprites::kBarBack);
  badge->setRaycastTarget(false);
  eng::Text* count =
      dialog::makeValue(badge->node(), "Text", RectSpec::fill(4, 2, 4, 2), "0", 20, eng::Color::white());
  count->setBestFit(true, 10);
  return card;
}

// The sign itself fills the button as text, so unlike buyButton there is no caption to hand back.
eng::Button* roundButton(eng::Node* parent, const char* name, const RectSpec& rect, const char* sprite,
                         const char* glyph, std::function<void()> onClick) {
  eng::Button* button = eng::makeIconButton(parent, name, rect, sprite, std::move(onClick));
  eng::Text* text =
      dialog::makeValue(button->node(), "Text", RectSpec::fill(), glyph, 46, eng::Color::white());
  text->setOutline(dialog::kOutline, 3);
  return button;
}

}  // namespace

// The wallet's texts must exist before this runs, since only their pointers are copied.
ShopDeco* buildDecoPage(eng::Node* page, const Wallet& wallet) {
  auto* deco = page->addComponent<ShopDeco>();
  deco->txtTotalUsd = wallet.usd;
  deco->txtTotalCoin = wallet.coin;
  deco->select = kChosenFrame;
  deco->unselect = kPlainFrame;

  eng::Node* detail = detailPanel(page, "Detail");
  glowBehind(detail, RectSpec::at(anchor::kLeft, {200, 200}, {8, 0}));
  // A tulip stands in as the picture until a selection replaces it.
  deco->imgIcon = picture(detail, "imgIcon", RectSpec::at(anchor::kLeft, {150, 150}, {32, 0}), "emoji:🌷");
  deco->txtName = stat(detail, "txtName", topLeft({420, 50}, {kStatsLeft, 14}), "", 36, eng::Color::white());
  deco->txtLevel = stat(detail, "txtLevel", topLeft({190, 40}, {kStatsLeft, 68}), "", 26);
  deco->tickLevel = tick(detail, "tickLevel", {kStatsLeft + 196, 71});
  stat(detail, "iconTime", topLeft({42, 42}, {kStatsLeft, 111}), "⏱️", 30);
  deco->txtTimeXay = stat(detail, "txtTimeXay", topLeft({120, 40}, {kStatsLeft + 46, 112}), "", 26);
  stat(detail, "iconExp", topLeft({42, 42}, {kStatsLeft + 176, 111}), "⭐", 30);
  deco->txtExp = stat(detail, "txtExp", topLeft({120, 40}, {kStatsLeft + 222, 112}), "", 26);
  buyButton(detail, "btnBuyUsd", RectSpec::at(anchor::kTopRight, {206, 88}, {-14, 14}), sprites::kButton, "💵",
            deco->txtUsd, [deco] { deco->ButtonBuyByUsd(); });
  // The upper button ends at 14 + 88 = 102, so starting at 110 leaves a gap of 8.
  buyButton(detail, "btnBuyCoin", RectSpec::at(anchor::kTopRight, {206, 88}, {-14, 110}),
            sprites::kButtonBlue, "🪙", deco->txtCoin, [deco] { deco->ButtonBuyByCoin(); });

  eng::Node* content = buildCardRow(page);
  // Without a table the page is still built, only with no cards. Rows are added in order, so entry
  // j of mangTrangTri is catalogue row j, the same number its card passes to selectDeco.
  if (const DataTrangTri* table = DataTrangTri::mmmGet())
    for (int id = 0; id < table->rowCount(); ++id)
      deco->mangTrangTri.push_back(decoCard(content, *deco, id, table->data[size_t(id)]));
  return deco;
}

}  // namespace game::shop_layout

namespace game::shop_layout {

ShopBank* buildBankPage(eng::Node* page, const Wallet& wallet) {
  auto* bank = page->addComponent<ShopBank>();
  bank->txtTotalUSD = wallet.usd;
  bank->txtTotalCoin = wallet.coin;
  bank->select = kChosenFrame;
  bank->unselect = kPlainFrame;
  // Button i shows kRates[i], so mangRate and the table share their indices.
  for (size_t i = 0; i < ShopBank::kRates.size(); ++i) bank->mangRate.push_back(rateButton(page, *bank, i));
  eng::Node* detail = detailPanel(page, "Detail");
  glowBehind(detail, RectSpec::at(anchor::kLeft, {200, 200}, {8, 0}));
  dialog::makeGlyph(detail, "Icon", RectSpec::at(anchor::kLeft, {140, 140}, {36, 0}), "💱");
  bank->txtUsd1 = stat(detail, "txtUsd1", topLeft({460, 56}, {kStatsLeft, 26}), "", 40, eng::Color::white());
  stat(detail, "iconUsd", topLeft({46, 46}, {kStatsLeft, 100}), "💵", 32);
  bank->txtUsd2 = stat(detail, "txtUsd2", topLeft({150, 44}, {kStatsLeft + 50, 101}), "", 32);
  // The arrow points left because the dollars received stand on the left and the coins paid on the
  // right.
  stat(detail, "Arrow", topLeft({46, 46}, {kStatsLeft + 200, 100}), "⬅️", 30);
  stat(detail, "iconCoin", topLeft({46, 46}, {kStatsLeft + 252, 100}), "🪙", 32);
  eng::Text* price = stat(detail, "txtCoin", topLeft({120, 44}, {kStatsLeft + 302, 101}), "", 32);
  bank->txtCoin = price;
  eng::Button* buy = eng::makeIconButton(detail, "btnBuy", RectSpec::at(anchor::kRight, {240, 96}, {-24, 0}),
                                         sprites::kButton, [bank] { bank->btnBuy(); });
  dialog::makeGlyph(buy->node(), "Icon", RectSpec::at(anchor::kLeft, {56, 56}, {14, -3}), "🛒");
  eng::Text* label =
      dialog::makeLabel(buy->node(), "Label", RectSpec::fill(74, 8, 14, 14), "buy", 36, eng::Color::white());
  label->setOutline(dialog::kOutline, 3);
  label->setBestFit(true, 16);
  return bank;
}

ShopNongSan* buildProducePage(eng::Node* page, const Wallet& wallet) {
  auto* shop = page->addComponent<ShopNongSan>();
  shop->txtUsd = wallet.usd;
  shop->txtCoin = wallet.coin;
  shop->select = kChosenFrame;
  shop->Unselect = kPlainFrame;
  // Splitting at kCrops restarts the index for fruit: position 12 becomes mangQua[0] and position
  // 18 becomes mangQua[6].
  for (int k = 0; k < ShopNongSan::kEntries; ++k) {
    eng::Node* card = produceCard(page, *shop, k);
    (k < ShopNongSan::kCrops ? shop->mangNongSan : shop->mangQua).push_back(card);
  }
  eng::Node* detail = detailPanel(page, "Detail");
  glowBehind(detail, RectSpec::at(anchor::kLeft, {200, 200}, {8, 0}));
  shop->iconItem = picture(detail, "iconItem", RectSpec::at(anchor::kLeft, {140, 140}, {36, 0}), "");
  shop->txtName = stat(detail, "txtName", topLeft({360, 50}, {kStatsLeft, 14}), "", 36, eng::Color::white());
  stat(detail, "iconKho", topLeft({42, 42}, {kStatsLeft, 72}), "🏚️", 30);
  shop->txtslKho = stat(detail, "txtslKho", topLeft({160, 40}, {kStatsLeft + 48, 73}), "", 28);
  // Minus, amount and plus sit side by side with gaps of 10: 0 to 76, 86 to 196 and 206 to 282
  // from kStatsLeft.
  roundButton(detail, "btntru", topLeft({76, 76}, {kStatsLeft, 124}), sprites::kButtonRed, "−",
              [shop] { shop->btntru(); });
  eng::Image* amount =
      eng::makeImage(detail, "Amount", topLeft({110, 60}, {kStatsLeft + 86, 132}), sprites::kBarBack);
  amount->setRaycastTarget(false);
  shop->txtSlItem = dialog::makeValue(amount->node(), "txtSlItem", RectSpec::fill(4, 4, 4, 4), "0", 34,
                                      eng::Color::white());
  roundButton(detail, "btnCong", topLeft({76, 76}, {kStatsLeft + 206, 124}), sprites::kButton, "+",
              [shop] { shop->btnCong(); });
  // buyButton sets this pointer to its caption, which then serves as txtGia, the total to pay.
  eng::Text* total = nullptr;
  buyButton(detail, "btnBuy", RectSpec::at(anchor::kRight, {240, 96}, {-24, 0}), sprites::kButton, "💵", total,
            [shop] { shop->btnBuy(); });
  shop->txtGia = total;
  return shop;
}

}  // namespace game::shop_layout
