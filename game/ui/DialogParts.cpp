/*
 * Assembles dialog pieces from the engine's UI builders, with the larger ones made of the smaller:
 * a label is a value text plus a translating component, and buttons and title ribbons carry glyphs
 * and labels. Who plays the click sound differs by builder, so a caller must know whether its
 * handler has to do it.
 */
#include "game/ui/DialogParts.h"

#include "engine/scene/node.h"
#include "game/meta/QVRUILanguage.h"
#include "game/meta/btnSetting.h"

namespace game::dialog {

using eng::RectSpec;
namespace anchor = eng::anchor;

eng::Image* makeDim(eng::Node* parent, eng::Color color) {
  return eng::makeImage(parent, "Dim", RectSpec::fill(), eng::sprites::kWhite, color);
}

eng::Text* makeLabel(eng::Node* parent, std::string name, const RectSpec& rect, const std::string& key,
                     float size, eng::Color color) {
  // The key itself is the first text; the component added to the same node then puts the
  // translation in its place.
  eng::Text* text = makeValue(parent, std::move(name), rect, key, size, color);
  text->node()->addComponent<QVRUILanguage>(key);
  return text;
}

eng::Text* makeValue(eng::Node* parent, std::string name, const RectSpec& rect, std::string text, float size,
                     eng::Color color) {
  eng::Text* label = eng::makeText(parent, std::move(name), rect, std::move(text), size, color);
  label->setBold(true);
  label->setBestFit(true, 12);
  return label;
}

eng::Image* makeGlyph(eng::Node* parent, std::string name, const RectSpec& rect, const std::string& glyph) {
  // Callers pass the bare emoji, such as "⏳", and the prefix turns it into the sprite name
  // "emoji:⏳".
  eng::Image* image = eng::makeImage(parent, std::move(name), rect, "emoji:" + glyph);
  image->setPreserveAspect(true);
  // Glyphs often lie on top of buttons; if they caught presses, the button below would miss them.
  image->setRaycastTarget(false);
  return image;
}

eng::Button* makeGlyphButton(eng::Node* parent, std::string name, const RectSpec& rect,
                             const std::string& sprite, const std::string& glyph, const std::string& key,
                             std::function<void()> onClick) {
  // No click sound is added here, so the handler plays it, as buildUpgradeButton's does.
  eng::Button* button = eng::makeIconButton(parent, std::move(name), rect, sprite, std::move(onClick));
  bool captioned = !key.empty();
  // With a caption the last inset grows from 14 to 34, which leaves the bottom of the button free
  // for the text.
  makeGlyph(button->node(), "Icon",
            captioned ? RectSpec::fill(16, 8, 16, 34) : RectSpec::fill(14, 10, 14, 14), glyph);
  if (captioned)
    makeLabel(button->node(), "Text", RectSpec::band(1, 30, -6), key, 22, eng::Color::white())
        ->setOutline(kOutline, 2);
  return button;
}

eng::Node* makeTitledPanel(eng::Node* parent, std::string name, const RectSpec& rect,
                           const std::string& glyph, const std::string& titleKey,
                           const std::string& ribbonSprite) {
  eng::Node* panel = eng::makePanel(parent, std::move(name), rect)->node();
  // Y grows downwards, so -34 lifts the ribbon partly over the panel's top edge.
  eng::Image* ribbon =
      eng::makeImage(panel, "Ribbon", RectSpec::at(anchor::kTop, {400, 76}, {0, -34}), ribbonSprite);
  ribbon->setRaycastTarget(false);
  makeGlyph(ribbon->node(), "Icon", RectSpec::at(anchor::kLeft, {54, 54}, {22, -2}), glyph);
  makeLabel(ribbon->node(), "Title", RectSpec::fill(84, 8, 30, 12), titleKey, 36, eng::Color::white())
      ->setOutline(kOutline, 3);
  return panel;
}

namespace {

constexpr eng::Vec2 kRoundButton{68, 68};
// Pushes a corner button 20 to the right and 20 up, so it overlaps the panel's top-right corner
// from outside.
constexpr eng::Vec2 kCornerOut{20, -20};

std::function<void()> withClick(std::function<void()> onClick) {
  // The handler is moved into the returned function, which keeps it alive as long as the button
  // needs it. An empty handler is allowed: the press then only clicks, whereas calling an empty
  // std::function would throw.
  return [onClick = std::move(onClick)] {
    clickSound();
    if (onClick) onClick();
  };
}

}  // namespace

eng::Button* makeCloseButton(eng::Node* panel, std::function<void()> onClick) {
  // The handler goes in without withClick, because hideDialog already clicks for a dialog whose
  // look asks for it and the sound would play twice.
  eng::Button* button =
      eng::makeIconButton(panel, "btnClose", RectSpec::at(anchor::kTopRight, kRoundButton, kCornerOut),
                          eng::sprites::kButtonRed, std::move(onClick));
  eng::Image* cross = eng::makeImage(button->node(), "Icon", RectSpec::fill(18, 16, 18, 20), "shape:cross",
                                     eng::Color::white());
  cross->setRaycastTarget(false);
  return button;
}

eng::Button* makeInfoButton(eng::Node* panel, std::function<void()> onClick) {
  // Negating x mirrors the offset to {-20, -20}, so the button sticks out of the left corner as
  // the close button does on the right.
  return makeInfoButton(panel, RectSpec::at(anchor::kTopLeft, kRoundButton, {-kCornerOut.x, kCornerOut.y}),
                        std::move(onClick));
}

eng::Button* makeInfoButton(eng::Node* panel, const RectSpec& rect, std::function<void()> onClick) {
  eng::Button* button =
      eng::makeIconButton(panel, "btnInfo", rect, eng::sprites::kButtonBlue, withClick(std::move(onClick)));
  makeGlyph(button->node(), "Icon", RectSpec::fill(12, 10, 12, 14), "ℹ️");
  return button;
}

void clickSound() {
  if (btnSetting::instance) btnSetting::instance->click();
}

}  // namespace game::dialog
