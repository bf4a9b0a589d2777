#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_space.h"

namespace eng {

namespace {

constexpr float kElasticSeconds = 0.1f;   // smoothing time of the spring back from an edge
constexpr float kStopSpeed = 1;           // below this a glide stops, offset units per second
constexpr float kVelocitySmoothing = 10;  // per second: how fast the measured speed follows the finger
constexpr float kRubber = 0.55f;

}  // namespace

Node* ScrollView::content() const {
  if (content_) return content_;
  return node() ? node()->child(0) : nullptr;
}

ScrollView::Extents ScrollView::extents() const {
  Node* c = content();
  if (!c || !node()) return {};
  std::optional<UiSpace> space = UiSpace::of(*node(), {}, UiUnits::Canvas);
  if (!space) return {};
  Rect view = space->rect;
  // The content's own layout decides its length (fit-content); apply it so the bounds are current.
  if (auto* layout = c->getComponent<LayoutGroup>()) layout->apply(UiRect::place(*c, view));
  Rect content = UiRect::place(*c, view);
  if (axis_ == Axis::Horizontal) return {view.w, content.w, view.x - content.x};
  return {view.h, content.h, view.y - content.y};
}

float ScrollView::offset() const {
  return extents().offset;
}

float ScrollView::maxOffset() const {
  return extents().maxOffset();
}

void ScrollView::setOffset(float value) {
  Node* c = content();
  if (!c) return;
  float shift = offset() - value;
  Vec3 p = c->localPosition();
  if (axis_ == Axis::Horizontal)
    p.x += shift;
  else
    p.y += shift;
  c->setLocalPosition(p);
}

void ScrollView::scrollTo(float value) {
  setOffset(std::clamp(value, 0.f, maxOffset()));
  velocity_ = 0;
}

float ScrollView::screenScale() const {
  if (!node() || !node()->scene() || !node()->scene()->hasEngine()) return 0;
  std::optional<UiSpace> space = UiSpace::of(*node(), engine().platform().windowSize(), UiUnits::Pixels);
  return space ? std::abs(along(space->scale)) : 0;
}

void ScrollView::beginDrag(Vec2 screen) {
  dragging_ = true;
  dragStart_ = screen;
  dragStartOffset_ = offset();
  prevOffset_ = dragStartOffset_;
  velocity_ = 0;
}

void ScrollView::dragTo(Vec2 screen) {
  float k = screenScale();
  if (!dragging_ || k == 0) return;
  float raw = dragStartOffset_ - along(screen - dragStart_) / k;
  float max = maxOffset();
  setOffset(edges_ == Edges::Clamped ? std::clamp(raw, 0.f, max) : rubberBand(raw, max));
}

void ScrollView::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  released();
}

void ScrollView::wheel(float delta) {
  scrollTo(offset() - delta * kWheelStep);
}

// Past an edge the content follows the finger less and less, never farther than a view length.
float ScrollView::rubberBand(float raw, float max) const {
  float view = std::max(1.f, extents().view);
  auto give = [&](float over) { return (1 - 1 / (over * kRubber / view + 1)) * view; };
  if (raw < 0) return -give(-raw);
  if (raw > max) return max + give(raw - max);
  return raw;
}

void ScrollView::update(float) {
  float dt = time().unscaledDeltaTime;
  if (dt <= 0) return;
  if (!dragging_) {
    glide(dt);
    return;
  }
  float now = offset();
  float measured = (now - prevOffset_) / dt;
  velocity_ += (measured - velocity_) * std::min(1.f, dt * kVelocitySmoothing);
  prevOffset_ = now;
}

void ScrollView::onDisable() {
  dragging_ = false;
  velocity_ = 0;
}

// Runs every frame for every open scroll view, so the view is measured once.
void ScrollView::glide(float dt) {
  const Extents e = extents();
  const float now = e.offset, max = e.maxOffset(), bound = std::clamp(now, 0.f, max);
  if (now != bound) {
    if (edges_ == Edges::Elastic) {
      approach(bound, kElasticSeconds, dt);
    } else {
      setOffset(bound);
      velocity_ = 0;
    }
    return;
  }
  if (!inertia_ || velocity_ == 0) {
    velocity_ = 0;
    return;
  }
  velocity_ *= std::pow(deceleration_, dt);
  if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
  float next = now + velocity_ * dt;
  if (edges_ == Edges::Clamped && (next < 0 || next > max)) {
    next = std::clamp(next, 0.f, max);
    velocity_ = 0;
  }
  setOffset(next);
}

// A critically damped spring (as game engines' SmoothDamp): no overshoot, lands exactly.
void ScrollView::approach(float target, float smoothTime, float dt) {
  float now = offset();
  float omega = 2 / smoothTime, x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = now - target;
  float temp = (velocity_ + omega * change) * dt;
  velocity_ = (velocity_ - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  bool passed = (target - now > 0) == (next > target);
  if (passed || (std::abs(next - target) < 0.01f && std::abs(velocity_) < kStopSpeed)) {
    setOffset(target);
    velocity_ = 0;
    return;
  }
  setOffset(next);
}

}  // namespace eng
