/*
 * Sells a fence upgrade once, for coins or for dollars, through a dialog with a before-and-after
 * preview. mmmBuild assembles the dialog closed, and each price button runs the same steps: check
 * the saved fence flag, check the money, take it, save the flag, announce the change and close.
 * The flag in the prefs is shared by both ways of paying, so buying with one currency also shuts
 * off the other.
 */
#include "game/build/UpgradeHangRao.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/build/LandKeys.h"
#include "game/build/MoThemODat.h"
#include "game/build/NangCapHangRao.h"
#include "game/core/GameData.h"
#include "game/meta/btnSetting.h"
#include "game/ui/DialogParts.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr int kCanvasOrder = 56;

// Before and after: the plain fence and gate, an arrow, the white fence under its green arch.
void buildPreview(eng::Node* panel) {
  // The left pair covers 30 to 230 and the right pair 320 to 520, each overlapping by 20 so that
  // fence and gate join. The arrow, centred in the 560 width, takes 250 to 310 between them.
  eng::Image* well =
      eng::makeImage(panel, "Preview", RectSpec::at(anchor::kTop, {560, 170}, {0, 96}), sprites::kSlot);
  well->setRaycastTarget(false);
  auto picture = [&](const char* name, float x, const char* sprite) {
    eng::Image* image =
        eng::makeImage(well->node(), name, RectSpec::at(anchor::kLeft, {110, 100}, {x, 0}), sprite);
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
  };
  picture("Fence", 30, "shape:fence");
  picture("Gate", 120, "shape:gate");
  dialog::makeGlyph(well->node(), "Arrow", RectSpec::centered({60, 60}), "➡️");
  picture("Fence2", 320, "shape:fence2");
  picture("Gate2", 410, "shape:gate2");
}

// The offsets -135 and 135 with a width of 240 leave 30 between the two buttons.
eng::Button* priceButton(eng::Node* panel, const char* name, float x, const char* sprite, const char* glyph,
                         int price, std::function<void()> onClick) {
  eng::Button* button = eng::makeIconButton(panel, name, RectSpec::at(anchor::kBottom, {240, 86}, {x, -28}),
                                            sprite, std::move(onClick));
  dialog::makeGlyph(button->node(), "Icon", RectSpec::at(anchor::kLeft, {52, 52}, {18, -2}), glyph);
  dialog::makeValue(button->node(), "Text", RectSpec::fill(76, 8, 18, 12), std::to_string(price), 40,
                    eng::Color::white())
      ->setOutline(dialog::kOutline, 3);
  return button;
}

}  // namespace

UpgradeHangRao* UpgradeHangRao::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* upgrade = root->addComponent<UpgradeHangRao>();
  dialog::makeDim(root);
  eng::Node* panel = dialog::makeTitledPanel(root, "dialog", RectSpec::centered({660, 480}), "🏡", "fence",
                                             sprites::kButtonBlue);
  buildPreview(panel);
  dialog::makeLabel(panel, "Detail", RectSpec::at(anchor::kTop, {580, 80}, {0, 280}), "fenceupgrade", 28);
  dialog::makeCloseButton(panel, [upgrade] { upgrade->Close(); });
  priceButton(panel, "btnVang", -135, sprites::kButtonOrange, "🪙", kCoinPrice,
              [upgrade] { upgrade->MoBangVang(); });
  priceButton(panel, "btnTien", 135, sprites::kButton, "💵", kUsdPrice, [upgrade] { upgrade->MoBangTien(); });
  // Comes last because the backdrop and the panel must exist before they can be hidden.
  upgrade->setPartsShown(false);
  return upgrade;
}

// The two parts are the backdrop and the panel, children 0 and 1 of the root. The registered names
// let these methods be called by string.
UpgradeHangRao::UpgradeHangRao() : Dialog({.parts = 2}) {
  registerOperation("Open", &UpgradeHangRao::Open);
  registerOperation("Close", &UpgradeHangRao::Close);
  registerOperation("MoBangVang", &UpgradeHangRao::MoBangVang);
  registerOperation("MoBangTien", &UpgradeHangRao::MoBangTien);
}

void UpgradeHangRao::Open() {
  showDialog();
}

void UpgradeHangRao::Close() {
  // A purchase that is refused also ends here, so closing must do nothing when the dialog isn't
  // shown.
  if (isShown()) hideDialog();
}

// Once only: a second press, or a fence already upgraded, pays nothing.
void UpgradeHangRao::MoBangVang() {
  PlayerInfo* player = GameData::mPlayer();
  if (!player || !Manager::instance || engine().prefs().getInt(land_keys::kFence) != 0) return Close();
  // Too few coins leaves the dialog open with nothing changed, so the player can still pick
  // dollars.
  if (!player->isItemEnough(Items::Coin, kCoinPrice, false, true)) return;
  Manager::instance->TangCoin(-kCoinPrice);
  // Saved before the announcement, so whatever reads the flag while handling it finds the fence
  // upgraded.
  engine().prefs().setInt(land_keys::kFence, 1);
  thayhangRao();
  Close();
}

void UpgradeHangRao::MoBangTien() {
  PlayerInfo* player = GameData::mPlayer();
  // Tests the same flag as the coin path, so one purchase rules out both.
  if (!player || !Manager::instance || engine().prefs().getInt(land_keys::kFence) != 0) return Close();
  if (!player->isItemEnough(Items::Usd, kUsdPrice, false, true)) return;
  Manager::instance->TangUsd(-kUsdPrice);
  engine().prefs().setInt(land_keys::kFence, 1);
  thayhangRao();
  Close();
}

// Only announces the change; paying and saving are up to the callers. The gate is reached by its
// node name and the parcels through their own list, while the settings object is told only if it
// exists.
void UpgradeHangRao::thayhangRao() {
  scene().send(NangCapHangRao::kNodeName, "nangcap");
  for (MoThemODat* parcel : MoThemODat::all()) parcel->node()->send("nangcap");
  if (btnSetting::instance) btnSetting::instance->hoanthanhnv();
}

}  // namespace game
