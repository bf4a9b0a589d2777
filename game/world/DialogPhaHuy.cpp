/*
 * Builds a panel that asks whether to demolish an object, fills it in for the object at hand and
 * passes on the player's answer. mmmBuild makes the widgets once and leaves them hidden, while
 * buildPanel stores the changing ones in the dialog's fields. HienThongTin opens the panel and
 * writes into those fields, so it needs a dialog made by mmmBuild. It also keeps the object's
 * name, which phahuy uses to address its DestroyOb message.
 */
#include "game/world/DialogPhaHuy.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr eng::Color kGain = eng::Color::rgb(46, 130, 40);

// A sunken row with an emoji and a value beside the object's icon.
eng::Text* refundRow(eng::Node* panel, const char* name, float y, const char* glyph) {
  eng::Image* row =
      eng::makeImage(panel, name, RectSpec::at(anchor::kTopRight, {250, 76}, {-60, y}), sprites::kSlot);
  dialog::makeGlyph(row->node(), "Icon", RectSpec::at(anchor::kLeft, {56, 56}, {14, 0}), glyph);
  eng::Text* value = dialog::makeValue(row->node(), "Value", RectSpec::fill(84, 8, 16, 8), "", 38, kGain);
  value->setAlignment(eng::Align::Start, eng::Align::Center);
  return value;
}

void buildPanel(eng::Node* panel, DialogPhaHuy& dialog) {
  dialog::makeLabel(panel, "Question", RectSpec::at(anchor::kTop, {560, 56}, {0, 66}), "demolishconfirm", 34);
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTopLeft, {200, 190}, {60, 134}), sprites::kSlot);
  eng::Image* picture = eng::makeImage(frame->node(), "icon", RectSpec::centered({136, 128}), "");
  picture->setPreserveAspect(true);
  picture->setRaycastTarget(false);
  dialog.icon = picture;
  dialog.txtmoney = refundRow(panel, "Money", 140, "💵");
  dialog.txtcongNhan = refundRow(panel, "Workers", 240, "👷");
  // Both buttons share this recipe and differ in the member function they run. The click handler
  // copies op but holds dialog by reference, so the component must live as long as its buttons.
  auto answer = [&](const char* name, const char* key, float x, const char* sprite,
                    void (DialogPhaHuy::*op)()) {
    eng::Button* button = eng::makeButton(
        panel, name, RectSpec::at(anchor::kBottom, {220, 80}, {x, -30}), key,
        [&dialog, op] { (dialog.*op)(); }, sprite);
    button->node()->find("Text")->addComponent<QVRUILanguage>(key);
  };
  answer("btnYes", "yes", -130, sprites::kButtonRed, &DialogPhaHuy::phahuy);
  answer("btnNo", "cancel", 130, sprites::kButton, &DialogPhaHuy::cancel);
}

}  // namespace

DialogPhaHuy* DialogPhaHuy::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogPhaHuy>();
  // Made before the panel, so the backdrop becomes child 0 and the panel child 1.
  dialog::makeDim(root);
  eng::Node* panel = dialog::makeTitledPanel(root, "Panel", RectSpec::centered({680, 470}), "🧨", "delete",
                                             sprites::kButtonRed);
  buildPanel(panel, *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

std::string DialogPhaHuy::signedText(int n) {
  // Zero takes the plus branch and gives "+0".
  return (n < 0 ? "-" : "+") + std::to_string(n < 0 ? -n : n);
}

void DialogPhaHuy::HienThongTin(const ThongTin& thongTin, const std::string& tenOB) {
  Open();
  tendoiTuong = tenOB;
  icon->setSprite(thongTin.icon);
  icon->setNativeSize();
  txtmoney->setText(signedText(thongTin.tienHoan));
  bool buildings = thongTin.loai == Loai::congtrinh;
  // The value's parent is the whole row made by refundRow, emoji included. It is set both ways
  // because one dialog serves many objects: a building shown after a decoration needs the row
  // back.
  txtcongNhan->node()->parent()->setActive(buildings);
  if (buildings) txtcongNhan->setText(signedText(thongTin.congNhan));
}

void DialogPhaHuy::phahuy() {
  dialog::clickSound();
  scene().send(tendoiTuong, "DestroyOb");
}

void DialogPhaHuy::cancel() {
  Close();
}

void DialogPhaHuy::Open() {
  showDialog();
}

void DialogPhaHuy::Close() {
  hideDialog();
}

}  // namespace game
