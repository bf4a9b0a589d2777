/*
 * Offers four gifts, each limited to a number of claims per day and paid out after an advert.
 * Tapping a tile stores its index in ma and raises a confirmation; accepting that closes the
 * dialog and requests the advert, whose callback spends one claim and sends the gift flying. The
 * remaining claims live in the prefs, are refilled by ready when the stored day differs, and are
 * read again whenever the dialog opens.
 */
#include "game/build/DialogXemVideo.h"

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/QVRAdsManager.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

struct Gift {
  const char* glyph;
  const char* amount;
  const char* key;
};
// The position in this table is the reward number used by the tiles, the claim keys and the switch
// in giveReward, so a new order has to be carried through there as well.
constexpr std::array<Gift, DialogXemVideo::kRewardCount> kGifts{{{"💵", "+200", "cononre200u"},
                                                                 {"🪙", "+10", "cononre10coin"},
                                                                 {"⭐", "+10", "cononre10exp"},
                                                                 {"⚡", "+10", "cononre10ener"}}};
// These are the amounts paid out. The tile texts in kGifts are separate strings, so "+200" and
// "+10" have to be changed together with them.
constexpr int kUsdGift = 200, kSmallGift = 10;

eng::Text* balance(eng::Node* panel, const char* name, float x, const char* glyph) {
  eng::Image* row =
      eng::makeImage(panel, name, RectSpec::at(anchor::kTop, {200, 56}, {x, 74}), sprites::kSlot);
  dialog::makeGlyph(row->node(), "Icon", RectSpec::at(anchor::kLeft, {42, 42}, {10, 0}), glyph);
  eng::Text* value = dialog::makeValue(row->node(), "Value", RectSpec::fill(60, 6, 14, 6), "0", 30);
  value->setAlignment(eng::Align::End, eng::Align::Center);
  return value;
}

void buildGift(eng::Node* panel, DialogXemVideo& dialog, int k) {
  // Centres the four tiles: k = 0 to 3 gives x = -294, -98, 98 and 294. Tiles are 176 wide, which
  // leaves 20 between neighbours.
  float x = (float(k) - 1.5f) * 196;
  eng::Button* tile =
      eng::makeIconButton(panel, "btnReward" + std::to_string(k),
                          RectSpec::at(anchor::kTop, {176, 226}, {x, 150}), sprites::kSlot, [&dialog, k] {
                            // The choice must be stored first, because hiendialog picks its text
                            // by ma.
                            dialog.btnxem(k);
                            dialog.hiendialog();
                          });
  dialog::makeGlyph(tile->node(), "Icon", RectSpec::at(anchor::kTop, {96, 96}, {0, 18}),
                    kGifts[size_t(k)].glyph);
  dialog::makeValue(tile->node(), "Amount", RectSpec::at(anchor::kTop, {150, 44}, {0, 118}),
                    kGifts[size_t(k)].amount, 34);
  eng::Image* badge = eng::makeImage(tile->node(), "Left", RectSpec::at(anchor::kBottom, {110, 40}, {0, -12}),
                                     sprites::kButtonBlue);
  // The badge lies over the tile, so it lets taps through to the button beneath.
  badge->setRaycastTarget(false);
  dialog.txtLeft[size_t(k)] =
      dialog::makeValue(badge->node(), "Text", RectSpec::fill(8, 4, 8, 6), "", 24, eng::Color::white());
  dialog.btnReward[size_t(k)] = tile;
}

void buildGifts(eng::Node* root, DialogXemVideo& dialog) {
  eng::Node* bg = eng::makeNode(root, "bg", RectSpec::fill());
  dialog::makeDim(bg);
  eng::Node* panel = dialog::makeTitledPanel(bg, "Panel", RectSpec::centered({860, 420}, {0, 10}), "🎁",
                                             "free", sprites::kButtonOrange);
  dialog.txtTotalCoin = balance(panel, "Coin", -110, "🪙");
  dialog.txtTotalUsd = balance(panel, "Usd", 110, "💵");
  for (int k = 0; k < DialogXemVideo::kRewardCount; ++k) buildGift(panel, dialog, k);
  dialog::makeCloseButton(panel, [&dialog] { dialog.Close(); });
}

void buildConfirmation(eng::Node* root, DialogXemVideo& dialog) {
  eng::Node* confirm = eng::makeNode(root, "Confirm", RectSpec::fill());
  dialog::makeDim(confirm);
  eng::Node* panel = eng::makePanel(confirm, "Panel", RectSpec::centered({560, 340}))->node();
  dialog::makeGlyph(panel, "Icon", RectSpec::at(anchor::kTop, {96, 96}, {0, 24}), "🎉");
  dialog.tb = dialog::makeValue(panel, "tb", RectSpec::at(anchor::kTop, {480, 90}, {0, 126}), "", 30);
  dialog.tb->setWrap(true);
  auto answer = [&](const char* name, const char* key, float x, const char* sprite, auto action) {
    eng::Button* button =
        eng::makeButton(panel, name, RectSpec::at(anchor::kBottom, {210, 76}, {x, -28}), key, action, sprite);
    button->node()->find("Text")->addComponent<QVRUILanguage>(key);
  };
  answer("btnNhanqua", "claim", 120, sprites::kButton, [&dialog] { dialog.btnNhanqua(); });
  // confirm is captured by value, as the local pointer is gone by the time of the click. Only the
  // confirmation closes; the gift panel stays open behind it.
  answer("btnBack", "close", -120, sprites::kButtonGrey, [confirm] {
    dialog::clickSound();
    confirm->setActive(false);
  });
  confirm->setActive(false);
}

}  // namespace

