/*
 * Builds the land purchase dialog and carries out the purchase. Open remembers the parcel's name
 * and fills in the texts; a price button then goes through payWith, which checks the allowance and
 * the player's money, and buy, which updates the saved counters, tells the parcel and closes.
 * Prices, allowance and the number of parcels opened live in the prefs under land_keys, so the
 * dialog reads them afresh when it needs them. The running tutorial step decides whether closing
 * really hides the dialog.
 */
#include "game/build/DialogMoROng.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/build/LandKeys.h"
#include "game/build/LandParcelLook.h"
#include "game/build/MoThemODat.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"
#include "game/world/TutorialSteps.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Vec2 kPanelSize{780, 486};
// The column ends at 380 + 360 = 740, leaving 40 units to the panel's right edge, the same margin
// the picture has at the left.
constexpr float kColumnX = 380, kColumnWidth = 360;
constexpr eng::Color kLockBand{0.12f, 0.08f, 0.04f, 0.78f};

// A sunken chip with an emoji and the player's amount of a currency.
eng::Text* totalChip(eng::Node* panel, const char* name, float x, const char* glyph) {
  eng::Image* chip =
      eng::makeImage(panel, name, RectSpec::at(anchor::kTopLeft, {172, 58}, {x, 78}), sprites::kSlot);
  dialog::makeGlyph(chip->node(), "Icon", RectSpec::at(anchor::kLeft, {46, 46}, {8, 0}), glyph);
  eng::Text* value = dialog::makeValue(chip->node(), "Value", RectSpec::fill(60, 6, 12, 6), "0", 32);
  value->setAlignment(eng::Align::End, eng::Align::Center);
  return value;
}

// A wide button with an emoji at its left and the price beside it; returns the price text.
eng::Text* priceButton(eng::Node* panel, const char* name, float y, const char* sprite, const char* glyph,
                       std::function<void()> onClick) {
  eng::Button* button =
      eng::makeButton(panel, name, RectSpec::at(anchor::kTopLeft, {kColumnWidth, 88}, {kColumnX, y}), "",
                      std::move(onClick), sprite);
  dialog::makeGlyph(button->node(), "Icon", RectSpec::at(anchor::kLeft, {58, 58}, {22, -2}), glyph);
  // The button is made with an empty caption, and its own "Text" child becomes the price. It
  // starts at 92, clear of the emoji that ends at 22 + 58 = 80. The child must exist under that
  // name, since it is used straight away.
  eng::Node* label = button->node()->find("Text");
  eng::UiRect::on(*label).set(RectSpec::fill(92, 10, 20, 14));
  auto* text = label->getComponent<eng::Text>();
  text->setSize(36);
  text->setOutline(dialog::kOutline, 3);
  return text;
}

// The land on offer, with the lock badge and, when the allowance is used up, the level to reach.
void buildPicture(eng::Node* panel, DialogMoROng& dialog) {
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTopLeft, {300, 300}, {40, 88}), sprites::kSlot);
  dialog::makeGlyph(frame->node(), "Land", RectSpec::fill(34, 18, 34, 64), "🏞️");
  // The duration and the lock band sit in the same part of the frame; showDetail shows one and
  // hides the other.
  dialog.txtDuration = dialog::makeValue(frame->node(), "Duration", RectSpec::band(1, 44, -16), "", 28);
  dialog.imgIcon =
      dialog::makeGlyph(frame->node(), "imgIcon", RectSpec::at(anchor::kTopRight, {84, 84}, {14, -18}), "🔓");
  eng::Image* band =
      eng::makeImage(frame->node(), "obLock", RectSpec::band(1, 86, -12), sprites::kWhite, kLockBand);
  band->setRaycastTarget(false);
  dialog.obLock = band->node();
  dialog.txtUnLockLV = dialog::makeValue(dialog.obLock, "txtUnLockLV", RectSpec::fill(12, 6, 12, 6), "", 30,
                                         eng::Color::white());
  dialog.txtUnLockLV->setWrap(true);
}

void buildOffer(eng::Node* panel, DialogMoROng& dialog) {
  dialog.txtTotalCoin = totalChip(panel, "TotalCoin", kColumnX, "🪙");
  // Right-aligned in the column: the chip is 172 wide, so it starts at 568 and ends at 740, with
  // 16 units between it and the coin chip.
  dialog.txtTotalUSD = totalChip(panel, "TotalUSD", kColumnX + kColumnWidth - 172, "💵");
  eng::Text* hint = dialog::makeLabel(
      panel, "Hint", RectSpec::at(anchor::kTopLeft, {kColumnWidth, 96}, {kColumnX, 150}), "newlandhint", 28);
  hint->setWrap(true);
  // The callbacks keep a reference to the dialog, so it has to live as long as its buttons. It is
  // a component of the root node they hang under.
  dialog.txtUSD = priceButton(panel, "btnUSD", 258, sprites::kButton, "💵", [&dialog] { dialog.btnusd(); });
  dialog.txtCoin =
      priceButton(panel, "btnCoin", 362, sprites::kButtonOrange, "🪙", [&dialog] { dialog.btnCoin(); });
}

}  // namespace

DialogMoROng* DialogMoROng::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogMoROng>();
  // The backdrop is made before the panel, which keeps it child 0 and the panel child 1.
  dialog::makeDim(root);
  eng::Node* panel = dialog::makeTitledPanel(root, "dialog", RectSpec::centered(kPanelSize), "🗺️",
                                             "newland", sprites::kButton);
  dialog::makeCloseButton(panel, [dialog] { dialog->Close(); });
  buildPicture(panel, *dialog);
  buildOffer(panel, *dialog);
  // Hidden only after both halves are built, so the dialog starts out closed with its text and
  // image fields set.
  dialog->setPartsShown(false);
  return dialog;
}

