/*
 * Builds and runs a full-screen canvas with two layers, a consent form and an advert, both
 * inactive until presented. Presenting stores the caller's callbacks; the buttons or the clock
 * later hand the result back through them. An advert runs from presentAdvert through update, which
 * advances elapsed_ and calls finishAdvert once at full length, to mmmClose, which hides it and
 * reports the end. Most callbacks are taken out of their field before being called, so that they
 * run once and may present something new.
 */
#include "game/ads/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/DialogParts.h"

namespace game {

using eng::RectSpec;
namespace anchor = eng::anchor;
namespace sprites = eng::sprites;

namespace {

constexpr eng::Color kSky = eng::Color::rgb(126, 200, 240);
constexpr eng::Color kField = eng::Color::rgb(118, 186, 84);
constexpr eng::Color kBlack{0, 0, 0, 0.92f};
constexpr eng::Color kWhite = eng::Color::white();
constexpr eng::Color kGold = eng::Color::rgb(255, 206, 64);
// How far the tractor moves to the right over the whole advert, in canvas units.
constexpr float kTractorTravel = 620;

}  // namespace

// Builds the node trees and fills in AdScreen's private pointers, for which it is a friend.
// animate and finishAdvert use those pointers without a null check, so both advert functions must
// have run before an advert is presented.
struct AdScreenParts {
  static void consentForm(eng::Node* root, AdScreen& screen) {
    screen.consent_ = eng::makeNode(root, "Consent", RectSpec::fill());
    dialog::makeDim(screen.consent_, kBlack);
    eng::Node* form = eng::makePanel(screen.consent_, "Form", RectSpec::centered({760, 520}))->node();
    dialog::makeGlyph(form, "Shield", RectSpec::at(anchor::kTop, {84, 84}, {0, 26}), "🛡️");
    dialog::makeLabel(form, "Title", RectSpec::at(anchor::kTop, {680, 56}, {0, 118}), "consenttitle", 38);
    eng::Text* body = dialog::makeLabel(form, "Body", RectSpec::fill(50, 186, 50, 150), "consentbody", 26);
    body->setWrap(true);
    body->setBold(false);
    eng::makeButton(form, "btnConsent", RectSpec::at(anchor::kBottomRight, {300, 84}, {-44, -38}), "",
                    [&screen] { screen.mmmConsent(eng::ConsentAnswer::Consent); });
    dialog::makeLabel(form->find("btnConsent"), "Label", RectSpec::fill(12, 8, 12, 8), "consentyes", 28,
                      kWhite)
        ->setOutline(dialog::kOutline, 2);
    eng::makeButton(
        form, "btnNoConsent", RectSpec::at(anchor::kBottomLeft, {300, 84}, {44, -38}), "",
        [&screen] { screen.mmmConsent(eng::ConsentAnswer::DoNotConsent); }, sprites::kButtonGrey);
    dialog::makeLabel(form->find("btnNoConsent"), "Label", RectSpec::fill(12, 8, 12, 8), "consentno", 28,
                      kWhite)
        ->setOutline(dialog::kOutline, 2);
    screen.consent_->setActive(false);
  }

