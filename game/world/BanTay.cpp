#include "game/world/BanTay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/world/TutorialOverlay.h"

namespace game {

namespace {

constexpr eng::Color kGlow = eng::Color::rgb(255, 212, 70);
constexpr eng::Color kRipple{1, 1, 0.9f, 0.7f};
constexpr eng::Color kShadow{0.12f, 0.07f, 0.02f, 0.35f};
constexpr eng::Vec2 kShadowOffset{8, 10};
// The fingertip of the upright glyph, from its centre, in fractions of its size.
constexpr eng::Vec2 kTip{-0.05f, -0.46f};
constexpr float kPressInset = 12;  // the fingertip rests a little inside an element
// Past these lines on the screen the hand comes from above the target, or leans to its left.
constexpr float kLowTarget = 0.7f * eng::Canvas::kReferenceSize.y;
constexpr float kRightTarget = 0.75f * eng::Canvas::kReferenceSize.x;
constexpr float kLean = 0.45f;
constexpr eng::Vec2 kFromBelow{kLean, 1};
constexpr float kWideTarget = 180, kSideDrop = 0.3f;

eng::Vec2 normalised(eng::Vec2 v) {
  float n = v.length();
  return n > 0 ? v * (1 / n) : eng::Vec2{0, 1};
}

// The way from the target out to the hand: from below and a little to the right, unless that would
// leave the screen. A wide button low on the screen is reached from its side nearer the middle, so
// the hand stays off the numbers above it (a dialog's figures over its action button).
eng::Vec2 approach(eng::Rect target) {
  eng::Vec2 centre = target.center();
  bool low = centre.y > kLowTarget;
  if (low && target.w >= kWideTarget)
    return normalised({centre.x > eng::Canvas::kReferenceSize.x / 2 ? -1.f : 1.f, kSideDrop});
  return normalised({centre.x > kRightTarget ? -kLean : kLean, low ? -1.f : 1.f});
}

// How far the rectangle's edge lies from its centre along the unit vector d.
float edgeAlong(eng::Rect r, eng::Vec2 d) {
  constexpr float kFar = std::numeric_limits<float>::max();
  float across = d.x != 0 ? r.w / 2 / std::abs(d.x) : kFar;
  float down = d.y != 0 ? r.h / 2 / std::abs(d.y) : kFar;
  return std::min(across, down);
}

eng::Rect unite(eng::Rect a, eng::Rect b) {
  float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

eng::Rect around(eng::Vec2 centre, float size) {
  return {centre.x - size / 2, centre.y - size / 2, size, size};
}

// The turn of the upright glyph that points its fingertip back along `out`.
float turnFor(eng::Vec2 out) {
  return std::atan2(-out.x, out.y) / eng::kRadiansPerDegree;
}

eng::Image* addPicture(eng::Node* parent, const char* name, const char* sprite, eng::Color color) {
  eng::Image* image =
      eng::makeImage(parent, name, eng::RectSpec::at(eng::anchor::kTopLeft, {0, 0}), sprite, color);
  image->setRaycastTarget(false);
  image->setPreserveAspect(true);
  return image;
}

}  // namespace

BanTay* BanTay::mmmMake(eng::Canvas& overlay, TutorialTarget target, Kieu kieu) {
  eng::Node* node = overlay.node()->createChild(kieu == Kieu::Chi ? "BanTay" : "BanTaykeo");
  return node->addComponent<BanTay>(std::move(target), kieu);
}

eng::Canvas* BanTay::overlay() const {
  return eng::Canvas::of(*node());
}

bool BanTay::shown() const {
  eng::Canvas* canvas = overlay();
  return node()->activeInHierarchy() && canvas && tutorial_overlay::rectOf(*canvas, target_).has_value();
}

void BanTay::start() {
  build();
  eng::TweenOptions options;
  options.ease = kieu_ == Kieu::Chi ? eng::Ease::SineInOut : eng::Ease::QuadInOut;
  options.loops = -1;
  options.yoyo = kieu_ == Kieu::Chi;
  options.unscaled = true;
  float seconds = kieu_ == Kieu::Chi ? kBobSeconds : kDragSeconds;
  eng::TweenSystem& tweens = scene().tweens();
  tweens.tweenFloat(
      node(), 0, 1, seconds, [this](float v) { phase_ = v; }, options);
  // A ripple leaves the fingertip at every press: once for each lift and return of the finger.
  options.ease = eng::Ease::QuadOut;
  options.yoyo = false;
  if (kieu_ == Kieu::Chi)
    tweens.tweenFloat(
        node(), 0, 1, 2 * seconds, [this](float v) { ripplePhase_ = v; }, options);
  update(0);
}

// The glow under the press, the finger's shadow, then the finger.
void BanTay::build() {
  look_ = node()->createChild("Look");
  glow_ = addPicture(look_, "Glow", "shape:glow", kGlow);
  ripple_ = addPicture(look_, "Ripple", "shape:circle", kRipple);
  ripple_->node()->setActive(kieu_ == Kieu::Chi);
  shadow_ = addPicture(look_, "Shadow", kSprite, kShadow);
  finger_ = addPicture(look_, "Finger", kSprite, eng::Color::white());
}

void BanTay::update(float) {
  if (!look_) return;
  eng::Canvas* canvas = overlay();
  std::optional<eng::Rect> target = canvas ? tutorial_overlay::rectOf(*canvas, target_) : std::nullopt;
  look_->setActive(target.has_value());
  area_.reset();
  if (target) layout(*target);
}

std::optional<eng::Rect> BanTay::area() const {
  return node()->activeInHierarchy() ? area_ : std::nullopt;
}

void BanTay::layout(eng::Rect target) {
  if (kieu_ == Kieu::Chi)
    layoutPointing(target);
  else
    layoutDragging(target);
}

// The fingertip taps on the target and lifts off the way the hand came; the glow swells at each
// press and a ripple leaves it.
void BanTay::layoutPointing(eng::Rect target) {
  eng::Vec2 centre = target.center();
  eng::Vec2 out = approach(target);
  float edge = edgeAlong(target, out);
  eng::Vec2 press = centre + out * std::max(0.f, edge - std::min(kPressInset, edge * 0.3f));
  placeFinger(press + out * (kBobDistance * phase_), out, 1);
  eng::Vec2 lifted = press + out * kBobDistance - eng::rotated(kTip * kSize, turnFor(out));
  area_ = unite(target, around(lifted, kSize));
  float pressed = 1 - phase_;
  tutorial_overlay::placeCentred(*glow_->node(), press, eng::Vec2{kSize, kSize} * (0.85f + 0.45f * pressed));
  glow_->setAlpha(0.5f + 0.5f * pressed);
  tutorial_overlay::placeCentred(*ripple_->node(), press,
                                 eng::Vec2{kSize, kSize} * (0.2f + 0.8f * ripplePhase_));
  ripple_->setAlpha(kRipple.a * (1 - ripplePhase_));
}

// The fingertip slides from the target along the drag, fading in and out at the ends.
void BanTay::layoutDragging(eng::Rect target) {
  eng::Vec2 from = target.center(), tip = from + kDragPath * phase_;
  float alpha = std::clamp(std::min(phase_, 1 - phase_) * 6, 0.f, 1.f);
  eng::Vec2 centre = placeFinger(tip, normalised(kFromBelow), alpha);
  area_ = unite(around(from - (tip - centre), kSize), around(from + kDragPath - (tip - centre), kSize));
  tutorial_overlay::placeCentred(*glow_->node(), tip, {kSize * 0.7f, kSize * 0.7f});
  glow_->setAlpha(0.6f * alpha);
}

eng::Vec2 BanTay::placeFinger(eng::Vec2 tip, eng::Vec2 out, float alpha) {
  float degrees = turnFor(out);
  eng::Vec2 centre = tip - eng::rotated(kTip * kSize, degrees);
  for (eng::Image* part : {shadow_, finger_}) {
    eng::Vec2 at = part == shadow_ ? centre + kShadowOffset : centre;
    tutorial_overlay::placeCentred(*part->node(), at, {kSize, kSize});
    part->node()->setLocalRotation(degrees);
  }
  finger_->setAlpha(alpha);
  shadow_->setAlpha(kShadow.a * alpha);
  return centre;
}

}  // namespace game
