/*
 * Builds and runs the two panels that pay a gift for a rewarded advert. Each mmmBuild makes a
 * canvas, adds its panel class and passes title, glyph and gift to the shared mmmBuildPanel, which
 * leaves the panel hidden. mmmOpen shows it, and the advert button calls mmmADShow, which checks
 * the day's limit before asking QVRAdsManager for an advert. The button's QVRAdBtn keeps its own
 * text up to date.
 */
#include "game/ads/UIShopAd.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/QVRAdBtn.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/rewards/UIReward.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

namespace {

constexpr int kCoinGift = 5, kUsdGift = 100;

// The advert button with its widget: today's views, or the pause left.
template <class Shop>
QVRAdBtn* buildAdButton(eng::Node* panel, Shop& shop) {
  // The handler keeps a reference to the shop, which holds because the button sits below the
  // shop's own node.
  eng::Button* button =
      eng::makeIconButton(panel, "btnAd", RectSpec::at(anchor::kBottom, {300, 96}, {0, -30}),
                          sprites::kButtonBlue, [&shop] { shop.mmmADShow(); });
  dialog::makeGlyph(button->node(), "Video", RectSpec::at(anchor::kLeft, {62, 62}, {18, -2}), "📺");
  // The component is added before its fields are filled in; mmmRefresh skips any that are still
  // null.
  auto* widget = button->node()->addComponent<QVRAdBtn>();
  widget->mRegionAdView = eng::makeNode(button->node(), "RegionAdView", RectSpec::fill(88, 6, 12, 8));
  dialog::makeLabel(widget->mRegionAdView, "Label", RectSpec::band(0, 36, 2), "adviews", 24,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  widget->mTextAdViewCount = dialog::makeValue(widget->mRegionAdView, "txtCount", RectSpec::band(1, 44, 0),
                                               "", 34, eng::Color::white());
  widget->mTextAdViewCount->setOutline(dialog::kOutline, 2);
  // Takes the same rectangle as RegionAdView. The two may overlap because mmmRefresh activates one
  // and deactivates the other.
  widget->mRegionTime = eng::makeNode(button->node(), "RegionTime", RectSpec::fill(88, 6, 12, 8));
  dialog::makeGlyph(widget->mRegionTime, "Hourglass", RectSpec::at(anchor::kLeft, {40, 40}), "⏳");
  widget->mTextTime = dialog::makeValue(widget->mRegionTime, "txtTime", RectSpec::fill(44, 4, 0, 4), "", 34,
                                        eng::Color::white());
  widget->mTextTime->setOutline(dialog::kOutline, 2);
  return widget;
}

}  // namespace

template <class Self>
void UIShopAd<Self>::mmmBuildPanel(eng::Scene& scene, UIShopAd& shop, const Look& look) {
  // Kept on the panel because mmmADShow reads it later, when the Look passed in is gone.
  shop.mGift = look.gift;
  eng::Node* root = shop.node();
  shop.mGo_Main = eng::makeNode(root, "Main", RectSpec::fill());
  dialog::makeDim(shop.mGo_Main);
  eng::Node* panel = dialog::makeTitledPanel(shop.mGo_Main, "Panel", RectSpec::centered({560, 440}),
                                             look.glyph, look.titleKey, sprites::kButtonOrange);
  dialog::makeGlyph(panel, "Gift", RectSpec::at(anchor::kTop, {130, 130}, {-60, 70}), look.glyph);
  dialog::makeValue(panel, "txtGift", RectSpec::at(anchor::kTop, {150, 70}, {90, 100}),
                    "+" + std::to_string(look.gift.mAmount), 52);
  dialog::makeLabel(panel, "Hint", RectSpec::at(anchor::kTop, {500, 44}, {0, 214}), "watchforgift", 28);
  shop.mAdBtn = buildAdButton(panel, shop);
  dialog::makeCloseButton(panel, [&shop] { shop.mmmHidden(); });
  // Done last, when all the parts hang under mGo_Main, so the panel starts hidden.
  shop.setPartsShown(false);
  (void)scene;
}

template <class Self>
UIShopAd<Self>::UIShopAd() : Dialog<Self>({.parts = 1}) {
  // Registered by name so that both actions can also be run without a press on screen; the
  // argument is ignored.
  this->registerOperation("mmmOpen", [this](const eng::Arg&) { mmmOpen(); });
  this->registerOperation("mmmADShow", [this](const eng::Arg&) { mmmADShow(); });
}

template <class Self>
void UIShopAd<Self>::mmmOpen() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  // While the player holds any HuongDan item the panel stays shut and the "tutorial1" notice is
  // shown instead.
  if (player->mmmItemGetAmount(Items::HuongDan) > 0) {
    dialog::clickSound();
    if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("tutorial1"));
    return;
  }
  this->showDialog();
}

template <class Self>
void UIShopAd<Self>::mmmHidden() {
  this->hideDialog();
}

// The gift is given when the advert pays, even if the game closes before the popup is dismissed.
template <class Self>
void UIShopAd<Self>::mmmADShow() {
  dialog::clickSound();
  if (!QVRAdsManager::mIns) return;
  // mmmRewardCountToday resets the count on a new date, which isAdRewardViewMax does not do. The
  // count covers every caller, so views earned elsewhere use up this limit too: with a maximum of
  // 5, a press after the fifth only clicks.
  if (QVRAdsManager::mmmRewardCountToday() >= QVRAdsManager::mIns->mDayAd_Reward_Max_InDay) return;
  // The gift is copied into the callback, so it does not read the panel when the reward comes.
  // With no onAdNotAvailable given, a press during the pause shows no message; the button already
  // displays the time left.
  QVRAdsManager::showRewardAds(adCaller_, {.onReward = [gift = mGift] { UIReward::mmmClaim({gift}); }});
}

UIShopCoin* UIShopCoin::mmmBuild(eng::Scene& scene) {
  auto* shop = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node()->addComponent<UIShopCoin>();
  // The title key, glyph and gift are all that set this panel apart from the dollar one.
  mmmBuildPanel(scene, *shop, {kNodeName, "freecoins", "🪙", PlayerItem(Items::Coin, kCoinGift)});
  return shop;
}

UIShopMoney* UIShopMoney::mmmBuild(eng::Scene& scene) {
  auto* shop = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node()->addComponent<UIShopMoney>();
  mmmBuildPanel(scene, *shop, {kNodeName, "freemoney", "💵", PlayerItem(Items::Usd, kUsdGift)});
  return shop;
}

// The template's bodies are in this source file and the header declares both instances extern, so
// another panel class needs a line in each place.
template class UIShopAd<UIShopCoin>;
template class UIShopAd<UIShopMoney>;

}  // namespace game
