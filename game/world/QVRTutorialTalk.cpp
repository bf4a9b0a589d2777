#include "game/world/QVRTutorialTalk.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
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
constexpr float kLeft = 24, kBottomGap = 18, kHudHeight = 118;
// The bubble's centre at the bottom of the screen, and at the top, under the HUD's counters.
constexpr eng::Vec2 kBottomPlace{kLeft + kTalkSize.x / 2,
                                 eng::Canvas::kReferenceSize.y - kBottomGap - kTalkSize.y / 2};
constexpr eng::Vec2 kTopPlace{kLeft + kTalkSize.x / 2, kHudHeight + kTalkSize.y / 2};
constexpr float kSkipRise = 30;  // the skip button stands out above the bubble
constexpr float kMoveSeconds = 0.25f;
constexpr float kFarmerRoom = 118;  // where the bubble starts, right of the farmer
constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.85f;

bool overlaps(eng::Rect a, eng::Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void buildBubble(eng::Node* talk, QVRTutorialTalk& owner) {
  // Only the skip button takes presses: the bubble never stands between the player and the hand.
  eng::Image* bubble = eng::makePanel(talk, "Bubble", RectSpec::fill(kFarmerRoom, 0, 0, 0));
  bubble->setRaycastTarget(false);
  owner.mTextTalk = dialog::makeValue(bubble->node(), "Text", RectSpec::fill(40, 22, 30, 22), "", 30);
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
  talk->mTalk = eng::makeNode(root, "Talk",
                              {anchor::kTopLeft, anchor::kTopLeft, anchor::kCenter, kBottomPlace, kTalkSize});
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

void QVRTutorialTalk::update(float) {
  if (!isCheck) return;
  int step = Tutorial::step();
  if (step < 1) return node()->setActive(false);
  if (step != mID_HuongDan) {
    mID_HuongDan = step;
    showKey(tutorial_texts::keyOf(step));
  }
  if (mTalk->activeSelf()) keepClearOfHand();
}

// The bubble sits at the bottom of the screen unless the hand works there; then at the top.
void QVRTutorialTalk::keepClearOfHand() {
  BanTay* hand = Tutorial::mIns ? Tutorial::mIns->obj : nullptr;
  std::optional<eng::Rect> area = hand ? hand->area() : std::nullopt;
  auto clearAt = [&area](eng::Vec2 centre) {
    eng::Rect talk{centre.x - kTalkSize.x / 2, centre.y - kTalkSize.y / 2 - kSkipRise, kTalkSize.x,
                   kTalkSize.y + kSkipRise};
    return !area || !overlaps(talk, *area);
  };
  bool move =
      atTop_ ? !clearAt(kTopPlace) && clearAt(kBottomPlace) : !clearAt(kBottomPlace) && clearAt(kTopPlace);
  if (!move) return;
  atTop_ = !atTop_;
  eng::Vec2 to = atTop_ ? kTopPlace : kBottomPlace;
  eng::TweenOptions options;
  options.ease = eng::Ease::QuadOut;
  options.unscaled = true;
  scene().tweens().stop(move_);
  move_ = scene().tweens().moveLocal(mTalk, {to.x, to.y, 0}, kMoveSeconds, options);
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