  // The house advert: a sunny field where corn grows and a tractor drives by.
  static void advertCard(eng::Node* card, AdScreen& screen) {
    // The backdrop is no raycast target, so a press on it goes on to whatever lies behind.
    eng::makeImage(card, "Sky", RectSpec::fill(0, 0, 0, 0), sprites::kWhite, kSky)->setRaycastTarget(false);
    eng::makeImage(card, "Field", RectSpec::fill(0, 300, 0, 0), sprites::kWhite, kField)
        ->setRaycastTarget(false);
    dialog::makeGlyph(card, "Sun", RectSpec::at(anchor::kTopLeft, {110, 110}, {40, 30}), "☀️");
    dialog::makeGlyph(card, "House", RectSpec::at(anchor::kLeft, {190, 190}, {60, 30}), "🏡");
    screen.crops_ = eng::makeNode(card, "Crops", RectSpec::at(anchor::kBottom, {520, 110}, {60, -120}));
    const char* crops[] = {"🌽", "🌻", "🍅", "🌽", "🥕"};
    // Crops are 96 wide and start 104 apart, so five take 4 * 104 + 96 = 512 of the row's 520
    // units.
    for (int i = 0; i < 5; ++i)
      dialog::makeGlyph(screen.crops_, "Crop" + std::to_string(i),
                        RectSpec::at(anchor::kLeft, {96, 96}, {float(i) * 104, 0}), crops[i]);
    dialog::makeGlyph(card, "Cow", RectSpec::at(anchor::kRight, {130, 130}, {-60, 70}), "🐄");
    screen.tractor_ =
        dialog::makeGlyph(card, "Tractor", RectSpec::at(anchor::kBottomLeft, {120, 120}, {40, -10}), "🚜")
            ->node();
    screen.sparkle_ =
        dialog::makeGlyph(card, "Sparkle", RectSpec::at(anchor::kTop, {70, 70}, {250, 150}), "✨")->node();
    eng::Text* title = dialog::makeLabel(card, "Title", RectSpec::at(anchor::kTop, {760, 70}, {0, 40}),
                                         "adhousetitle", 50, kWhite);
    title->setOutline(dialog::kOutline, 4);
    eng::Text* line = dialog::makeLabel(card, "Line", RectSpec::at(anchor::kTop, {760, 44}, {0, 116}),
                                        "adhousetext", 30, kWhite);
    line->setOutline(dialog::kOutline, 3);
  }

