/*
 * Assembles the settings interface in code: a controller node, a canvas, the settings dialog and
 * the quit confirmation, both dialogs hidden at first. The helpers create nodes and write the
 * resulting pointers into the btnSetting controller, which later shows state through them; button
 * listeners lead back to the controller's methods. The root node is inactive during the build and
 * is switched on last, when those pointers are filled. Child order and node names matter, because
 * the controller picks children by number and settings_ui holds paths made of these names.
 */
#include "game/meta/SettingsDialog.h"

#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/UILanguage.h"
#include "game/meta/UISetting.h"
#include "game/meta/btnSetting.h"
#include "game/ui/DialogParts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

struct LanguageChoice {
  const char* code;
  const char* name;  // the language's own name, the same in every interface language
};

// The position in this array identifies a language in the picker: it numbers the button, and
// mmmBtn receives it to look the code up again. Twelve entries fill the 4 x 3 grid exactly.
constexpr std::array<LanguageChoice, 12> kLanguages{{{"en", "English"},
                                                     {"vn", "Tiếng Việt"},
                                                     {"id", "Indonesia"},
                                                     {"zh", "中文"},
                                                     {"jp", "日本語"},
                                                     {"es", "Español"},
                                                     {"pt", "Português"},
                                                     {"fr", "Français"},
                                                     {"de", "Deutsch"},
                                                     {"it", "Italiano"},
                                                     {"ru", "Русский"},
                                                     {"sv", "Svenska"}}};

constexpr eng::Color kDim{0, 0, 0, 0.55f};
constexpr eng::Color kInk = eng::Color::rgb(92, 58, 30);
constexpr eng::Color kOutline{0, 0, 0, 0.45f};
constexpr eng::Color kSwitchOff = eng::Color::rgb(200, 200, 200);

// A text that translates itself by key.
eng::Text* makeLabel(eng::Node* parent, const char* name, const RectSpec& rect, const char* key, float size,
                     eng::Color color) {
  eng::Text* text = eng::makeText(parent, name, rect, key, size, color);
  text->setBold(true);
  text->setBestFit(true, 14);
  text->node()->addComponent<QVRUILanguage>(key);
  return text;
}

eng::Text* makeIcon(eng::Node* parent, const char* glyph, const RectSpec& rect, float size) {
  return eng::makeText(parent, "Icon", rect, glyph, size);
}

// The caption sits in a child named "Text", which must already exist, since the result of find is
// used without a check.
void translateButton(eng::Button* button, const char* key) {
  button->node()->find("Text")->addComponent<QVRUILanguage>(key);
}

eng::Image* makeDim(eng::Node* parent) {
  return eng::makeImage(parent, "Dim", RectSpec::fill(), sprites::kWhite, kDim);
}

// A card with an icon, a label and a switch whose knob slides to the "on" side, carrying the state.
eng::Toggle* makeSwitchRow(eng::Node* panel, const char* name, const RectSpec& rect, const char* glyph,
                           const char* key, eng::Text*& state, btnSetting& controller) {
  // `state` refers to a field of the controller, so the row fills in txtMusic or txtSound
  // directly; its text stays empty until showMusic or showSound writes it.
  eng::Image* card = eng::makeImage(panel, name, rect, sprites::kSlot);
  makeIcon(card->node(), glyph, RectSpec::at(anchor::kLeft, {70, 70}, {18, 0}), 46);
  makeLabel(card->node(), "Label", RectSpec::at(anchor::kLeft, {176, 60}, {94, 0}), key, 32, kInk)
      ->setAlignment(eng::Align::Start, eng::Align::Center);
  // For the row "Music" this gives "btnMusic", the last part of settings_ui::kMusicSwitch.
  std::string switchName = std::string("btn") + name;
  eng::Button* track = eng::makeIconButton(card->node(), switchName,
                                           RectSpec::at(anchor::kRight, {130, 66}, {-18, 0}), controller.Off);
  eng::Image* knob =
      eng::makeImage(track->node(), "Knob", RectSpec::centered({58, 58}, {0, -1}), "shape:circle");
  // The knob lies over the track, so it must let taps through to the track's button.
  knob->setRaycastTarget(false);
  // A child of the knob, so the On or Off word travels with it.
  state = eng::makeText(knob->node(), "State", RectSpec::fill(6, 10, 6, 10), "", 22, kInk);
  state->setBold(true);
  state->setBestFit(true, 10);
  auto* toggle = track->node()->addComponent<eng::Toggle>();
  toggle->setLooks({controller.On, eng::Color::white()}, {controller.Off, kSwitchOff});
  // The knob moves 30 to each side of the centre. It is 58 wide, so its outer edge reaches 30 + 29
  // = 59, leaving 6 before the end of the 130 wide track.
  toggle->setKnob(knob->node(), -30, 30);
  return toggle;
}