DialogXemVideo* DialogXemVideo::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogXemVideo>();
  // The order fixes the child indexes: the gifts become child 0, the part named in the
  // constructor, and the confirmation child 1, which showConfirmation looks up by number.
  buildGifts(root, *dialog);
  buildConfirmation(root, *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

// A number outside the table gives an empty key instead of reading past the end.
const char* DialogXemVideo::descriptionKey(int reward) {
  return reward >= 0 && reward < kRewardCount ? kGifts[size_t(reward)].key : "";
}

// The interface's gift button opens the dialog by name.
DialogXemVideo::DialogXemVideo() : Dialog({.show = DialogLook::Show::Scale, .part = 0}) {
  registerOperation("Open", &DialogXemVideo::Open);
}

void DialogXemVideo::ready() {
  resetOnNewDay();
}

void DialogXemVideo::resetOnNewDay() {
  eng::Prefs& prefs = engine().prefs();
  int today = engine().clock().localNow().day;
  if (prefs.getInt("ngay") == today) return;
  prefs.setInt("ngay", today);
  // Counts are set, not added to, so unused claims do not carry over to the next day.
  for (int k = 0; k < kRewardCount; ++k) prefs.setInt(claimKey(k), kClaimsPerDay);
}

void DialogXemVideo::Open() {
  // Balances and claim counts are refreshed before showing, since they may have changed while the
  // dialog was closed.
  total();
  showDialog();
}

void DialogXemVideo::Close() {
  hideDialog();
}

void DialogXemVideo::btnxem(int id) {
  ma = id;
}

void DialogXemVideo::hiendialog() {
  dialog::clickSound();
  showConfirmation(true);
  tb->setText(QVRLanguage::mmmTranslation(descriptionKey(ma)));
}

// A gift with no claim left today gives nothing (its tile is greyed, so this is a late tap). The
// gift comes with a watched advert, seconds later: the claim counts then, for the gift chosen now.
void DialogXemVideo::btnNhanqua() {
  showConfirmation(false);
  hideDialog();
  if (engine().prefs().getInt(claimKey(ma)) <= 0) return;
  // The reward number is copied into the callback, because ma may hold another choice by the time
  // the advert ends.
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, reward = ma] {
    eng::Prefs& prefs = engine().prefs();
    // The count is read afresh, since an earlier advert may have used the last claim in the
    // meantime. With 1 left, this callback stores 0 and a second one stops at the check.
    int left = prefs.getInt(claimKey(reward));
    if (left <= 0) return;
    prefs.setInt(claimKey(reward), left - 1);
    giveReward(reward);
  });
}

void DialogXemVideo::giveReward(int reward) {
  Manager* manager = Manager::instance;
  eng::Camera* camera = engine().mainCamera();
  if (!manager || !camera) return;
  // Icons start from the camera's position, so the gift appears in view wherever the player has
  // scrolled.
  eng::Vec3 at = camera->node()->position();
  switch (reward) {
    case 0:
      return manager->IconFlyUsd(kUsdGift, at.x, at.y);
    case 1:
      return manager->IconFlyCoin(kSmallGift, at.x, at.y);
    case 2:
      return manager->IconFlyExp(kSmallGift, at.x, at.y);
    case 3:
      return manager->IconFlyEnergy(kSmallGift, at.x, at.y);
    default:
      return;
  }
}

void DialogXemVideo::total() {
  PlayerInfo* player = GameData::mPlayer();
  // Without a player both balances read 0.
  txtTotalCoin->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Coin) : 0));
  txtTotalUsd->setText(std::to_string(player ? player->mmmItemGetAmount(Items::Usd) : 0));
  eng::Prefs& prefs = engine().prefs();
  for (int k = 0; k < kRewardCount; ++k) {
    int left = prefs.getInt(claimKey(k));
    txtLeft[size_t(k)]->setText(std::to_string(left) + "/" + std::to_string(kClaimsPerDay));
    // A tile with no claims left cannot be pressed, though btnNhanqua still checks the count
    // itself.
    btnReward[size_t(k)]->setInteractable(left > 0);
  }
}

void DialogXemVideo::showConfirmation(bool shown) {
  if (eng::Node* confirm = node()->child(1)) confirm->setActive(shown);
}

}  // namespace game
