/*
 * Shows one growing orchard and sends the player's choice back to it. An orchard calls mmmSetTime
 * and then Open, which stores its name in the preferences and fills the texts; from then on it
 * keeps writing its time every second. The buttons change no growth themselves: they check stock
 * or payment and send "DungPhanBon" or "Skip" to the orchard named in `tenCay`. A single dialog
 * serves the orchards of the scene, so the stored name decides whose time it shows.
 */
#include "game/orchards/DialogTrongCayLauNam.h"

#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/DialogInfo.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/storage/Inventory.h"
#include "game/ui/DialogParts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr int kFertiliser = DataSanPhamNhaMay::kOrchardFertiliser;
constexpr float kWindowOffset = -170;  // left of the fertiliser panel

std::string fertiliserPicture() {
  return DataSanPhamNhaMay::spriteOf(kFertiliser);
}

// Does nothing when there is no Manager to show the message.
void notice(const char* key) {
  if (Manager::instance) Manager::instance->ThongBaoCanvas(QVRLanguage::mmmTranslation(key));
}

// Lays out the three actions side by side: fertiliser on the left, coins in the middle, advert on
// the right. The coin text is kept in the dialog because the price changes as the orchard grows.
void buildActions(eng::Node* panel, DialogTrongCayLauNam& dialog) {
  eng::Node* row = eng::makeNode(panel, "Actions", RectSpec::band(1, 120, -34));
  eng::Button* fertiliser = dialog::makeGlyphButton(
      row, "btnPhanBon", RectSpec::at(anchor::kLeft, {160, 112}, {34, 0}), sprites::kButtonBlue, "",
      "fertilizerpack", [&dialog] { dialog.btnCHonPhanBon(); });
  // The button is made with an empty glyph, and its icon gets the fertiliser's picture from the
  // goods catalogue here.
  fertiliser->node()->find("Icon")->getComponent<eng::Image>()->setSprite(fertiliserPicture());
  dialog.txtCoin = finish_now::buildCoinButton(row, RectSpec::centered({170, 112}, {0, 0}),
                                               [&dialog] { dialog.dungVang(); });
  dialog::makeGlyphButton(row, "btnSkipAd", RectSpec::at(anchor::kRight, {160, 112}, {-34, 0}),
                          sprites::kButton, "🎬", "watchvideo", [&dialog] { dialog.dungAd(); });
}

void buildFertiliser(eng::Node* part, DialogTrongCayLauNam& dialog) {
  eng::Node* panel = eng::makePanel(part, "Panel", RectSpec::centered({320, 380}, {330, 10}))->node();
  // Hides just this panel; the orchard window beside it stays open.
  dialog::makeCloseButton(panel, [part] {
    dialog::clickSound();
    part->setActive(false);
  });
  dialog::makeLabel(panel, "Title", RectSpec::at(anchor::kTop, {260, 50}, {0, 30}), "fertilizerpack", 30);
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTop, {130, 120}, {0, 88}), sprites::kSlot);
  // The frame is only decoration and should not catch taps.
  frame->setRaycastTarget(false);
  dialog::makeGlyph(frame->node(), "Fertiliser", RectSpec::fill(16, 12, 16, 12), "")
      ->setSprite(fertiliserPicture());
  // Left empty here; ShowDetail writes the stock into it.
  dialog.txtSLPhanbon =
      dialog::makeValue(panel, "txtSLPhanbon", RectSpec::at(anchor::kTop, {200, 46}, {0, 218}), "", 32);
  eng::Button* use = eng::makeButton(panel, "btnDungPhanBon",
                                     RectSpec::at(anchor::kBottom, {220, 86}, {0, -26}), "ok", [&dialog] {
                                       dialog::clickSound();
                                       dialog.dungPhanBon();
                                     });
  use->node()->find("Text")->addComponent<QVRUILanguage>("ok");
}

}  // namespace

// Builds the window first and the fertiliser panel after it, because showFertiliser finds the
// panel by its child index 2. Both are hidden at the end, so the dialog starts closed.
DialogTrongCayLauNam* DialogTrongCayLauNam::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogTrongCayLauNam>();
  eng::Node* panel = finish_now::buildWindow(
      root, kWindowOffset, [dialog] { dialog->Close(); },
      [dialog] {
        // The name and kind are read when the button is pressed, so the info dialog opens for the
        // orchard shown then, not for the one at building time.
        if (DialogInfo::instance)
          DialogInfo::instance->OpenFor(dialog->tenCay, int(DialogInfo::Loai::caylaunam), dialog->idCay);
      });
  finish_now::buildUpgradeButton(panel);
  dialog->header = finish_now::buildHeader(panel, {.icon = "imgSp", .title = "txtName", .titleSize = 34});
  buildActions(panel, *dialog);
  buildFertiliser(eng::makeNode(root, "PhanBon", RectSpec::fill()), *dialog);
  dialog->setPartsShown(false);
  dialog->showFertiliser(false);
  return dialog;
}

