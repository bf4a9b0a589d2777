/*
 * Builds one small yes/no window that is reused for different questions. No is bound here to
 * Close(), while Yes gets no action here, so the opener has to clear and set the listeners of
 * btnCo after Open(). Yes does not close the window by itself either: the opener's action has to
 * call Close(), as the factory dialog does once a cell is paid for.
 */
#include "game/factories/DialogDungVang.h"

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

eng::Button* answer(eng::Node* panel, const char* name, const char* key, float x, const char* sprite) {
  eng::Button* button =
      eng::makeButton(panel, name, RectSpec::at(anchor::kBottom, {220, 84}, {x, -30}), key, {}, sprite);
  // The result of find() is used unchecked, so the label that makeButton() creates has to be named
  // "Text".
  button->node()->find("Text")->addComponent<QVRUILanguage>(key);
  return button;
}

void buildPanel(eng::Node* panel, DialogDungVang& dialog) {
  dialog::makeGlyph(panel, "Icon", RectSpec::at(anchor::kTop, {110, 110}, {0, -50}), "🪙");
  dialog.txtThongBao = dialog::makeValue(panel, "txtThongBao", RectSpec::fill(40, 80, 40, 130), "", 36);
  dialog.txtThongBao->setWrap(true);
  dialog.btnCo = answer(panel, "btnCo", "yes", -130, sprites::kButton);
  answer(panel, "btnKhong", "no", 130, sprites::kButtonRed)->addListener([&dialog] { dialog.Close(); });
}

}  // namespace

DialogDungVang* DialogDungVang::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  auto* dialog = root->addComponent<DialogDungVang>();
  dialog::makeDim(root);
  buildPanel(eng::makePanel(root, "Panel", RectSpec::centered({620, 380}, {0, 20}))->node(), *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

DialogDungVang::DialogDungVang() : Dialog({.parts = 2}) {
  registerOperation("Open", [this](const eng::Arg& text) { Open(eng::argString(text)); });
  registerOperation("Close", &DialogDungVang::Close);
}

void DialogDungVang::Open(const std::string& text) {
  setPartsShown(true);
  txtThongBao->setText(text);
  openingSteps(true);
}

void DialogDungVang::Close() {
  hideDialog();
}

}  // namespace game
