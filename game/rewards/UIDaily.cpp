/*
 * Builds the calendar of daily rewards, shows which days can be collected, and pays them out in
 * one claim. mmmBuild makes the node tree once and leaves it hidden, mmmOpen fills the cells and
 * shows it, and mmmClaim pays through UIReward and hides it again. Cells and claim read the same
 * two counters in the player's DailyData: days up to mDayGet are collected, later days up to
 * mDayActive are claimable. Cells redraw on mmmInit and on a language change, not when the
 * counters move, so a new state appears at the next mmmOpen.
 */
#include "game/rewards/UIDaily.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/ui_builder.h"
#include "game/core/DailyData.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/rewards/UIItem.h"
#include "game/rewards/UIReward.h"
#include "game/ui/DialogParts.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

namespace {

constexpr eng::Vec2 kCell{200, 176};
constexpr float kGap = 22;
constexpr eng::Color kClaimable = eng::Color::rgb(255, 214, 90);
// Partly transparent, so the rewards of a collected day can still be made out.
constexpr eng::Color kClaimed{0.2f, 0.45f, 0.2f, 0.55f};
constexpr int kFirstRow = 4;

// Days 1 to 4 on the first row; 5, 6 and the big seventh below.
RectSpec cellPlace(int day) {
  // The row is 4 * 200 + 3 * 22 = 866 wide and centred, so left is -433. Day 1 gets its centre at
  // -333 and day 2 at -111; days 5 and 6 repeat these x positions one row lower, at y 348.
  float rowWidth = kFirstRow * kCell.x + (kFirstRow - 1) * kGap;
  float left = -rowWidth / 2;
  if (day <= kFirstRow)
    return RectSpec::at(anchor::kTop, kCell,
                        {left + (float(day) - 0.5f) * kCell.x + float(day - 1) * kGap, 150});
  if (day < DailyCalendar::kDays)
    return RectSpec::at(anchor::kTop, kCell,
                        {left + (float(day - kFirstRow) - 0.5f) * kCell.x + float(day - kFirstRow - 1) * kGap,
                         150 + kCell.y + kGap});
  // The seventh cell is two cells and their gap wide, 422, and ends flush with the first row: its
  // centre is 433 - 211 = 222.
  eng::Vec2 big{2 * kCell.x + kGap, kCell.y};
  return RectSpec::at(anchor::kTop, big, {rowWidth / 2 - big.x / 2, 150 + kCell.y + kGap});
}

UIDailyItem* buildCell(eng::Node* panel, int day) {
  bool big = day == DailyCalendar::kDays;
  eng::Image* slot = eng::makeImage(panel, "Day" + std::to_string(day), cellPlace(day), sprites::kSlot);
  auto* cell = slot->node()->addComponent<UIDailyItem>();
  cell->mGoClaim =
      eng::makeImage(slot->node(), "Claim", RectSpec::fill(-6, -6, -6, -6), "shape:panel", kClaimable)
          ->node();
  // The highlight reaches 6 past the slot on each side and is for display only, so it must not
  // catch presses.
  cell->mGoClaim->getComponent<eng::Image>()->setRaycastTarget(false);
  cell->mTextDaily = dialog::makeValue(slot->node(), "txtDay", RectSpec::band(0, 40, 8), "", 28);
  // refresh sizes the reward icons by this value, so it has to be set before the first mmmInit.
  cell->mItemSide = big ? 92 : 70;
  cell->mRT_Parent = eng::makeNode(slot->node(), "Items", RectSpec::fill(8, 50, 8, 12));
  auto* row = cell->mRT_Parent->addComponent<eng::HorizontalLayout>(6);
  row->setChildAlignment(eng::Align::Center, eng::Align::Center);
  if (big) dialog::makeGlyph(slot->node(), "Chest", RectSpec::at(anchor::kTopRight, {58, 58}, {-8, 4}), "🎁");
  cell->mGOClaimed =
      eng::makeImage(slot->node(), "Claimed", RectSpec::fill(), "shape:panel", kClaimed)->node();
  cell->mGOClaimed->getComponent<eng::Image>()->setRaycastTarget(false);
  dialog::makeGlyph(cell->mGOClaimed, "Tick", RectSpec::centered({84, 84}), "✅");
  return cell;
}

}  // namespace

// ---- Day cell ----

void UIDailyItem::mmmInit(const UIDailyReward& day) {
  // The cell keeps its own reward, so a language change can redraw it without the dialog.
  mReward = day;
  refresh();
}

void UIDailyItem::onEnable() {
  QVRLanguage::mmmEventAdd(this, [this] { refresh(); });
}

void UIDailyItem::onDisable() {
  // The callback holds this cell's pointer, so it is dropped as soon as the cell is disabled.
  QVRLanguage::mmmEventSub(this);
}

void UIDailyItem::refresh() {
  // "Day 3", "3日目", "第3天": the number's place is the language's.
  std::string text = QVRLanguage::mmmTranslation("dayn");
  // The 3 is the length of "{0}". A translation without the placeholder is shown as it stands.
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(mReward.mDay));
  mTextDaily->setText(text);
  // refresh runs again on each open and language change; without this the icons would pile up.
  QVRSystem::mmmRemoveAllChildFromTranform(mRT_Parent);
  for (const PlayerItem& item : mReward.arrItems) UIItem::mmmCreate(mRT_Parent, item, mItemSide);
  PlayerInfo* player = GameData::mPlayer();
  // With mDayGet 2 and mDayActive 4, days 1 and 2 are marked claimed, 3 and 4 claimable, and 5 to
  // 7 get neither mark. Without a player both counters are 0 and no day is marked.
  int got = player ? player->mDailyData.mDayGet : 0, active = player ? player->mDailyData.mDayActive : 0;
  mGOClaimed->setActive(mReward.mDay <= got);
  mGoClaim->setActive(got < mReward.mDay && mReward.mDay <= active);
}

