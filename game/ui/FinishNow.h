// What the remaining-time dialogs share: the header (picture, title, time bar), the coin button,
// the time-left refresh with its price, and paying the coins to finish at once.
#pragma once

#include <functional>

namespace eng {
class Image;
class Node;
class Text;
struct RectSpec;
}  // namespace eng

namespace game::finish_now {

// Whole minutes left + 2 coins.
int coinPrice(int secondsLeft);

struct HeaderNames {
  const char* icon;   // the picture inside the frame
  const char* title;  // the name beside it
  int titleSize;
};

struct Header {
  eng::Image* icon = nullptr;
  eng::Text* title = nullptr;
  eng::Image* fill = nullptr;  // the time bar
  eng::Text* time = nullptr;   // the time left, over the bar
};

// The window on a dialog's canvas: the dimmed backdrop, then part "bg" holding the panel "bg",
// its middle `offsetX` from the screen's, with its close and info buttons. Returns the panel.
eng::Node* buildWindow(eng::Node* root, float offsetX, std::function<void()> onClose,
                       std::function<void()> onInfo);

// The round button at the panel's top right corner that opens the upgrade dialog.
void buildUpgradeButton(eng::Node* panel);

Header buildHeader(eng::Node* panel, const HeaderNames& names);

// The coin button "btnDungVang"; returns the text that shows its price.
eng::Text* buildCoinButton(eng::Node* row, const eng::RectSpec& rect, std::function<void()> onClick);

// Shows the time left and the progress against the full time, and the coin price on the button;
// returns the price.
int showTimeLeft(const Header& header, eng::Text* coins, int secondsLeft, int fullSeconds);

// Takes the coins; false when the player has too few (the game's own notice says so).
bool payCoins(int coins);

}  // namespace game::finish_now