DialogTrongCayLauNam::DialogTrongCayLauNam() : Dialog({.parts = 2, .clicks = false, .hidesButtons = true}) {
  registerOperation("Close", &DialogTrongCayLauNam::Close);
  registerOperation("btnCHonPhanBon", &DialogTrongCayLauNam::btnCHonPhanBon);
  registerOperation("dungPhanBon", &DialogTrongCayLauNam::dungPhanBon);
  registerOperation("dungVang", &DialogTrongCayLauNam::dungVang);
  registerOperation("dungAd", &DialogTrongCayLauNam::dungAd);
}

void DialogTrongCayLauNam::ready() {
  // Preferences outlast the game, so the name from the last session is replaced by a placeholder.
  // Without this an orchard could start writing into a dialog that was not opened for it. No
  // orchard may itself be called "a".
  engine().prefs().setString(kShowKey, kNobody);
}

bool DialogTrongCayLauNam::serves(const std::string& name) const {
  return engine().prefs().getString(kShowKey) == name;
}

void DialogTrongCayLauNam::showFertiliser(bool shown) {
  // Showing the window does not bring up this panel; btnCHonPhanBon does, and Close hides it
  // again.
  if (eng::Node* panel = node()->child(kFertiliserPanel)) panel->setActive(shown);
}

// The name and kind are set before ShowDetail, which reads both. The coin price is not set here:
// mmmSetTime must have run before, or the price of the orchard opened last would be shown and
// charged.
void DialogTrongCayLauNam::Open(const std::string& name, int id) {
  idCay = id;
  engine().prefs().setString(kShowKey, name);
  tenCay = name;
  ShowDetail();
  showDialog();
}

void DialogTrongCayLauNam::ShowDetail() {
  const CayLauNamRow* row = DataCayLauNam::row(idCay);
  // An unknown kind leaves the previous texts in place.
  if (!row) return;
  eng::Prefs& prefs = engine().prefs();
  header.title->setText(QVRLanguage::mmmTranslation(row->name) + "-" + QVRLanguage::mmmTranslation("Level") +
                        " " + std::to_string(prefs.getInt("lv" + tenCay)));
  txtCoin->setText(std::to_string(vang));
  // Shows the stock against the one pack needed: with three packs it reads "3/1".
  txtSLPhanbon->setText(std::to_string(Inventory::goodsCount(prefs, Loai::spnhamay, kFertiliser)) + "/1");
  header.icon->setSprite(row->iconsanpham);
}

// The key stays: the orchard goes on refreshing the hidden dialog.
void DialogTrongCayLauNam::Close() {
  hideDialog();
  showFertiliser(false);
}

// The returned price is kept in `vang`, so dungVang charges what was last worked out for the time
// left, and ShowDetail can write it again.
void DialogTrongCayLauNam::mmmSetTime(int time, int timegoc) {
  vang = finish_now::showTimeLeft(header, txtCoin, time, timegoc);
}

void DialogTrongCayLauNam::btnCHonPhanBon() {
  dialog::clickSound();
  // The orchard sets this flag when it is fertilised and clears it at harvest, so the panel opens
  // once per cycle at most after a pack is used.
  if (engine().prefs().getInt("dungphanbon" + tenCay) != 0) return notice("usedfertilizer");
  showFertiliser(true);
}

void DialogTrongCayLauNam::dungPhanBon() {
  // Only looks at the stock. The pack is taken by the orchard in DungPhanBon, which also closes
  // this dialog; taking it here too would cost two.
  if (Inventory::goodsCount(engine().prefs(), Loai::spnhamay, kFertiliser) <= 0)
    return notice("notenoughfertilizer");
  scene().send(tenCay, "DungPhanBon");
}

// The dialog stays open; the orchard's next tick ripens it and closes the dialog.
void DialogTrongCayLauNam::dungVang() {
  dialog::clickSound();
  // The orchard is skipped only when the payment went through.
  if (finish_now::payCoins(vang)) scene().send(tenCay, "Skip");
}

void DialogTrongCayLauNam::dungAd() {
  dialog::clickSound();
  // The name is copied into the callback, because the dialog may have been opened for another
  // orchard by the time the advert ends; the reward must go to the one it was watched for.
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name = tenCay] { scene().send(name, "Skip"); });
}

}  // namespace game