void buildSwitches(eng::Node* panel, btnSetting& controller) {
  controller.btnMusic = makeSwitchRow(panel, "Music", RectSpec::at(anchor::kTopLeft, {410, 100}, {40, 78}),
                                      "🎵", "music", controller.txtMusic, controller);
  controller.btnSound = makeSwitchRow(panel, "Sound", RectSpec::at(anchor::kTopRight, {410, 100}, {-40, 78}),
                                      "🔊", "sound", controller.txtSound, controller);
  // Switch and button share one node, so the button is reached through the toggle. The listener
  // does not flip the toggle itself: the controller changes the stored setting and then sets the
  // toggle from it.
  controller.btnMusic->node()->getComponent<eng::Button>()->addListener(
      [&controller] { controller.battatBgMusic(); });
  controller.btnSound->node()->getComponent<eng::Button>()->addListener(
      [&controller] { controller.battatSound(); });
}

// A button with the language's flag on its left and its own name beside it.
eng::Button* makeLanguageButton(eng::Node* grid, size_t i, const std::string& sprite) {
  const LanguageChoice& language = kLanguages[i];
  eng::Button* button = eng::makeButton(grid, "btnLanguage" + std::to_string(i),
                                        RectSpec::centered({198, 68}), language.name, {}, sprite);
  // Without loaded assets the flag gets an empty sprite name and the button is still built.
  const ItemAssets* assets = GameData::AssetData();
  eng::Image* flag = eng::makeImage(button->node(), "Flag", RectSpec::at(anchor::kLeft, {48, 32}, {12, -2}),
                                    assets ? assets->mmmArrFlagGet(language.code) : "");
  flag->setPreserveAspect(true);
  flag->setRaycastTarget(false);
  // The name starts at 60, where the flag ends: offset 12 plus width 48.
  eng::UiRect::on(*button->node()->find("Text")).set(RectSpec::fill(60, 8, 10, 10));
  return button;
}

// The language heading with the current flag, and a 4 x 3 grid of buttons named by each language.
void buildLanguagePicker(eng::Node* panel, btnSetting& controller) {
  eng::Node* heading = eng::makeNode(panel, "LanguageTitle", RectSpec::at(anchor::kTop, {840, 56}, {0, 196}));
  makeIcon(heading, "🌐", RectSpec::at(anchor::kLeft, {56, 56}, {4, 0}), 36);
  makeLabel(heading, "Label", RectSpec::at(anchor::kLeft, {500, 50}, {68, 0}), "language", 32, kInk)
      ->setAlignment(eng::Align::Start, eng::Align::Center);
  eng::Image* flag = eng::makeImage(heading, "Flag", RectSpec::at(anchor::kRight, {72, 48}, {-4, 0}), "");
  flag->setPreserveAspect(true);
  // UISetting goes on the dialog node, the one Open and close switch on and off, so its onEnable
  // refreshes the flag at each opening.
  panel->parent()->addComponent<UISetting>()->mUIFlag = flag;

  // The grid's size follows from its cells: 4 x 198 + 3 x 16 = 840 wide and 3 x 68 + 2 x 16 = 236
  // high. Another number of rows or another cell size needs these numbers changed too.
  eng::Node* grid = eng::makeNode(panel, "Languages", RectSpec::at(anchor::kTop, {840, 236}, {0, 262}));
  auto* layout = grid->addComponent<eng::GridLayout>(eng::Vec2{198, 68}, eng::Vec2{16, 16});
  layout->setConstraint(eng::GridLayout::Constraint::FixedColumns, 4);
  layout->setChildAlignment(eng::Align::Center, eng::Align::Center);
  auto* picker = grid->addComponent<UILanguage>();
  picker->mSpr_On = sprites::kButton;
  picker->mSpr_Off = sprites::kButtonBlue;
  // The code and the image are added in the same pass, so both lists share the index that the
  // listener hands to mmmBtn. The index is captured by value because the loop variable changes.
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    eng::Button* button = makeLanguageButton(grid, i, picker->mSpr_Off);
    button->addListener([picker, &controller, i] {
      controller.click();
      picker->mmmBtn(int(i));
    });
    picker->arrLanguegeCode.push_back(kLanguages[i].code);
    picker->arrSpriLanguage.push_back(button->node()->getComponent<eng::Image>());
  }
}

