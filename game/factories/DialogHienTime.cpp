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
#include "game/factories/DialogXemTime.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/meta/QVRLanguage.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/ui/DialogParts.h"
#include "game/ui/TimeTexts.h"
#include "game/world/DialogTimeXay.h"
#include "game/world/Manager.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

void buildHeader(eng::Node* panel, DialogHienTime& dialog) {
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTopLeft, {160, 150}, {34, 34}), sprites::kSlot);
  frame->setRaycastTarget(false);
  dialog.imgIcon = dialog::makeGlyph(frame->node(), "imgIcon", RectSpec::fill(16, 14, 16, 16), "");
  dialog.txtName =
      dialog::makeValue(panel, "txtName", RectSpec::at(anchor::kTopLeft, {340, 56}, {216, 40}), "", 40);
  dialog.txtName->setAlignment(eng::Align::Start, eng::Align::Center);
  eng::Node* timer = eng::makeNode(panel, "Timer", RectSpec::at(anchor::kTopLeft, {360, 64}, {212, 110}));
  dialog::makeGlyph(timer, "Icon", RectSpec::at(anchor::kLeft, {54, 54}), "⏳");
  dialog.imgFill = eng::makeBar(timer, "Bar", RectSpec::fill(62, 12, 0, 12), 0, eng::Color::white());
  dialog.txtTime = dialog::makeValue(dialog.imgFill->node()->parent(), "txtTime", RectSpec::fill(0, 0, 0, 2), "",
                                     28, eng::Color::white());
  dialog.txtTime->setOutline(dialog::kOutline, 3);
}

void buildActions(eng::Node* panel, DialogHienTime& dialog) {
  eng::Node* row = eng::makeNode(panel, "Actions", RectSpec::band(1, 120, -34));
  eng::Button* coins = eng::makeButton(
      row, "btnDungVang", RectSpec::at(anchor::kLeft, {200, 112}, {90, 0}), "0", [&dialog] { dialog.skip(); },
      sprites::kButtonOrange);
  dialog::makeGlyph(coins->node(), "Icon", RectSpec::at(anchor::kTop, {56, 56}, {0, 10}), "🪙");
  eng::UiRect::on(*coins->node()->find("Text")).set(RectSpec::band(1, 40, -8));
  dialog.txtCoin = coins->node()->find("Text")->getComponent<eng::Text>();
  dialog::makeGlyphButton(row, "btnSkipAd", RectSpec::at(anchor::kRight, {200, 112}, {-90, 0}), sprites::kButton,
                          "🎬", "watchvideo", [&dialog] { dialog.skipAd(); });
}

}  // namespace

DialogHienTime* DialogHienTime::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogHienTime>();
  dialog::makeDim(root);
  eng::Node* part = eng::makeNode(root, "bg", RectSpec::fill());
  eng::Node* panel = eng::makePanel(part, "bg", RectSpec::centered({600, 400}, {0, 10}))->node();
  eng::makeButton(
      panel, "btnClose", RectSpec::at(anchor::kTopRight, {64, 64}, {18, -18}), "X",
      [dialog] {
        dialog::clickSound();
        dialog->Close();
      },
      sprites::kButtonRed);
  dialog::makeInfoButton(panel, [dialog] {
    if (DialogInfo::instance) DialogInfo::instance->OpenFor(dialog->tenOB, dialog->infoKind, dialog->idOB);
  });
  dialog::makeGlyphButton(panel, "btnUpgrade", RectSpec::at(anchor::kTopRight, {64, 64}, {-70, -18}),
                          sprites::kButtonBlue, "⬆️", "", [dialog] {
                            dialog::clickSound();
                            dialog->scene().send(names::kDialogUpgrade, "Open");
                          });
  buildHeader(panel, *dialog);
  buildActions(panel, *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

DialogHienTime::DialogHienTime() : Dialog({.parts = 2, .clicks = false, .hidesButtons = true}) {
  registerOperation("Close", &DialogHienTime::Close);
  registerOperation("skip", &DialogHienTime::skip);
  registerOperation("skipAd", &DialogHienTime::skipAd);
}

void DialogHienTime::ready() { engine().prefs().setString(kShowKey, kNobody); }

bool DialogHienTime::serves(const std::string& name) const {
  return engine().prefs().getString(kShowKey) == name;
}

void DialogHienTime::hienTime(int kind, int id, const std::string& name) {
  tenOB = name;
  idOB = id;
  infoKind = int(kind == int(Loai::vatnuoi) ? DialogInfo::Loai::chuongvatnuoi : DialogInfo::Loai::caylaunam);
  engine().prefs().setString(kShowKey, name);
  if (kind == int(Loai::vatnuoi)) {
    if (const VatNuoi* row = DataVatNuoi::row(id)) {
      txtName->setText(QVRLanguage::mmmTranslation(row->name));
      imgIcon->setSprite(row->iconsanpham);
    }
  } else if (kind == int(Loai::caylaunam)) {
    if (const CayLauNamRow* row = DataCayLauNam::row(id)) {
      txtName->setText(QVRLanguage::mmmTranslation(row->name));
      imgIcon->setSprite(row->iconsanpham);
    }
  }
  showDialog();
}

void DialogHienTime::Close() {
  engine().prefs().setString(kShowKey, kNobody);
  hideDialog();
}

void DialogHienTime::mmmSetTime(int time, int timegoc) {
  coin = DialogXemTime::coinPrice(time);
  txtCoin->setText(std::to_string(coin));
  txtTime->setText(timeText(time));
  imgFill->setFillAmount(timegoc > 0 ? float(timegoc - time) / float(timegoc) : 1.f);
}

void DialogHienTime::skip() {
  dialog::clickSound();
  PlayerInfo* player = GameData::mPlayer();
  if (!player || !player->isItemEnough(Items::Coin, coin, false, true)) return;
  if (Manager::instance) Manager::instance->TangCoin(-coin);
  finish(tenOB);
}

// The reward may come once the dialog serves another object: it finishes the one it was asked for.
void DialogHienTime::skipAd() {
  dialog::clickSound();
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name = tenOB] { finish(name); });
}

void DialogHienTime::finish(const std::string& name) {
  scene().send(name, "Skip");
  if (serves(name)) Close();
}

}  // namespace game
