#include "game/world/QVRTutorialTalk.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_system.h"
#include "game/core/GameData.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/QVRUILanguage.h"
#include "game/ui/DialogParts.h"
#include "game/world/BanTay.h"
#include "game/world/Tutorial.h"
#include "game/world/TutorialTexts.h"

namespace game {

namespace {

using eng::RectSpec;
namespace anchor = eng::anchor;

constexpr const char* kFarmer = "🧑‍🌾";
constexpr eng::Vec2 kTalkSize{660, 150};
constexpr eng::Vec2 kStripSize{1232, 82};  // the low bubble along an edge, when dialogs fill the middle
constexpr float kLeft = 24, kBottomGap = 18, kHudHeight = 118, kStripGap = 6;
constexpr float kScreenW = eng::Canvas::kReferenceSize.x, kScreenH = eng::Canvas::kReferenceSize.y;
constexpr float kSkipRise = 30;  // the skip button stands out above the bubble
constexpr float kCheckEvery = 0.2f;
constexpr float kHandWeight = 4;      // covering the hand is worse than covering a panel
constexpr float kGoodEnough = 0.03f;  // of the bubble's area: a corner over a panel's edge is fine

// Where the bubble may stand, in order of preference: a bubble in the bottom-left corner (over the
// HUD's corner buttons, for when a dialog covers them), at the bottom between those buttons, in the
// other corners (top ones under the HUD's counters), or a strip along the bottom or top edge.
struct Place {
  eng::Vec2 centre, size;
  bool strip;
};
constexpr Place kPlaces[] = {
    {{kLeft + kTalkSize.x / 2, kScreenH - kBottomGap - kTalkSize.y / 2}, kTalkSize, false},
    {{kScreenW / 2, kScreenH - kBottomGap - kTalkSize.y / 2}, kTalkSize, false},
    {{kLeft + kTalkSize.x / 2, kHudHeight + kTalkSize.y / 2}, kTalkSize, false},
    {{kScreenW - kLeft - kTalkSize.x / 2, kScreenH - kBottomGap - kTalkSize.y / 2}, kTalkSize, false},
    {{kScreenW - kLeft - kTalkSize.x / 2, kHudHeight + kTalkSize.y / 2}, kTalkSize, false},
    {{kScreenW / 2, kScreenH - kStripGap - kStripSize.y / 2}, kStripSize, true},
    {{kScreenW / 2, kStripGap + kStripSize.y / 2}, kStripSize, true},
};

// What the bubble covers there, the skip button above it included.
eng::Rect coverOf(const Place& place) {
  float rise = place.strip ? 0 : kSkipRise;
  return {place.centre.x - place.size.x / 2, place.centre.y - place.size.y / 2 - rise, place.size.x,
          place.size.y + rise};
}

float overlapArea(eng::Rect a, eng::Rect b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool isPanel(const eng::Node& node) {
  const auto* image = node.getComponent<eng::Image>();
  if (!image || !image->enabled()) return false;
  const std::string& sprite = image->sprite();
  return sprite == eng::sprites::kPanel || sprite == eng::sprites::kPanelDark;
}

// The buttons shown under a node, in window pixels.
void collectButtons(const eng::Node& node, eng::Vec2 window, std::vector<eng::Rect>& out) {
  if (!node.activeSelf() || node.localScale().x == 0 || node.localScale().y == 0) return;
  if (node.getComponent<eng::Button>()) {
    if (const auto* rect = node.getComponent<eng::UiRect>())
      if (std::optional<eng::Rect> r = rect->screenRect(window)) out.push_back(*r);
    return;
  }
  for (const auto& child : node.children()) collectButtons(*child, window, out);
}

// The outermost panels shown under a node, in window pixels.
void collectPanels(const eng::Node& node, eng::Vec2 window, std::vector<eng::Rect>& out) {
  if (!node.activeSelf() || node.localScale().x == 0 || node.localScale().y == 0) return;
  if (isPanel(node)) {
    if (const auto* rect = node.getComponent<eng::UiRect>())
      if (std::optional<eng::Rect> r = rect->screenRect(window)) out.push_back(*r);
    return;
  }
  for (const auto& child : node.children()) collectPanels(*child, window, out);
}
constexpr float kMoveSeconds = 0.25f;
constexpr float kFarmerRoom = 118;  // where the bubble starts, right of the farmer
constexpr float kStripFarmerRoom = 84;
constexpr float kTextSize = 30, kStripTextSize = 26;
constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.85f;

void buildBubble(eng::Node* talk, QVRTutorialTalk& owner) {
  // Only the skip button takes presses: the bubble never stands between the player and the hand.
  eng::Image* bubble = eng::makePanel(talk, "Bubble", RectSpec::fill(kFarmerRoom, 0, 0, 0));
  bubble->setRaycastTarget(false);
  owner.mTextTalk = dialog::makeValue(bubble->node(), "Text", RectSpec::fill(40, 22, 30, 22), "", kTextSize);
  owner.mTextTalk->setWrap(true);
  owner.mTextTalk->setAlignment(eng::Align::Start, eng::Align::Center);
  dialog::makeGlyph(talk, "Farmer", RectSpec::at(anchor::kBottomLeft, {168, 168}, {-10, 6}), kFarmer);
  eng::Button* skip = eng::makeButton(
      bubble->node(), "btnSkip", RectSpec::at(anchor::kTopRight, {150, 56}, {12, -30}),
      QVRLanguage::mmmTranslation(QVRTutorialTalk::kSkipKey), [&owner] { owner.mmmBtnSkip(); },
      eng::sprites::kButtonOrange);
  if (eng::Node* label = skip->node()->find("Text"))
    label->addComponent<QVRUILanguage>(QVRTutorialTalk::kSkipKey);
}

}  // namespace

QVRTutorialTalk* QVRTutorialTalk::mmmBuild(eng::Scene& scene) {
  eng::Node* root = eng::makeCanvas(scene, kNodeName, kCanvasOrder)->node();
  root->setActive(false);
  auto* talk = root->addComponent<QVRTutorialTalk>();
  talk->mTalk = eng::makeNode(
      root, "Talk", {anchor::kTopLeft, anchor::kTopLeft, anchor::kCenter, kPlaces[0].centre, kTalkSize});
  buildBubble(talk->mTalk, *talk);
  talk->mTalk->setActive(false);
  root->setActive(true);
  return talk;
}

void QVRTutorialTalk::awake() {
  mIns = this;
  isCheck = false;
  mID_HuongDan = 0;
  QVRLanguage::mmmEventAdd(this, [this] {
    if (!key_.empty() && mTextTalk) mTextTalk->setText(QVRLanguage::mmmTranslation(key_));
  });
  startRoutine(waitForProfile());
}

void QVRTutorialTalk::onDestroy() {
  QVRLanguage::mmmEventSub(this);
  if (mIns == this) mIns = nullptr;
}

// A returning player never sees the bubble.
eng::Routine QVRTutorialTalk::waitForProfile() {
  do {
    co_await eng::wait(kCheckSeconds);
  } while (!GameData::mPlayer());
  if (Tutorial::step() <= 0) {
    node()->setActive(false);
    co_return;
  }
  isCheck = true;
}

void QVRTutorialTalk::update(float dt) {
  if (!isCheck) return;
  int step = Tutorial::step();
  if (step < 1) return node()->setActive(false);
  if (step != mID_HuongDan) {
    mID_HuongDan = step;
    showKey(tutorial_texts::keyOf(step));
  }
  if (mTalk->activeSelf()) keepClear(dt);
}

// The bubble takes the first of its places that leaves the hand and the open dialogs' panels in
// view, or else the place that covers least of them.
void QVRTutorialTalk::keepClear(float dt) {
  sinceCheck_ += dt;
  if (sinceCheck_ < kCheckEvery) return;
  sinceCheck_ = 0;
  std::vector<eng::Rect> panels = keepVisible();
  BanTay* hand = Tutorial::mIns ? Tutorial::mIns->obj : nullptr;
  std::optional<eng::Rect> handArea = hand ? hand->area() : std::nullopt;
  auto cost = [&](size_t i) {
    eng::Rect cover = coverOf(kPlaces[i]);
    float covered = handArea ? kHandWeight * overlapArea(cover, *handArea) : 0;
    for (const eng::Rect& panel : panels) covered += overlapArea(cover, panel);
    return covered / (cover.w * cover.h);
  };
  // A corner that still covers nothing is kept while the camera and the hand move; a strip is left
  // as soon as a corner is clear again.
  if (!kPlaces[place_].strip && cost(place_) <= kGoodEnough) return;
  size_t best = place_;
  float bestCost = cost(place_);
  for (size_t i = 0; i < std::size(kPlaces); ++i) {
    float c = cost(i);
    if (c <= kGoodEnough) {
      best = i;
      break;
    }
    if (c < bestCost) best = i, bestCost = c;
  }
  if (best != place_) placeAt(best);
}

std::vector<eng::Rect> QVRTutorialTalk::keepVisible() const {
  std::vector<eng::Rect> out;
  eng::Canvas* own = eng::Canvas::of(*node());
  if (!own) return out;
  eng::Vec2 window = engine().platform().windowSize();
  std::optional<eng::UiSpace> space = own->rootSpace(window, eng::UiUnits::Pixels);
  if (!space || space->hidden()) return out;
  std::vector<eng::Rect> pixels, hudButtons;
  for (eng::Canvas* canvas : engine().ui().canvasesInDrawOrder()) {
    if (canvas == own || canvas->worldSpace() || !canvas->live() ||
        canvas->sortingOrder() >= own->sortingOrder())
      continue;
    if (canvas->node()->name() == names::kHud)
      collectButtons(*canvas->node(), window, hudButtons);
    else
      collectPanels(*canvas->node(), window, pixels);
  }
  // The HUD's buttons stay in reach too, unless a dialog already covers them.
  std::vector<eng::Rect> reachable;
  for (const eng::Rect& b : hudButtons)
    if (std::none_of(pixels.begin(), pixels.end(),
                     [&](const eng::Rect& panel) { return overlapArea(b, panel) > 0; }))
      reachable.push_back(b);
  pixels.insert(pixels.end(), reachable.begin(), reachable.end());
  for (const eng::Rect& r : pixels) {
    eng::Vec2 topLeft = space->unmap({r.x, r.y});
    out.push_back({topLeft.x, topLeft.y, r.w / space->scale.x, r.h / space->scale.y});
  }
  return out;
}

// A corner bubble keeps the farmer beside a two-line text; a strip lays the text on one line beside
// a smaller farmer, with the skip button inside at its end.
void QVRTutorialTalk::placeAt(size_t place) {
  const Place& to = kPlaces[place];
  bool wasStrip = kPlaces[place_].strip;
  place_ = place;
  eng::UiRect& box = eng::UiRect::on(*mTalk);
  if (to.strip != wasStrip) {
    box.setSize(to.size);
    mTalk->setLocalPosition({to.centre.x, to.centre.y, 0});
    if (eng::Node* farmer = mTalk->find("Farmer"))
      eng::UiRect::on(*farmer).set(to.strip ? RectSpec::at(anchor::kLeft, {96, 96}, {-4, -6})
                                            : RectSpec::at(anchor::kBottomLeft, {168, 168}, {-10, 6}));
    if (eng::Node* bubble = mTalk->find("Bubble"))
      eng::UiRect::on(*bubble).set(RectSpec::fill(to.strip ? kStripFarmerRoom : kFarmerRoom, 0, 0, 0));
    if (eng::Node* skip = mTalk->find("Bubble/btnSkip"))
      eng::UiRect::on(*skip).set(to.strip ? RectSpec::at(anchor::kRight, {150, 56}, {-14, 0})
                                          : RectSpec::at(anchor::kTopRight, {150, 56}, {12, -30}));
    eng::UiRect::on(*mTextTalk->node())
        .set(to.strip ? RectSpec::fill(28, 8, 180, 8) : RectSpec::fill(40, 22, 30, 22));
    mTextTalk->setSize(to.strip ? kStripTextSize : kTextSize);
    return;
  }
  eng::TweenOptions options;
  options.ease = eng::Ease::QuadOut;
  options.unscaled = true;
  scene().tweens().stop(move_);
  move_ = scene().tweens().moveLocal(mTalk, {to.centre.x, to.centre.y, 0}, kMoveSeconds, options);
}

void QVRTutorialTalk::showKey(const std::string& key) {
  key_ = key;
  mmmChangeText(key.empty() ? std::string() : QVRLanguage::mmmTranslation(key));
}

void QVRTutorialTalk::mmmChangeText(const std::string& text) {
  if (text.empty()) return mTalk->setActive(false);
  mTextTalk->setText(text);
  mTalk->setActive(true);
  popIn();
}

void QVRTutorialTalk::popIn() {
  scene().tweens().stop(pop_);
  mTalk->setLocalScale({kPopFrom, kPopFrom, 1});
  eng::TweenOptions options;
  options.ease = eng::Ease::BackOut;
  options.unscaled = true;
  pop_ = scene().tweens().scale(mTalk, {1, 1, 1}, kPopSeconds, options);
}

void QVRTutorialTalk::mmmChangeTextNext() {
  showKey(tutorial_texts::nextKeyOf(mID_HuongDan));
}

void QVRTutorialTalk::mmmBtnSkip() {
  dialog::clickSound();
  node()->setActive(false);
  if (Tutorial::mIns) Tutorial::mIns->mmmStop();
}

}  // namespace game
