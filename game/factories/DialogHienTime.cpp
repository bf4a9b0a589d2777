/*
 * Shows the remaining time of one pen or orchard and lets the player end the wait with coins or an
 * advert. hienTime() selects the object and writes its name to prefs, which is how serves() tells
 * who is on show. mmmSetTime() then refreshes the header and stores the price that skip() charges.
 * Both ways of finishing meet in finish(), which sends "Skip" to the object by name and closes the
 * dialog if it still serves that object.
 */
#include "game/factories/DialogHienTime.h"

#include <functional>
#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/factories/DialogInfo.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/meta/QVRLanguage.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/ui/DialogParts.h"
#include "game/world/DialogTimeXay.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

void buildActions(eng::Node* panel, DialogHienTime& dialog) {
  eng::Node* row = eng::makeNode(panel, "Actions", RectSpec::band(1, 120, -34));
  dialog.txtCoin = finish_now::buildCoinButton(row, RectSpec::at(anchor::kLeft, {200, 112}, {90, 0}),
                                               [&dialog] { dialog.skip(); });
  dialog::makeGlyphButton(row, "btnSkipAd", RectSpec::at(anchor::kRight, {200, 112}, {-90, 0}),
                          sprites::kButton, "🎬", "watchvideo", [&dialog] { dialog.skipAd(); });
}

}  // namespace

DialogHienTime* DialogHienTime::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogHienTime>();
  eng::Node* panel = finish_now::buildWindow(
      root, 0, [dialog] { dialog->Close(); },
      [dialog] {
        if (DialogInfo::instance)
          DialogInfo::instance->OpenFor(dialog->tenOB, dialog->infoKind, dialog->idOB);
      });
  finish_now::buildUpgradeButton(panel);
  dialog->header = finish_now::buildHeader(panel, {.icon = "imgIcon", .title = "txtName", .titleSize = 40});
  buildActions(panel, *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

DialogHienTime::DialogHienTime() : Dialog({.parts = 2, .clicks = false, .hidesButtons = true}) {
  registerOperation("Close", &DialogHienTime::Close);
  registerOperation("skip", &DialogHienTime::skip);
  registerOperation("skipAd", &DialogHienTime::skipAd);
}

void DialogHienTime::ready() {
  // A name left in the key from earlier must not count as being on show, so the key is reset
  // before the dialog is used.
  engine().prefs().setString(kShowKey, kNobody);
}

bool DialogHienTime::serves(const std::string& name) const {
  return engine().prefs().getString(kShowKey) == name;
}

void DialogHienTime::hienTime(int kind, int id, const std::string& name) {
  tenOB = name;
  idOB = id;
  // The two enums number their kinds differently: a pen is 1 here but 4 in DialogInfo, and an
  // orchard is 0 here but 5 there. The info button passes infoKind on, so it has to hold the
  // DialogInfo number.
  infoKind = int(kind == int(Loai::vatnuoi) ? DialogInfo::Loai::chuongvatnuoi : DialogInfo::Loai::caylaunam);
  engine().prefs().setString(kShowKey, name);
  if (kind == int(Loai::vatnuoi)) {
    if (const VatNuoi* row = DataVatNuoi::row(id)) {
      header.title->setText(QVRLanguage::mmmTranslation(row->name));
      header.icon->setSprite(row->iconsanpham);
    }
  } else if (kind == int(Loai::caylaunam)) {
    if (const CayLauNamRow* row = DataCayLauNam::row(id)) {
      header.title->setText(QVRLanguage::mmmTranslation(row->name));
      header.icon->setSprite(row->iconsanpham);
    }
  }
  showDialog();
}

void DialogHienTime::Close() {
  // Clearing the name makes serves() false for the object that was on show, so a later finish()
  // for it leaves the dialog alone.
  engine().prefs().setString(kShowKey, kNobody);
  hideDialog();
}

void DialogHienTime::mmmSetTime(int time, int timegoc) {
  // The price shown and the price charged come from the same call, so skip() takes what the player
  // last saw.
  coin = finish_now::showTimeLeft(header, txtCoin, time, timegoc);
}

void DialogHienTime::skip() {
  dialog::clickSound();
  if (finish_now::payCoins(coin)) finish(tenOB);
}

// The reward may come once the dialog serves another object: it finishes the one it was asked for.
void DialogHienTime::skipAd() {
  dialog::clickSound();
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name = tenOB] { finish(name); });
}

void DialogHienTime::finish(const std::string& name) {
  scene().send(name, "Skip");
  // By now the dialog may be closed or show another object, and then it must stay as it is.
  if (serves(name)) Close();
}

}  // namespace game
