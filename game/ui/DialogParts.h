// Small builders the construction, demolition, move and reward dialogs (and the info popup) share,
// so they look alike: dimmed backdrops, self-translating labels, emoji glyphs and icon buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_builder.h"

namespace game::dialog {

inline constexpr eng::Color kInk = eng::Color::rgb(92, 58, 30);
inline constexpr eng::Color kOutline{0, 0, 0, 0.45f};
inline constexpr eng::Color kDim{0, 0, 0, 0.5f};

// A full-size picture that darkens what is behind it and takes the presses meant for it.
eng::Image* makeDim(eng::Node* parent, eng::Color color = kDim);
// A bold label that shows the translation of key, and follows language changes.
eng::Text* makeLabel(eng::Node* parent, std::string name, const eng::RectSpec& rect, const std::string& key,
                     float size, eng::Color color = kInk);
// A bold text that shows a value (numbers, times) as it is.
eng::Text* makeValue(eng::Node* parent, std::string name, const eng::RectSpec& rect, std::string text,
                     float size, eng::Color color = kInk);
// An emoji drawn as a picture that lets presses through.
eng::Image* makeGlyph(eng::Node* parent, std::string name, const eng::RectSpec& rect,
                      const std::string& glyph);
// A button with an emoji above a translated caption (the caption is left out when key is empty).
eng::Button* makeGlyphButton(eng::Node* parent, std::string name, const eng::RectSpec& rect,
                             const std::string& sprite, const std::string& glyph, const std::string& key,
                             std::function<void()> onClick);
// A rounded panel with a coloured ribbon at the top carrying an emoji and a translated title.
eng::Node* makeTitledPanel(eng::Node* parent, std::string name, const eng::RectSpec& rect,
                           const std::string& glyph, const std::string& titleKey,
                           const std::string& ribbonSprite);

// The one close button of every dialog: a red round button with a drawn cross in the panel's
// top-right corner, named "btnClose". onClick plays the click sound (closing often does already).
eng::Button* makeCloseButton(eng::Node* panel, std::function<void()> onClick);
// The info button ("btnInfo"): a blue round button with the info sign, in the panel's top-left corner
// unless rect says otherwise. The click sound plays before onClick.
eng::Button* makeInfoButton(eng::Node* panel, std::function<void()> onClick);
eng::Button* makeInfoButton(eng::Node* panel, const eng::RectSpec& rect, std::function<void()> onClick);

// Plays the click sound when the settings controller exists.
void clickSound();

}  // namespace game::dialog