  static void advertChrome(eng::Node* card, AdScreen& screen) {
    eng::Image* badge = eng::makeImage(card, "Badge", RectSpec::at(anchor::kTopLeft, {84, 40}, {14, 14}),
                                       sprites::kWhite, kGold);
    badge->setRaycastTarget(false);
    dialog::makeLabel(badge->node(), "Text", RectSpec::fill(4, 2, 4, 2), "adlabel", 24);
    eng::Image* dial = eng::makeImage(card, "Dial", RectSpec::at(anchor::kTopRight, {70, 70}, {-100, 14}),
                                      "shape:circle", eng::Color{0, 0, 0, 0.55f});
    dial->setRaycastTarget(false);
    // The "5" is never seen in an advert, as presentAdvert calls animate, which writes the real
    // count.
    screen.countdown_ =
        dialog::makeValue(dial->node(), "Countdown", RectSpec::fill(6, 6, 6, 6), "5", 34, kWhite);
    screen.close_ =
        eng::makeIconButton(card, "btnClose", RectSpec::at(anchor::kTopRight, {70, 70}, {-14, 14}),
                            sprites::kButtonGrey, [&screen] { screen.mmmClose(); });
    dialog::makeGlyph(screen.close_->node(), "Cross", RectSpec::fill(14, 12, 14, 16), "✖️");
    screen.progress_ = eng::makeBar(card, "Progress", RectSpec::band(1, 16, -8), 0, kGold);
  }
};

AdScreen* AdScreen::mmmBuild(eng::Scene& scene) {
  eng::Canvas* canvas = eng::makeCanvas(scene, kNodeName, kCanvasOrder);
  auto* screen = canvas->node()->addComponent<AdScreen>();
  AdScreenParts::consentForm(canvas->node(), *screen);
  screen->advert_ = eng::makeNode(canvas->node(), "Advert", RectSpec::fill());
  dialog::makeDim(screen->advert_, kBlack);
  eng::Node* card = eng::makeNode(screen->advert_, "Card", RectSpec::centered({1000, 620}));
  AdScreenParts::advertCard(card, *screen);
  // The chrome has to follow the artwork: later children are hit first, so the close button stays
  // reachable over the card's pictures.
  AdScreenParts::advertChrome(card, *screen);
  screen->advert_->setActive(false);
  return screen;
}

void AdScreen::awake() {
  mIns = this;
}

void AdScreen::onDestroy() {
  // Cleared only if it still points here, so that a newer screen which has taken over mIns keeps
  // it.
  if (mIns == this) mIns = nullptr;
  // The scene is going: an advert on screen ends here, as it would when its activity ends.
  if (showing_) {
    // The flag drops before the callback, so a call to mmmClose from inside it returns at once.
    // The reward callback is not run here.
    showing_ = false;
    if (closed_) closed_();
  }
}

// ---- Consent ----

void AdScreen::presentConsentForm(std::function<void(eng::ConsentAnswer)> answered) {
  answered_ = std::move(answered);
  consent_->setActive(true);
}

void AdScreen::mmmConsent(eng::ConsentAnswer answer) {
  dialog::clickSound();
  consent_->setActive(false);
  // The field is emptied before the call, so the callback may open the form again with a new
  // answer handler, and a second press finds nothing to call.
  if (auto answered = std::exchange(answered_, nullptr)) answered(answer);
}

// ---- Advert ----

void AdScreen::presentAdvert(eng::AdFormat format, float seconds, bool closeEarly,
                             std::function<void()> earned, std::function<void()> closed) {
  format_ = format;
  // A negative length becomes 0, which makes the advert count as watched at the first update that
  // doesn't close it early.
  length_ = std::max(seconds, 0.f);
  elapsed_ = 0;
  closeEarly_ = closeEarly;
  watched_ = false;
  earned_ = std::move(earned);
  closed_ = std::move(closed);
  showing_ = true;
  advert_->setActive(true);
  // An interstitial can be skipped once its countdown is over; a rewarded one at any time, for nothing.
  close_->node()->setActive(format == eng::AdFormat::Rewarded);
  // Draws the starting state at once, so the end of an earlier advert is not left on screen until
  // the next update.
  animate();
}

void AdScreen::update(float) {
  if (!showing_) return;
  // Unscaled time keeps the countdown going when the game's time scale is changed or zero; the dt
  // passed in is ignored for that reason.
  elapsed_ += time().unscaledDeltaTime;
  // Leaves after one second, or at half length for adverts under two seconds: 30 gives 1, and 1.2
  // gives 0.6. This is tested before finishing, so an early leaver gets no reward even if one long
  // frame passes the full length.
  if (closeEarly_ && elapsed_ >= std::min(kEarlyCloseSeconds, length_ * 0.5f)) return mmmClose();
  if (!watched_ && elapsed_ >= length_) finishAdvert();
  animate();
}

// Marks the advert watched and pays the reward while it is still on screen; it stays up until
// mmmClose. The close button appears here for formats that started without it.
void AdScreen::finishAdvert() {
  watched_ = true;
  close_->node()->setActive(true);
  if (format_ == eng::AdFormat::Rewarded)
    if (auto earned = std::exchange(earned_, nullptr)) earned();
}

void AdScreen::animate() {
  float left = std::max(0.f, length_ - elapsed_);
  // Rounding up shows 1 during the last second: length 5 with 4.2 elapsed leaves 0.8. The tick
  // waits for watched_, not for zero.
  countdown_->setText(watched_ ? "✓" : std::to_string(int(std::ceil(left))));
  progress_->setFillAmount(length_ > 0 ? std::min(1.f, elapsed_ / length_) : 1.f);
  // The floor of 0.1 avoids dividing by zero. Phase keeps growing past 1 while the finished advert
  // waits to be closed, so its users below cap it.
  float phase = elapsed_ / std::max(length_, 0.1f);
  // Sets the whole rectangle anew each frame: x runs from 40 to 660, with 350 at the halfway
  // point, and stays there.
  eng::UiRect::on(*tractor_).set(
      RectSpec::at(anchor::kBottomLeft, {120, 120}, {40 + kTractorTravel * std::min(phase, 1.f), -10}));
  // Crops grow from 0.7 to full size and are done at two thirds of the advert, where phase * 1.5
  // reaches 1.
  float grow = 0.7f + 0.3f * std::min(1.f, phase * 1.5f);
  crops_->setLocalScale({grow, grow, 1});
  // Swings between 0.5 and 1.1 and never reaches 0, which would hide the node. It follows elapsed
  // time, so it goes on after the countdown.
  float twinkle = 0.8f + 0.3f * std::sin(elapsed_ * 6.f);
  sparkle_->setLocalScale({twinkle, twinkle, 1});
}

void AdScreen::mmmClose() {
  // Makes repeated closes harmless: without it, a second call would play the click sound again.
  if (!showing_) return;
  dialog::clickSound();
  showing_ = false;
  advert_->setActive(false);
  // Closing before the end drops the reward unpaid; after finishAdvert has paid it, the field is
  // already empty.
  earned_ = nullptr;
  // Runs last, when the state is already cleared, so the callback can present the next advert
  // without this method undoing it.
  if (auto closed = std::exchange(closed_, nullptr)) closed();
}

}  // namespace game