DialogMoROng::DialogMoROng() {
  registerOperation("Open", [this](const eng::Arg& name) { Open(eng::argString(name)); });
  registerOperation("Close", &DialogMoROng::Close);
  registerOperation("btnusd", &DialogMoROng::btnusd);
  registerOperation("btnCoin", &DialogMoROng::btnCoin);
}

// The name has to be stored before a purchase or a close, because buy sends its message to that
// parcel and parcelBought looks it up. Without a player both totals read 0.
void DialogMoROng::Open(const std::string& name) {
  tenOdat = name;
  setPartsShown(true);
  PlayerInfo* player = GameData::mPlayer();
  txtTotalCoin->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Coin) : 0));
  txtTotalUSD->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Usd) : 0));
  showDetail();
  openingSteps(true);
}

void DialogMoROng::showDetail() {
  eng::Prefs& prefs = engine().prefs();
  txtCoin->setText(std::to_string(prefs.getInt(land_keys::kCoinPrice)) + " " +
                   QVRLanguage::mmmTranslation("Coin"));
  txtUSD->setText(std::to_string(prefs.getInt(land_keys::kUsdPrice)) + " " +
                  QVRLanguage::mmmTranslation("Usd"));
  txtDuration->setText("⏳ " + std::to_string(MoThemODat::kOpeningSeconds) + " " +
                       QVRLanguage::mmmTranslation("seconds"));
  // With allowance left, the clearing time and the open lock show; otherwise the band with the
  // level to reach covers that place. The level text is refreshed only when the band is visible.
  // The prices above are set in both cases.
  bool open = allowanceLeft();
  obLock->setActive(!open);
  txtDuration->node()->setActive(open);
  imgIcon->setSprite(open ? iconUnLock : iconLock);
  if (!open)
    txtUnLockLV->setText(QVRLanguage::mmmTranslation("Unlock level") + " " +
                         std::to_string(prefs.getInt(land_keys::kLevel)));
}

// The comparison is strict: with 2 parcels opened and an allowance of 3 one more can be bought,
// and after that purchase 3 < 3 fails and the dialog shows the lock.
bool DialogMoROng::allowanceLeft() const {
  const eng::Prefs& prefs = engine().prefs();
  return prefs.getInt(land_keys::kOpened) < prefs.getInt(land_keys::kAllowance);
}

void DialogMoROng::btnusd() {
  payWith(Items::Usd, land_keys::kUsdPrice);
}

void DialogMoROng::btnCoin() {
  // During the tutorial a press on the coin button does nothing, so only the dollar button can pay
  // there.
  if (shop_tutorial::running()) return;
  payWith(Items::Coin, land_keys::kCoinPrice);
}

// The checks come before money is taken: a used-up allowance gives a notice, and a missing player
// or too little money ends the purchase. The price is read before buy raises it, so the player
// pays the amount shown. A currency other than Usd is charged as coins, so a third one would need
// its own branch.
void DialogMoROng::payWith(Items currency, const char* priceKey) {
  if (!allowanceLeft()) return GameData::mmmNotice(QVRLanguage::mmmTranslation("notenoughlevel"));
  PlayerInfo* player = GameData::mPlayer();
  int price = engine().prefs().getInt(priceKey);
  if (!player || !player->isItemEnough(currency, price, false, true)) return;
  if (Manager* manager = Manager::instance)
    currency == Items::Usd ? manager->TangUsd(-price) : manager->TangCoin(-price);
  buy();
}

// Both prices rise after every purchase, whichever currency paid.
void DialogMoROng::buy() {
  eng::Prefs& prefs = engine().prefs();
  // From prices of 300 dollars and 20 coins, one purchase leads to 450 and 30, and the opened
  // count that allowanceLeft compares goes up by one.
  prefs.setInt(land_keys::kOpened, prefs.getInt(land_keys::kOpened) + 1);
  prefs.setInt(land_keys::kUsdPrice, prefs.getInt(land_keys::kUsdPrice) + kUsdRise);
  prefs.setInt(land_keys::kCoinPrice, prefs.getInt(land_keys::kCoinPrice) + kCoinRise);
  // Sent before Close, because at kTutorialCloseStep Close asks parcelBought, which reads the
  // parcel's unLock. Closing first would find the land as it was before the purchase.
  scene().send(tenOdat, "MoXayDung");
  Close();
}

// During the tutorial the dialog stays up for the next hand, until the step after the purchase.
// Closed there before buying, the hand goes back to the land, which opens the dialog again.
void DialogMoROng::Close() {
  // Read once, so that hiding the parts and handing back to the land are decided by the same step.
  int step = shop_tutorial::step();
  if (step <= 0 || step == kTutorialCloseStep) setPartsShown(false);
  if (step == kTutorialCloseStep && !parcelBought()) shop_tutorial::handBackAt(kTutorialTapMarker);
  openingSteps(false);
}

// A parcel that cannot be found, or has no MoThemODat, counts as bought, so the tutorial hand is
// not sent back to land that is not there. Otherwise a state other than kBuyable means bought.
bool DialogMoROng::parcelBought() const {
  eng::Node* parcel = scene().find(tenOdat);
  MoThemODat* land = parcel ? parcel->getComponent<MoThemODat>() : nullptr;
  return !land || land->unLock != MoThemODat::kBuyable;
}

}  // namespace game