// ---- The dialog ----

UIDaily* UIDaily::mmmBuild(eng::Scene& scene, const DailyCalendar& calendar) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* daily = root->addComponent<UIDaily>();
  daily->arrUIDailyReward = calendar.days;
  daily->mGo_Main = eng::makeNode(root, "Main", RectSpec::fill());
  dialog::makeDim(daily->mGo_Main);
  eng::Node* panel =
      dialog::makeTitledPanel(daily->mGo_Main, "Panel", RectSpec::centered({960, 640}, {0, 14}), "📅", "daily",
                              sprites::kButtonOrange);
  dialog::makeLabel(panel, "Hint", RectSpec::at(anchor::kTop, {860, 44}, {0, 78}), "dailyhint", 28);
  // Cells are added in day order because mmmOpen pairs them with the rewards by index, not by day
  // number.
  for (int day = 1; day <= DailyCalendar::kDays; ++day)
    daily->arrUIDailyItem.push_back(buildCell(panel, day));
  eng::Button* claim = eng::makeButton(panel, "btnClaim", RectSpec::at(anchor::kBottom, {280, 84}, {0, -26}),
                                       "", [daily] { daily->mmmClaim(); });
  dialog::makeLabel(claim->node(), "Label", RectSpec::fill(12, 8, 12, 10), "claim", 34, eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  daily->mGO_Claim = claim->node();
  dialog::makeCloseButton(panel, [daily] { daily->mmmClose(); });
  daily->setPartsShown(false);
  return daily;
}

UIDaily::UIDaily() : Dialog({.parts = 1}) {
  registerOperation("mmmOpen", &UIDaily::mmmOpen);
  // Both names reach the same method, so a sender can use either.
  registerOperation("Open", &UIDaily::mmmOpen);
  registerOperation("mmmClaim", &UIDaily::mmmClaim);
  registerOperation("mmmClose", &UIDaily::mmmClose);
}

void UIDaily::start() {
  startRoutine(openAtStart());
}

// A returning player past the tutorial finds the calendar open on a day with something to claim:
// the player as the farm starts decides, once the clock knows the date.
eng::Routine UIDaily::openAtStart() {
  // The player is checked once, before the wait: reaching level 3 later does not open the calendar
  // from here.
  PlayerInfo* player = GameData::mPlayer();
  if (!player || player->mmmItemGetAmount(Items::Level) <= 2 || player->mmmItemGetAmount(Items::HuongDan) > 0)
    co_return;
  while (QVRSystem::mDateGet < 0) co_await eng::waitRealtime(0.1f);
  if (DailyData::isNotice()) mmmOpen();
}

void UIDaily::mmmOpen() {
  if (isShown())
    setPartsShown(true);
  else
    showDialog();
  // Arms the claim again after mmmClaim has switched it off.
  isCanClick = true;
  bool claimable = DailyData::isNotice();
  // Stops at the shorter list, so a calendar with fewer or more days than cells is never read past
  // its end.
  for (size_t k = 0; k < arrUIDailyItem.size() && k < arrUIDailyReward.size(); ++k)
    arrUIDailyItem[k]->mmmInit(arrUIDailyReward[k]);
  mGO_Claim->setActive(claimable);
}

void UIDaily::mmmClose() {
  if (isShown()) hideDialog();
}

std::vector<PlayerItem> UIDaily::mmmClaimable() const {
  std::vector<PlayerItem> list;
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return list;
  const DailyData& data = player->mDailyData;
  // The range is empty when mDayGet has caught up with mDayActive. If days 3 and 4 are open and
  // give 10 and 5 of one kind, the result is a single entry of 15.
  for (int i = data.mDayGet + 1; i <= data.mDayActive; ++i) {
    auto day = std::find_if(arrUIDailyReward.begin(), arrUIDailyReward.end(),
                            [i](const auto& d) { return d.mDay == i; });
    if (day == arrUIDailyReward.end()) continue;
    for (const PlayerItem& reward : day->arrItems) {
      auto same = std::find_if(list.begin(), list.end(),
                               [&](const PlayerItem& p) { return p.mItems == reward.mItems; });
      if (same != list.end())
        same->mAmount += reward.mAmount;
      else
        list.push_back(reward);
    }
  }
  return list;
}

// The items are credited here, with the calendar moving on, so the two are saved together.
void UIDaily::mmmClaim() {
  // A second press before the next mmmOpen ends here.
  if (!isCanClick) return;
  isCanClick = false;
  // The list must be taken before mDayGet moves, or the range of claimable days would already be
  // empty.
  std::vector<PlayerItem> list = mmmClaimable();
  if (PlayerInfo* player = GameData::mPlayer(); player && !list.empty()) {
    // Moved before the payment, because UIReward raises the text event and its listeners should
    // already find these days collected.
    player->mDailyData.mDayGet = player->mDailyData.mDayActive;
    UIReward::mmmClaim(list);
  }
  setPartsShown(false);
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
}

}  // namespace game
