/*
 * Builds one shop card as a tree of interface nodes and attaches the ItemBuild that runs it. The
 * order of the children matters: ItemBuild takes the first child as the label and the last as the
 * lock overlay. The frame is also appended to the panel's list, where the entry later finds it by
 * its position.
 */
#include "game/build/ItemBuildCard.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/ui_builder.h"
#include "game/build/DialogShopLayout.h"
#include "game/build/ShopBuild.h"
#include "game/build/ShopBuildRows.h"
#include "game/ui/DialogParts.h"

namespace game::shop_layout {

namespace {

// Lower limit for the title's automatic shrinking, which starts from size 23.
constexpr float kTitleMinSize = 17;

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Vec2 kCardSize{180, 276};
constexpr const char* kChosenFrame = sprites::kButtonOrange;
constexpr const char* kPlainFrame = sprites::kPanel;

// The pictures are no raycast targets, here and in the price and lock, so a tap on them reaches
// the card's button.
void buildArt(eng::Node* card, const ShopRow& row) {
  eng::makeImage(card, "Glow", RectSpec::centered({170, 170}, {0, -8}), "shape:glow")
      ->setRaycastTarget(false);
  eng::Image* art = eng::makeImage(card, "Art", RectSpec::centered({124, 124}, {0, -8}), row.iconshop);
  art->setPreserveAspect(true);
  art->setRaycastTarget(false);
}

// Shows only the dollar price; the coin price appears in the detail panel.
void buildPrice(eng::Node* card, const ShopRow& row) {
  eng::Image* tag =
      eng::makeImage(card, "Price", RectSpec::at(anchor::kBottom, {150, 44}, {0, -14}), sprites::kBarBack);
  tag->setRaycastTarget(false);
  dialog::makeGlyph(tag->node(), "Icon", RectSpec::at(anchor::kLeft, {40, 40}, {-6, 0}), "💵");
  eng::Text* price = dialog::makeValue(tag->node(), "Text", RectSpec::fill(38, 4, 12, 4),
                                       std::to_string(row.giamuausd), 26, eng::Color::white());
  price->setOutline(dialog::kOutline, 2);
}

// Returns the badge's text, still empty: ItemBuild::mmmUILoads writes it and decides whether the
// overlay, built switched off, is shown.
eng::Text* buildLock(eng::Node* card) {
  eng::Image* shade = eng::makeImage(card, "Lock", RectSpec::fill(4, 4, 4, 4), sprites::kWhite, kShade);
  shade->setRaycastTarget(false);
  dialog::makeGlyph(shade->node(), "Padlock", RectSpec::centered({84, 84}, {0, -16}), "🔒");
  eng::Image* badge = eng::makeImage(shade->node(), "Badge",
                                     RectSpec::at(anchor::kBottom, {164, 46}, {0, -12}), sprites::kButtonRed);
  badge->setRaycastTarget(false);
  eng::Text* text =
      dialog::makeValue(badge->node(), "Text", RectSpec::fill(8, 4, 8, 8), "", 24, eng::Color::white());
  text->setOutline(dialog::kOutline, 2);
  shade->node()->setActive(false);
  return text;
}

}  // namespace

ItemBuild* buildItemCard(eng::Node* content, ShopBuild& panel, ItemBuild::Loai loai, int id,
                         const ShopRow& row, int stt) {
  eng::Image* frame =
      eng::makeImage(content, ItemBuild::entryName(loai, id), RectSpec::at(anchor::kTopLeft, kCardSize),
                     stt == 0 ? kChosenFrame : kPlainFrame);
  eng::Node* card = frame->node();
  // The title is created before the other children, which makes it child 0.
  auto* button = card->addComponent<eng::Button>();
  // A long name wraps onto a second line before it shrinks, and never below a readable size.
  eng::Text* title = dialog::makeValue(card, "Text", RectSpec::band(0, 54, 8), row.name, 23, dialog::kInk);
  title->setWrap(true);
  title->setBestFit(true, kTitleMinSize);
  buildArt(card, row);
  buildPrice(card, row);
  auto* item = card->addComponent<ItemBuild>();
  item->loai = loai;
  item->id = id;
  item->select = kChosenFrame;
  item->Unselect = kPlainFrame;
  item->STT = stt;
  item->panel = &panel;
  // Has to stay the last child added to the card, since mGoLock is left unset and the entry falls
  // back on the last child.
  item->txtLock = buildLock(card);
  button->addListener([item] { item->onClick(); });
  // Cards have to be built in the order of stt, starting at 0 with an empty list, so that
  // mangSelect[stt] is this card's frame.
  panel.mangSelect.push_back(frame);
  return item;
}

}  // namespace game::shop_layout
