/*
 * Builds the HUD's nodes on one canvas and stores pointers to the parts that change in the
 * manager's `hud`, so the manager can write to them later. Small helpers make the repeated shapes,
 * a counter pill and a round button, and the three build steps place them with fixed offsets. Most
 * buttons only send a named operation through the scene when clicked, so a dialog need not exist
 * while the HUD is being built. Offsets count from the chosen corner, with y growing downward.
 */
#include "game/world/Hud.h"

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/btnSetting.h"
#include "game/world/Manager.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

using eng::anchor::kBottomLeft;
using eng::anchor::kBottomRight;
using eng::anchor::kTopLeft;
using eng::anchor::kTopRight;

constexpr eng::Color kPill{0.2f, 0.13f, 0.08f, 0.78f};
constexpr eng::Color kCream = eng::Color::rgb(255, 248, 228);
// Every button's label has the one size and up to two lines, in a box wider than the button that
// stays inside the screen's edges.
constexpr float kLabelSize = 17, kLabelWidth = 108, kLabelHeight = 50, kLabelRise = 14, kEdge = 4;

// How far a label box centred under a button must shift to stay on screen.
float labelShift(eng::Vec2 corner, eng::Vec2 at, float size) {
  // The corner's x tells which side `at` is measured from: 0 for left, 1 for right, and anything
  // else for the middle. A button of size 92 at x 18 has its centre at 64 and its label from 10 to
  // 118, so nothing shifts; at x 0 the label would start at -8 and move right by 12.
  float screen = eng::Canvas::kReferenceSize.x;
  float centre = corner.x == 0   ? at.x + size / 2
                 : corner.x == 1 ? screen + at.x - size / 2
                                 : screen / 2 + at.x;
  float left = centre - kLabelWidth / 2, right = centre + kLabelWidth / 2;
  if (left < kEdge) return kEdge - left;
  if (right > screen - kEdge) return screen - kEdge - right;
  return 0;
}

// A click that sends an operation to a dialog by name (nothing when that dialog is not there yet).
std::function<void()> sendTo(eng::Scene& scene, std::string object, std::string op) {
  // The names are copied into the closure, but the scene is held by reference, so it must outlive
  // the button. Both the settings instance and the target are looked up at the click, not when the
  // HUD is built.
  return [&scene, object = std::move(object), op = std::move(op)] {
    if (btnSetting::instance) btnSetting::instance->click();
    scene.send(object, op);
  };
}

eng::Text* counterText(eng::Node* parent, float size) {
  eng::Text* text = makeOutlinedText(parent, "Text", "0", size, eng::Color::white());
  // The 64 on the left clears the icon, which is 72 wide and starts 10 outside the pill, so it
  // reaches 62.
  text->node()->getComponent<eng::UiRect>()->set(eng::RectSpec::fill(64, 4, 14, 4));
  text->setAlignment(eng::Align::Center, eng::Align::Center);
  return text;
}

// A dark rounded pill with an icon standing out on its left and a number.
eng::Text* counter(eng::Node* hud, const char* name, const char* iconName, const char* icon, float x) {
  eng::Image* pill =
      eng::makeImage(hud, name, eng::RectSpec::at(kTopRight, {196, 54}, {x, 20}), "shape:panel_dark", kPill);
  eng::Image* picture =
      eng::makeImage(pill->node(), iconName, eng::RectSpec::at(eng::anchor::kLeft, {72, 68}, {-10, 0}), icon);
  // The box is 72 by 68, so without this a picture of another shape would be stretched.
  picture->setPreserveAspect(true);
  return counterText(pill->node(), 30);
}

// A round button: a cream disc with an emoji and a label under it.
eng::Button* roundButton(eng::Node* hud, const char* name, eng::Vec2 corner, eng::Vec2 at, float size,
                         const char* icon, const std::string& labelKey, std::function<void()> onClick) {
  eng::Button* button = eng::makeIconButton(hud, name, eng::RectSpec::at(corner, {size, size}, at),
                                            "shape:circle", std::move(onClick));
  button->node()->getComponent<eng::Image>()->setColor(kCream);
  // Inset by 5 on each side, this circle leaves the cream disc showing as a rim around it.
  eng::Image* ring = eng::makeImage(button->node(), "Ring", eng::RectSpec::fill(5, 5, 5, 5), "shape:circle",
                                    eng::Color::rgb(255, 200, 90));
  // The ring and the icon let touches through to the disc, which holds the button.
  ring->setRaycastTarget(false);
  eng::Image* picture = eng::makeImage(button->node(), "Icon", eng::RectSpec::fill(16, 14, 16, 18), icon);
  picture->setPreserveAspect(true);
  picture->setRaycastTarget(false);
  // An empty key means no label at all, as for the settings button.
  if (!labelKey.empty()) {
    // The label hangs from the button's bottom edge by its own top, raised 14 to overlap the
    // button. Being 50 high, it reaches 36 below, so a bottom button placed at -40 leaves 4 free
    // under its label. The left column's step of 134 likewise fits 92 of button and 36 of label,
    // with 6 to spare.
    eng::RectSpec box{eng::anchor::kBottom,
                      eng::anchor::kBottom,
                      eng::anchor::kTop,
                      {labelShift(corner, at, size), -kLabelRise},
                      {kLabelWidth, kLabelHeight}};
    eng::Node* label = eng::makeNode(button->node(), "Label", box);
    eng::Text* text = makeOutlinedText(label, "Text", QVRLanguage::mmmTranslation(labelKey), kLabelSize,
                                       eng::Color::white());
    text->setBestFit(false);
    // Long translations break onto a second line instead of running past the box, whose height is
    // fixed.
    text->setWrap(true);
    text->setAlignment(eng::Align::Center, eng::Align::Start);
    text->node()->addComponent<QVRUILanguage>(labelKey);
  }
  return button;
}

