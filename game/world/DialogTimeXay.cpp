#include "game/world/DialogTimeXay.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/ui/DialogParts.h"
#include "game/ui/FinishNow.h"
#include "game/ui/TimeTexts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

// The world canvas is a box centred on the point shown; the bubble sits in its upper part, so it
// floats above the object's picture and points down at it.
constexpr eng::Vec2 kCanvasSize{340, 860};
constexpr eng::Vec2 kBubbleSize{340, 222};
constexpr float kTailSize = 30, kTailEdge = 6;
constexpr eng::Color kFill = eng::Color::rgb(120, 200, 90);
// The panel picture's border and lower fill, so the tail continues it.
constexpr eng::Color kPanelEdge = eng::Color::rgb(190, 142, 96);
constexpr eng::Color kPanelFill = eng::Color::rgb(246, 230, 202);

// A square turned on its corner, half out of the panel's lower edge.
eng::Image* tailSquare(eng::Node* parent, const char* name, float size, float below, eng::Color color) {
  eng::Image* square = eng::makeImage(parent, name, RectSpec::at(anchor::kBottom, {size, size}, {0, below}),
                                      sprites::kWhite, color);
  square->node()->setLocalRotation(45);
  square->setRaycastTarget(false);
  return square;
}

void buildBubble(eng::Node* bubble, DialogTimeXay& dialog) {
  dialog::makeGlyph(bubble, "Hourglass", RectSpec::at(anchor::kTopLeft, {54, 54}, {26, 20}), "⏳");
  dialog.txtTime =
      dialog::makeValue(bubble, "txtTime", RectSpec::at(anchor::kTop, {190, 54}, {18, 20}), "0:0", 40);
  dialog.imgFill = eng::makeBar(bubble, "Progress", RectSpec::at(anchor::kTop, {270, 30}, {0, 86}), 0, kFill);
  eng::Button* coins = eng::makeButton(
      bubble, "btnXayNhanh", RectSpec::at(anchor::kBottomLeft, {136, 72}, {24, -22}), "5",
      [&dialog] { dialog.xaynhanh(); }, sprites::kButtonOrange);
  eng::UiRect::on(*coins->node()->find("Text")).set(RectSpec::fill(14, 8, 62, 10));
  dialog::makeGlyph(coins->node(), "Coin", RectSpec::at(anchor::kRight, {46, 46}, {-16, -2}), "🪙");
  eng::Button* video =
      eng::makeIconButton(bubble, "btnXayNhanhAd", RectSpec::at(anchor::kBottomRight, {136, 72}, {-24, -22}),
                          sprites::kButtonBlue, [&dialog] { dialog.xaynhanhAd(); });
  dialog::makeGlyph(video->node(), "Video", RectSpec::fill(40, 10, 40, 12), "📺");
}

}  // namespace

DialogTimeXay* DialogTimeXay::mmmBuild(eng::Scene& scene) {
  eng::Canvas* canvas = eng::makeCanvas(scene, kNodeName, kCanvasOrder);
  canvas->setWorldSpace(kCanvasSize);
  auto* dialog = canvas->node()->addComponent<DialogTimeXay>();
  eng::Node* bubble = eng::makeNode(canvas->node(), "Bubble", RectSpec::at(anchor::kTop, kBubbleSize));
  float tipBelow = kTailSize / 2 + 4;
  tailSquare(bubble, "TailEdge", kTailSize + kTailEdge, tipBelow, kPanelEdge);
  eng::Node* panel = eng::makePanel(bubble, "Panel", RectSpec::fill())->node();
  tailSquare(panel, "Tail", kTailSize, tipBelow - kTailEdge / 2, kPanelFill);
  buildBubble(panel, *dialog);
  dialog->setPartsShown(false);
  return dialog;
}

// The bubble is scaled away rather than switched off, so its closing routine keeps running.
DialogTimeXay::DialogTimeXay() : Dialog({.show = DialogLook::Show::Scale, .part = 0, .clicks = false}) {}

void DialogTimeXay::ready() {
  engine().prefs().setString(kShowKey, kNobody);
}

void DialogTimeXay::show(const std::string& name, float x, float y) {
  tenOb = name;
  node()->setPosition({x, y, 0});
  engine().prefs().setString(kShowKey, name);
  showDialog();
  stopRoutine(hien);
  hien = startRoutine(autoClose());
}

eng::Routine DialogTimeXay::autoClose() {
  co_await eng::wait(kLifeSeconds);
  Close();
}

void DialogTimeXay::Close() {
  engine().prefs().setString(kShowKey, kNobody);
  hideDialog();
}

bool DialogTimeXay::serves(const std::string& name) const {
  return engine().prefs().getString(kShowKey) == name;
}

void DialogTimeXay::mmmSetTime(int secondsLeft, int totalSeconds) {
  if (txtTime) txtTime->setText(timeText(secondsLeft));
  if (imgFill && totalSeconds > 0)
    imgFill->setFillAmount(float(totalSeconds - secondsLeft) / float(totalSeconds));
}

void DialogTimeXay::xaynhanh() {
  dialog::clickSound();
  if (finish_now::payCoins(kSpeedUpCoins)) finishServedObject();
}

void DialogTimeXay::xaynhanhAd() {
  dialog::clickSound();
  // The reward comes seconds later, when the bubble may serve another object: it finishes the one
  // the advert was asked for.
  QVRAdsManager::showRewardAdsOrNotice(adCaller_, [this, name = tenOb] {
    scene().send(name, "xaynhanh");
    if (serves(name)) Close();
  });
}

void DialogTimeXay::finishServedObject() {
  scene().send(tenOb, "xaynhanh");
  Close();
}

}  // namespace game
