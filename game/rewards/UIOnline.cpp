/*
 * Offers a gift of dollars that grows with the time since it became ready, and shows its state on
 * a HUD button. Dialog and button both read mTimeEnd from the OnlineGift in the player's profile.
 * A press goes through mmmTryOpen to mmmOpen, where mmmUILoads fixes the amount in arrPlayerItem;
 * mmmClaim then pays exactly that list, resets the gift and refreshes the button.
 */
#include "game/rewards/UIOnline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/rewards/UIItem.h"
#include "game/rewards/UIReward.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

namespace {

constexpr float kItemSide = 150;
constexpr eng::Color kPill{0.1f, 0.1f, 0.1f, 0.7f};

// Null without a player. Callers fetch the gift anew in each call and check it instead of keeping
// the pointer.
OnlineGift* gift() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? &player->mOnlineGift : nullptr;
}

}  // namespace

// ---- The dialog ----

UIOnline* UIOnline::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* online = root->addComponent<UIOnline>();
  online->mGoMain = eng::makeNode(root, "Main", RectSpec::fill());
  dialog::makeDim(online->mGoMain);
  eng::Node* panel = dialog::makeTitledPanel(online->mGoMain, "Panel", RectSpec::centered({620, 420}), "🎁",
                                             "online", sprites::kButtonOrange);
  dialog::makeLabel(panel, "Hint", RectSpec::at(anchor::kTop, {540, 70}, {0, 70}), "onlinehint", 26)
      ->setWrap(true);
  online->mRT_Parent = eng::makeNode(panel, "Items", RectSpec::at(anchor::kTop, {520, kItemSide}, {0, 146}));
  online->mRT_Parent->addComponent<eng::HorizontalLayout>(20)->setChildAlignment(eng::Align::Center,
                                                                                 eng::Align::Center);
  eng::Button* claim = eng::makeButton(panel, "btnClaim", RectSpec::at(anchor::kBottom, {260, 84}, {0, -28}),
                                       "", [online] { online->mmmClaim(); });
  dialog::makeLabel(claim->node(), "Label", RectSpec::fill(12, 8, 12, 10), "claim", 34, eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  dialog::makeCloseButton(panel, [online] { online->mmmClose(); });
  online->setPartsShown(false);
  return online;
}

UIOnline::UIOnline() : Dialog({.parts = 1}) {
  // The HUD's gift button sends "Open": it opens only a ready gift.
  registerOperation("Open", &UIOnline::mmmTryOpen);
  registerOperation("mmmClaim", &UIOnline::mmmClaim);
}

int UIOnline::mmmAmount(double now, double timeEnd, int timeMoney) {
  double n = 1;
  // With timeMoney 180, a gift ready for 400 seconds gives floor(2.2) + 1 = 3 and one ready for
  // 720 seconds gives 5. The minimum of 3 hides the first steps, so the amount first rises to 4 at
  // 540 seconds. A timeMoney of zero or less skips the division and gives the minimum.
  if (now > timeEnd && timeMoney > 0) n = std::floor((now - timeEnd) / timeMoney) + 1;
  // Clamped while still a double, so a very long wait cannot overflow the conversion to int.
  return int(std::clamp(n, double(kMinGift), double(kMaxGift)));
}

void UIOnline::mmmUILoads() {
  OnlineGift* online = gift();
  if (!online) return;
  // The amount is taken once here; it does not grow while the dialog stays open.
  arrPlayerItem = {PlayerItem(Items::Usd, mmmAmount(QVRSystem::mTimeSystem, online->mTimeEnd, mTimeMoney))};
  QVRSystem::mmmRemoveAllChildFromTranform(mRT_Parent);
  for (const PlayerItem& item : arrPlayerItem) UIItem::mmmCreate(mRT_Parent, item, kItemSide);
}

void UIOnline::mmmOpen() {
  showDialog();
  mmmUILoads();
}

void UIOnline::mmmTryOpen() {
  OnlineGift* online = gift();
  if (!online) return;
  // A ready gift leaves here, so the sound and the message below belong to a refusal only.
  if (online->mTimeEnd < QVRSystem::mTimeSystem) return mmmOpen();
  dialog::clickSound();
  if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation("onlinenoti"));
}

void UIOnline::mmmClose() {
  hideDialog();
  // An empty list makes mmmClaim do nothing, so a claim sent by name to the closed dialog pays
  // nothing.
  arrPlayerItem.clear();
}

void UIOnline::mmmClaim() {
  OnlineGift* online = gift();
  if (!online || arrPlayerItem.empty()) return;
  QVRAdsManager::showIntersitialAds();
  // The gift is worth what the player saw; the popup celebrates it over the advert's close.
  std::vector<PlayerItem> offer = std::move(arrPlayerItem);
  // A moved-from vector has no guaranteed content. Clearing it makes sure that a second claim
  // finds nothing to pay.
  arrPlayerItem.clear();
  online->mmmReset();
  UIReward::mmmClaim(offer);
  setPartsShown(false);
  // Updates the marker and countdown at once instead of at the next periodic refresh.
  if (UIOnlineButton::mIns) UIOnlineButton::mIns->mmmRefresh();
}

// ---- The HUD button ----

UIOnlineButton* UIOnlineButton::mmmAttach(eng::Node* button, UIOnline* dialog) {
  // onEnable may run inside addComponent, before the nodes below exist; mmmRefresh then returns
  // early, which is why it is called again at the end.
  auto* ui = button->addComponent<UIOnlineButton>();
  ui->mUIOnline = dialog;
  ui->mGO_Notice = eng::makeImage(button, "Notice", RectSpec::at(anchor::kTopRight, {30, 30}, {2, -2}),
                                  "shape:circle", eng::Color::rgb(236, 60, 50))
                       ->node();
  eng::Image* pill = eng::makeImage(button, "RegionTime", RectSpec::at(anchor::kRight, {104, 40}, {110, 0}),
                                    "shape:bar_back", kPill);
  pill->setRaycastTarget(false);
  ui->mGo_RegionTime = pill->node();
  ui->mTextTime =
      dialog::makeValue(pill->node(), "txtTime", RectSpec::fill(6, 2, 6, 4), "", 26, eng::Color::white());
  ui->mmmRefresh();
  return ui;
}

void UIOnlineButton::awake() {
  mIns = this;
}

void UIOnlineButton::onDestroy() {
  // Cleared only by its owner, so a newer button that has taken over the pointer keeps it.
  if (mIns == this) mIns = nullptr;
}

void UIOnlineButton::onEnable() {
  QVRSystem::mmmUpdate1SAdd(this, [this] { mmmRefresh(); });
  mmmRefresh();
}

void UIOnlineButton::onDisable() {
  // The callback captures this button and must not outlive its enabled time.
  QVRSystem::mmmUpdate1SRemove(this);
}

void UIOnlineButton::mmmRefresh() {
  OnlineGift* online = gift();
  // mGO_Notice also stands for the other two parts, since mmmAttach sets all three before its own
  // refresh.
  if (!online || !mGO_Notice) return;
  bool ready = online->mTimeEnd <= QVRSystem::mTimeSystem;
  mGO_Notice->setActive(ready);
  mGo_RegionTime->setActive(!ready);
  if (!ready) mTextTime->setText(QVRSystem::mmmTimeDisplay(online->mTimeEnd));
}

void UIOnlineButton::mmmBtn() {
  if (mUIOnline) mUIOnline->mmmTryOpen();
}

}  // namespace game
