// The build shop's look: the wide panel with its title ribbon, tab column, wallet and close button,
// the tab pages, and the building page's card row beside its detail panel.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect_layout.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace game {

class DialogShop;

namespace shop_layout {

inline constexpr eng::Color kCream = eng::Color::rgb(255, 246, 222);
inline constexpr eng::Color kShade{0, 0, 0, 0.45f};

// Where every tab page lies in the panel (the panel fills the screen canvas): right of the tabs,
// below the title. Pages of other subsystems build into this box.
inline constexpr eng::Vec2 kPageSize{1015, 525};
inline eng::RectSpec pageRect() {
  return eng::RectSpec::at(eng::anchor::kTopLeft, kPageSize, {215, 165});
}

// The pages' parts: the row of cards above the detail panel, whose stats stand right of its picture.
inline constexpr eng::Vec2 kListSize{1015, 300};
inline constexpr eng::Vec2 kDetailSize{1015, 213};
inline constexpr float kDetailTop = 312;
inline constexpr float kStatsLeft = 215;

inline eng::RectSpec topLeft(eng::Vec2 size, eng::Vec2 at) {
  return eng::RectSpec::at(eng::anchor::kTopLeft, size, at);
}

// A stat of a detail panel: outlined text from the left edge, shrunk to fit its box.
eng::Text* stat(eng::Node* parent, std::string name, const eng::RectSpec& rect, std::string text, float size,
                eng::Color color = kCream);
// The page's row of cards, a list that swipes sideways; returns the node the cards go in.
eng::Node* buildCardRow(eng::Node* page);
// The tick beside a stat the player meets.
eng::Node* tick(eng::Node* parent, std::string name, eng::Vec2 at);

// The player's money at the top of the panel; the building page writes it.
struct Wallet {
  eng::Text* usd = nullptr;
  eng::Text* coin = nullptr;
};

// Builds the panel (closed) under the dialog's node and fills the dialog's tab fields.
void buildPanel(eng::Node* root, DialogShop& shop);

}  // namespace shop_layout
}  // namespace game
