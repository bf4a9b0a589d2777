/*
 * Credits reward items to the player and shows them in a popup with a burst of sparks. Callers use
 * the static mmmClaim, which first changes the profile through mmmGrant and then opens the popup
 * if there is one, so the payment does not depend on the popup. update plays the burst from
 * sparkTime_, which is negative while none is running.
 */
#include "game/rewards/UIReward.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/horizontal_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"
#include "game/meta/btnSetting.h"
#include "game/rewards/UIItem.h"
#include "game/ui/DialogParts.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

namespace {

constexpr float kItemSide = 130;
constexpr float kSparkSeconds = 1.2f;
constexpr float kSparkReach = 330;
const char* const kSparkGlyphs[] = {"✨", "⭐", "🎉", "💫"};

}  // namespace

UIReward* UIReward::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* popup = root->addComponent<UIReward>();
  popup->mGo_Main = eng::makeNode(root, "Main", RectSpec::fill());
  dialog::makeDim(popup->mGo_Main);
  eng::Node* panel = dialog::makeTitledPanel(popup->mGo_Main, "Panel", RectSpec::centered({640, 380}), "🎁",
                                             "congratulations", sprites::kButtonOrange);
  popup->mRT_Region = eng::makeNode(panel, "Region", RectSpec::at(anchor::kTop, {580, kItemSide}, {0, 90}));
  auto* row = popup->mRT_Region->addComponent<eng::HorizontalLayout>(24);
  row->setChildAlignment(eng::Align::Center, eng::Align::Center);
  eng::Button* collect =
      eng::makeButton(panel, "btnCollect", RectSpec::at(anchor::kBottom, {260, 84}, {0, -34}), "",
                      [popup] { popup->mmmHidden(); });
  dialog::makeLabel(collect->node(), "Label", RectSpec::fill(12, 8, 12, 10), "collect", 32,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 2);
  eng::Node* sparks = eng::makeNode(popup->mGo_Main, "Sparks", RectSpec::centered({10, 10}));
  // The 4 must match the number of glyphs in kSparkGlyphs. With 14 sparks the first two glyphs
  // appear four times and the others three times.
  for (int i = 0; i < kSparks; ++i)
    popup->sparks_.push_back(dialog::makeGlyph(sparks, "Spark" + std::to_string(i),
                                               RectSpec::centered({54, 54}), kSparkGlyphs[i % 4])
                                 ->node());
  popup->setPartsShown(false);
  return popup;
}

// The popup's own sound is its celebration, not a click.
UIReward::UIReward() : Dialog({.parts = 1, .clicks = false}) {}

void UIReward::mmmGrant(const std::vector<PlayerItem>& items) {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  for (const PlayerItem& item : items) player->mmmItemAdd(item);
  // Raised once after the whole list, so listeners read the final amounts.
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
}

void UIReward::mmmClaim(const std::vector<PlayerItem>& items) {
  // Checked before anything else, so the popup never opens from here for items that were not
  // credited.
  if (!GameData::mPlayer() || items.empty()) return;
  mmmGrant(items);
  if (mIns) mIns->mmmOpen(items);
}

void UIReward::mmmOpen(const std::vector<PlayerItem>& items) {
  showDialog();
  arrPlayerItems = items;
  // Opening again over a popup that is still up replaces its list; the earlier items are already
  // in the profile.
  QVRSystem::mmmRemoveAllChildFromTranform(mRT_Region);
  std::string line = "UIReward mmmOpen";
  for (const PlayerItem& item : items) {
    UIItem::mmmCreate(mRT_Region, item, kItemSide);
    // Kinds 3 and 7 with amounts 10 and 1 are logged as "3:10 7:1" after the prefix.
    line += " " + std::to_string(int(item.mItems)) + ":" + std::to_string(item.mAmount);
  }
  eng::log::info(line);
  celebrate();
}

void UIReward::mmmHidden() {
  dialog::clickSound();
  hideDialog();
  arrPlayerItems.clear();
}

void UIReward::celebrate() {
  if (btnSetting::instance) btnSetting::instance->playSound(sfx::kMission);
  // Zero starts the burst, or restarts one still in flight.
  sparkTime_ = 0;
}

// The burst: sparks fly out of the popup's middle in a ring, turn and fade.
void UIReward::update(float) {
  // Hiding the popup halfway freezes the burst; the next mmmOpen starts it from zero.
  if (sparkTime_ < 0 || !mGo_Main->activeSelf()) return;
  // Unscaled time keeps the sparks moving even when game time is slowed or stopped.
  sparkTime_ += time().unscaledDeltaTime;
  float t = std::min(sparkTime_ / kSparkSeconds, 1.f);
  // Fast at first, then slowing down: at half time the sparks are already at 330 * 0.75 = 247.5.
  float reach = kSparkReach * (1 - (1 - t) * (1 - t));
  for (size_t i = 0; i < sparks_.size(); ++i) {
    // Spreads the sparks evenly over a full turn in radians. The 0.7 on the vertical part below
    // flattens the ring into an ellipse.
    float angle = float(i) * 6.2831853f / float(sparks_.size());
    eng::UiRect::on(*sparks_[i])
        .set(RectSpec::centered({54, 54}, {std::cos(angle) * reach, std::sin(angle) * reach * 0.7f}));
    // Shrinks from 1.2 towards 0.2, then drops to 0 in the last step so that no spark stays on
    // screen.
    float scale = t < 1 ? 1.2f - t : 0;
    sparks_[i]->setLocalScale({scale, scale, 1});
    sparks_[i]->setLocalRotation(t * 180.f);
  }
  // Switched off only after the loop has drawn t = 1, the step that hides the sparks.
  if (t >= 1) sparkTime_ = -1;
}

}  // namespace game