void buildLevel(eng::Node* hud, Manager& m) {
  // The bar starts at x 88 while the star reaches 112, so the two overlap by 24; the star is made
  // afterwards so that it lies over the bar's end.
  eng::Image* bar =
      eng::makeImage(hud, "ExpBar", eng::RectSpec::at(kTopLeft, {250, 40}, {88, 30}), "shape:bar_back");
  m.hud.imgExp =
      eng::makeImage(bar->node(), "ExpFill", eng::RectSpec::fill(4, 4, 4, 4), "shape:bar_fill_blue");
  // With a horizontal fill the bar's progress is shown by a fill amount, and the rectangle keeps
  // its size.
  m.hud.imgExp->setFillMethod(eng::FillMethod::Horizontal);
  m.hud.imgExp->setRaycastTarget(false);
  m.hud.txtExp = makeOutlinedText(bar->node(), "Text", "0/0", 24, eng::Color::white());
  eng::makeImage(bar->node(), "imgEnergy", eng::RectSpec::at(eng::anchor::kRight, {46, 46}, {20, 0}),
                 "emoji:⚡")
      ->setPreserveAspect(true);
  eng::Image* star =
      eng::makeImage(hud, "ImgExp", eng::RectSpec::at(kTopLeft, {104, 100}, {8, 0}), "emoji:⭐");
  star->setPreserveAspect(true);
  m.hud.txtLevel = makeOutlinedText(star->node(), "txtLevel", "1", 40, eng::Color::white());
  m.hud.txtLevel->setOutline(eng::Color::rgb(170, 90, 10), 4);
}

void buildCounters(eng::Node* hud, Manager& m) {
  // The pills step by 218: 196 of pill, 10 for the icon standing out of the next one, and 12 of
  // gap. The first starts at -104 because the settings button, 76 wide at -16, reaches to -92.
  // Widening any of these means moving the others.
  m.hud.txtUsd = counter(hud, "Usd", "ImgUsdGoc", "emoji:💵", -104);
  m.hud.txtCoin = counter(hud, "Coin", "ImgCoinGoc", "emoji:🪙", -322);
  m.hud.txtCongNhan = counter(hud, "CongNhan", "ImgCongNhan", "emoji:👷", -540);
}

void buildButtons(eng::Scene& scene, eng::Node* hud, Manager& m) {
  eng::Button* settings = roundButton(hud, "btnSettingOpen", kTopRight, {-16, 12}, 76, "emoji:⚙️", "",
                                      sendTo(scene, names::kBtnSetting, "mmmOpen"));
  eng::Button* daily = roundButton(hud, "btnDaily", kTopLeft, {18, 128}, 92, "emoji:📅", "daily",
                                   sendTo(scene, names::kUIDaily, "Open"));
  m.hud.mGo_Daily = daily->node();
  // The badge is a child of the daily button, so it is shown and hidden along with it; `mGo_Daily`
  // has to be set first.
  m.hud.mGO_DailyNoti =
      eng::makeImage(m.hud.mGo_Daily, "DailyNoti", eng::RectSpec::at(kTopRight, {30, 30}, {2, -2}),
                     "shape:circle", eng::Color::rgb(236, 60, 50))
          ->node();
  m.hud.mGO_Online = roundButton(hud, "btnOnline", kTopLeft, {18, 262}, 92, "emoji:🎁", "online",
                                 sendTo(scene, names::kUIOnline, "Open"))
                         ->node();
  eng::Button* gifts = roundButton(hud, "btnXemVideo", kTopLeft, {18, 396}, 92, "emoji:📺", "watchvideo",
                                   sendTo(scene, names::kDialogXemVideo, "Open"));
  // Home has no dialog to open, so it calls the manager directly. It reads `instance` at the click
  // and captures nothing, so it does nothing once the manager is gone.
  eng::Button* home = roundButton(hud, "btnHome", kBottomLeft, {18, -40}, 92, "emoji:🏡", "Main house", [] {
    if (btnSetting::instance) btnSetting::instance->click();
    if (Manager::instance) Manager::instance->btnHome();
  });
  m.hud.mGo_KhoBtn = roundButton(hud, "btnKho", kBottomLeft, {128, -40}, 92, "emoji:📦", "storage",
                                 sendTo(scene, names::kDialogKho, "OpenDialogKho"))
                         ->node();
  eng::Button* missions = roundButton(hud, names::kBtnMission, kBottomRight, {-148, -40}, 92, "emoji:📋",
                                      "missions", sendTo(scene, names::kDialogMission, "Open"));
  eng::Button* shop = roundButton(hud, names::kBtnShop, kBottomRight, {-18, -40}, 116, "emoji:🛒", "shop",
                                  sendTo(scene, names::kDialogShop, "Open"));
  // A button added above has to be listed here too, or it stays on screen when the others are put
  // away. The daily, online and storage buttons also have pointers of their own.
  m.hud.mangButtonOff = {settings->node(), daily->node(),    m.hud.mGO_Online, gifts->node(),
                         home->node(),     m.hud.mGo_KhoBtn, missions->node(), shop->node()};
}

}  // namespace

// The manager must already exist, since its `hud` is filled here; all three parts share the one
// canvas and its sorting order.
void buildHud(eng::Scene& scene, Manager& manager) {
  eng::Canvas* canvas = eng::makeCanvas(scene, names::kHud, kHudSortingOrder);
  buildLevel(canvas->node(), manager);
  buildCounters(canvas->node(), manager);
  buildButtons(scene, canvas->node(), manager);
}

}  // namespace game