void buildSettingsPanel(eng::Node* canvas, btnSetting& controller) {
  eng::Node* dialog = eng::makeNode(canvas, names::kDialogSetting, RectSpec::fill());
  dialog->setActive(false);
  controller.DialogSetting = dialog;
  // The dim must come first and the panel second: Open animates child(1).
  makeDim(dialog);
  eng::Node* panel = eng::makePanel(dialog, "Panel", RectSpec::centered({920, 620}, {0, 14}))->node();
  eng::Image* ribbon = eng::makeImage(panel, "Ribbon", RectSpec::at(anchor::kTop, {420, 84}, {0, -36}),
                                      sprites::kButtonOrange);
  makeIcon(ribbon->node(), "⚙️", RectSpec::at(anchor::kLeft, {60, 60}, {26, -2}), 38);
  makeLabel(ribbon->node(), "Title", RectSpec::fill(86, 8, 40, 12), "settings", 40, eng::Color::white())
      ->setOutline(kOutline, 3);
  game::dialog::makeCloseButton(panel, [&controller] {
    controller.click();
    controller.close();
  });
  buildSwitches(panel, controller);
  buildLanguagePicker(panel, controller);
  eng::Button* quit = eng::makeButton(
      panel, "btnQuit", RectSpec::at(anchor::kBottom, {280, 80}, {0, -28}), "quit",
      [&controller] {
        controller.click();
        controller.modialogThoat();
      },
      sprites::kButtonRed);
  translateButton(quit, "quit");
  makeIcon(quit->node(), "🚪", RectSpec::at(anchor::kLeft, {56, 56}, {20, -2}), 38);
  // The caption begins at 76, right after the icon: offset 20 plus width 56.
  eng::UiRect::on(*quit->node()->find("Text")).set(RectSpec::fill(76, 8, 24, 10));
}

void buildQuitDialog(eng::Node* canvas, btnSetting& controller) {
  eng::Node* dialog = eng::makeNode(canvas, names::kDialogThoat, RectSpec::fill());
  dialog->setActive(false);
  controller.dialogthoatgame = dialog;
  makeDim(dialog);
  eng::Node* panel = eng::makePanel(dialog, "Question", RectSpec::centered({600, 360}))->node();
  makeIcon(panel, "🚪", RectSpec::at(anchor::kTop, {100, 100}, {0, 26}), 72);
  eng::Text* question =
      makeLabel(panel, "Text", RectSpec::at(anchor::kTop, {520, 90}, {0, 130}), "quitconfirm", 34, kInk);
  question->setWrap(true);
  // The listener outlives this function, so it copies op, a parameter of the lambda, and refers to
  // the controller itself, which must live as long as the button.
  auto answer = [&](const char* name, const char* key, float x, const char* sprite,
                    void (btnSetting::*op)()) {
    eng::Button* button = eng::makeButton(
        panel, name, RectSpec::at(anchor::kBottom, {220, 80}, {x, -32}), key,
        [&controller, op] {
          controller.click();
          (controller.*op)();
        },
        sprite);
    translateButton(button, key);
  };
  answer("btnYes", "yes", -130, sprites::kButtonRed, &btnSetting::thoat);
  answer("btnNo", "no", 130, sprites::kButton, &btnSetting::dong);
  // Added after the dim and the question, so it is child(2), the one thoat looks up.
  eng::Node* farewell =
      eng::makeImage(dialog, "Farewell", RectSpec::fill(), sprites::kWhite, {0, 0, 0, 0.85f})->node();
  makeIcon(farewell, "👋", RectSpec::centered({200, 200}), 140);
  farewell->setActive(false);
}

}  // namespace

btnSetting* buildSettings(eng::Scene& scene) {
  eng::Node* root = scene.createNode(names::kBtnSetting);
  root->setActive(false);
  auto* controller = root->addComponent<btnSetting>();
  eng::Canvas* canvas = eng::makeCanvas(scene, "CanvasSetting", kSettingsCanvasOrder, root);
  buildSettingsPanel(canvas->node(), *controller);
  buildQuitDialog(canvas->node(), *controller);
  // The controller's onEnable reads the switch pointers and skips those still null. Activating the
  // root after both dialogs are built lets the stored settings reach the switches and labels.
  root->setActive(true);
  return controller;
}

}  // namespace game
