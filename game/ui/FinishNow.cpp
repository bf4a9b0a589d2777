/*
 * Builds the pieces of a remaining-time window and refreshes their numbers. The build functions
 * return the nodes that change later: the Header and the coin text go back into showTimeLeft at
 * each refresh, and the price it returns can be handed to payCoins. Nothing is remembered here
 * between calls, so the dialog keeps these pointers and the seconds itself.
 */
#include "game/ui/FinishNow.h"

#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/ui/DialogParts.h"
#include "game/ui/TimeTexts.h"
#include "game/world/Manager.h"

namespace game::finish_now {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

constexpr int kFreeMinutesCoins = 2;

}  // namespace

int coinPrice(int secondsLeft) {
  // Integer division drops a started minute: 125 seconds cost 2 + 2 = 4 coins, and 59 seconds cost
  // 0 + 2 = 2.
  return secondsLeft / 60 + kFreeMinutesCoins;
}

eng::Node* buildWindow(eng::Node* root, float offsetX, std::function<void()> onClose,
                       std::function<void()> onInfo) {
  // The backdrop is made first so that it lies behind the panel.
  dialog::makeDim(root);
  eng::Node* part = eng::makeNode(root, "bg", RectSpec::fill());
  eng::Node* panel = eng::makePanel(part, "bg", RectSpec::centered({600, 400}, {offsetX, 10}))->node();
  // The sound is played here because makeCloseButton adds none, while makeInfoButton brings its
  // own. onClose is called without a test, so it must not be empty.
  dialog::makeCloseButton(panel, [onClose = std::move(onClose)] {
    dialog::clickSound();
    onClose();
  });
  dialog::makeInfoButton(panel, std::move(onInfo));
  return panel;
}

void buildUpgradeButton(eng::Node* panel) {
  dialog::makeGlyphButton(panel, "btnUpgrade", RectSpec::at(anchor::kTopRight, {64, 64}, {-70, -18}),
                          sprites::kButtonBlue, "⬆️", "", [panel] {
                            dialog::clickSound();
                            // The upgrade dialog is reached by node name, so this code needs no
                            // link to its class. Capturing the panel is sound because the button
                            // is its child.
                            panel->scene()->send(names::kDialogUpgrade, "Open");
                          });
}

Header buildHeader(eng::Node* panel, const HeaderNames& names) {
  Header header;
  eng::Image* frame =
      eng::makeImage(panel, "Frame", RectSpec::at(anchor::kTopLeft, {160, 150}, {34, 34}), sprites::kSlot);
  frame->setRaycastTarget(false);
  // Picture, title and time start out empty; the dialog sets the first two, and showTimeLeft
  // writes the time.
  header.icon = dialog::makeGlyph(frame->node(), names.icon, RectSpec::fill(16, 14, 16, 16), "");
  header.title = dialog::makeValue(panel, names.title, RectSpec::at(anchor::kTopLeft, {340, 56}, {216, 40}),
                                   "", names.titleSize);
  header.title->setAlignment(eng::Align::Start, eng::Align::Center);
  eng::Node* timer = eng::makeNode(panel, "Timer", RectSpec::at(anchor::kTopLeft, {360, 64}, {212, 110}));
  dialog::makeGlyph(timer, "Icon", RectSpec::at(anchor::kLeft, {54, 54}), "⏳");
  header.fill = eng::makeBar(timer, "Bar", RectSpec::fill(62, 12, 0, 12), 0, eng::Color::white());
  // The text hangs on the fill's parent, so its rect spans the whole bar and not just the fill.
  header.time = dialog::makeValue(header.fill->node()->parent(), "txtTime", RectSpec::fill(0, 0, 0, 2), "",
                                  28, eng::Color::white());
  header.time->setOutline(dialog::kOutline, 3);
  return header;
}

eng::Text* buildCoinButton(eng::Node* row, const eng::RectSpec& rect, std::function<void()> onClick) {
  eng::Button* coins =
      eng::makeButton(row, "btnDungVang", rect, "0", std::move(onClick), sprites::kButtonOrange);
  dialog::makeGlyph(coins->node(), "Icon", RectSpec::at(anchor::kTop, {56, 56}, {0, 10}), "🪙");
  // makeButton has already created the "Text" child; it is moved into a band to make room for the
  // coin above it. Its "0" stands until the first refresh.
  eng::UiRect::on(*coins->node()->find("Text")).set(RectSpec::band(1, 40, -8));
  return coins->node()->find("Text")->getComponent<eng::Text>();
}

int showTimeLeft(const Header& header, eng::Text* coins, int secondsLeft, int fullSeconds) {
  // With 75 of 300 seconds left the price is 1 + 2 = 3, the time reads "1:15" and the bar is
  // filled to 225 / 300 = 0.75.
  int price = coinPrice(secondsLeft);
  coins->setText(std::to_string(price));
  header.time->setText(timeText(secondsLeft));
  // A full time of 0 shows a complete bar and avoids dividing by zero.
  header.fill->setFillAmount(fullSeconds > 0 ? float(fullSeconds - secondsLeft) / float(fullSeconds) : 1.f);
  return price;
}

bool payCoins(int coins) {
  PlayerInfo* player = GameData::mPlayer();
  // The check comes before the taking, and missing player data counts as unable to pay.
  if (!player || !player->isItemEnough(Items::Coin, coins, false, true)) return false;
  if (Manager::instance) Manager::instance->TangCoin(-coins);
  return true;
}

}  // namespace game::finish_now
