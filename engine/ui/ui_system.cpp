/*
 * Routes pointer events to buttons and scroll views and keeps the list of canvases the raycaster
 * searches. pointerDown records a Press under the pointer's id; drag, up and cancel look it up
 * there and ignore ids they don't find. A press starts with its button and may turn into a scroll,
 * after which moves go to the scroll view. Widgets are held through WidgetRef and fetched again at
 * each event, since one may be destroyed between two events.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {

// The nearest component of type T on node or above it, up to its canvas.
template <class T>
T* nearestAbove(Node* node) {
  // A disabled component is passed over and the search goes on upwards. The canvas node is itself
  // searched before the loop stops, and a null node yields null, so callers pass a raycast result
  // straight in.
  for (Node* n = node; n; n = n->parent()) {
    if (auto* t = n->getComponent<T>(); t && t->enabled()) return t;
    if (n->getComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), raycaster_(engine) {
  engine_.input().setUiLayer(this);
}

UiSystem::~UiSystem() {
  engine_.input().setUiLayer(nullptr);
}

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> ordered = canvases_;
  // The sort must be stable: canvases with equal sorting order keep the order they came up in,
  // which decides which one is drawn last and hit first.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return ordered;
}

void UiSystem::runClickHook() const {
  if (clickHook_) clickHook_();
}

void UiSystem::pointerCancel(const PointerEvent& e) {
  auto it = presses_.find(e.id);
  if (it == presses_.end()) return;
  // The press is moved out and erased before any widget is called, so the map no longer holds it
  // while they run. No click follows a cancel.
  Press p = std::move(it->second);
  presses_.erase(it);
  if (ScrollView* view = p.scrolling.get()) view->endDrag();
  if (Button* b = p.button.get()) b->setPressed(false);
}

void UiSystem::wheel(float delta, Vec2 screen) {
  if (ScrollView* view = nearestAbove<ScrollView>(raycaster_.hit(screen))) view->wheel(delta);
}

bool UiSystem::pointerDown(const PointerEvent& e) {
  Node* hit = raycaster_.hit(e.screen);
  if (!hit) return false;
  Press p;
  p.start = e.screen;
  p.button = WidgetRef<Button>(nearestAbove<Button>(hit));
  // Collects every enabled scroll view up to the canvas, nearest first, because the drag's
  // direction is not known yet.
  for (Node* n = hit; n; n = n->parent()) {
    if (auto* view = n->getComponent<ScrollView>(); view && view->enabled()) p.scrollViews.emplace_back(view);
    if (n->getComponent<Canvas>()) break;
  }
  if (Button* b = p.button.get()) b->setPressed(true);
  presses_[e.id] = std::move(p);
  return true;
}

void UiSystem::pointerDrag(const PointerEvent& e) {
  auto it = presses_.find(e.id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  if (ScrollView* view = p.scrolling.get()) {
    view->dragTo(e.screen);
    return;
  }
  if (!p.scrollViews.empty() && (e.screen - p.start).length() > thresholdPixels()) {
    startScroll(p, e.screen);
    return;
  }
  // Before a scroll starts, the button shows as pressed only while the pointer is over it, so
  // sliding off and back presses it again.
  if (Button* b = p.button.get()) b->setPressed(buttonUnder(e.screen) == b);
}

void UiSystem::pointerUp(const PointerEvent& e) {
  auto it = presses_.find(e.id);
  if (it == presses_.end()) return;
  Press p = std::move(it->second);
  presses_.erase(it);
  if (ScrollView* view = p.scrolling.get()) {
    view->endDrag();
    return;
  }
  Button* b = p.button.get();
  if (!b) return;
  b->setPressed(false);
  // The click comes last, with the press already gone and the button released, and only if the
  // pointer is still over the same button.
  if (buttonUnder(e.screen) == b) b->click();
}

// The scroll view that takes the drag: the nearest one whose axis is the move's main direction, else
// the nearest one. The button under the finger lets go.
void UiSystem::startScroll(Press& p, Vec2 screen) {
  Vec2 moved = screen - p.start;
  // An exactly diagonal move counts as vertical.
  ScrollView::Axis axis =
      std::abs(moved.x) > std::abs(moved.y) ? ScrollView::Axis::Horizontal : ScrollView::Axis::Vertical;
  ScrollView* chosen = nullptr;
  // The first live view is taken, then replaced only by one on the wanted axis if the current
  // choice is not. For a sideways move over a vertical list inside a horizontal one, the outer
  // list wins.
  for (auto& ref : p.scrollViews)
    if (ScrollView* view = ref.get(); view && (!chosen || (view->axis() == axis && chosen->axis() != axis)))
      chosen = view;
  if (!chosen) return;
  if (Button* b = p.button.get()) b->setPressed(false);
  // If the chosen view is destroyed during the drag, scrolling.get() turns null; with the button
  // forgotten, the release can't fall through to a click.
  p.button = {};
  chosen->beginDrag(p.start);
  chosen->dragTo(screen);
  p.scrolling = WidgetRef<ScrollView>(chosen);
}

Button* UiSystem::buttonUnder(Vec2 screen) const {
  return nearestAbove<Button>(raycaster_.hit(screen));
}

float UiSystem::thresholdPixels() const {
  // Converts the threshold from canvas units to pixels: a viewport half as wide as the reference
  // size gives 5.
  return kDragThreshold * Camera::viewport(engine_.platform().windowSize()).w / Canvas::kReferenceSize.x;
}

}  // namespace eng
