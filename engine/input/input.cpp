/*
 * Routes each pointer from press to release and turns movement outside the interface into camera
 * gestures. pointerDown picks the owner, either the interface or a node found through hitWorld and
 * receiverFor, and keeps it in pointers_; later moves and the release follow that entry. A move or
 * release with no press behind it only updates the hover position. Targets are plain pointers, so
 * a node must be passed to forget before it goes away.
 */
#include "engine/input/input.h"

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

PointerEvent Input::makeEvent(int id, Vec2 screen) const {
  return PointerEvent{id, screen, screenToWorld(screen), engine_.time().unscaledTime,
                      isPointerOverUI(screen)};
}

Vec3 Input::screenToWorld(Vec2 screen) const {
  const Camera* cam = engine_.mainCamera();
  // With no camera, screen coordinates pass through unchanged at z 0.
  return cam ? cam->screenToWorld(screen, engine_.platform().windowSize()) : Vec3{screen.x, screen.y, 0};
}

bool Input::isPointerOverUI(Vec2 screen) const {
  return ui_ && ui_->isOverUI(screen);
}

bool Input::isPointerOverUI(int id) const {
  return isPointerOverUI(pointerPosition(id));
}

Vec2 Input::pointerPosition(int id) const {
  auto it = pointers_.find(id);
  // A pointer that is not pressed has no entry, so the last position seen from any pointer stands
  // in.
  return it != pointers_.end() ? it->second.screen : hover_;
}

Collider* Input::hitWorld(Vec2 screen) const {
  Vec3 world = screenToWorld(screen);
  Collider* best = nullptr;
  SortKey bestKey{};
  engine_.scene().visit(
      [&](Node& n) {
        for (auto& c : n.components()) {
          auto* col = dynamic_cast<Collider*>(c.get());
          if (!col || !col->enabled() || !col->containsWorld(world)) continue;
          SortKey key = col->sortKey();
          if (!best || !(key < bestKey)) {  // later in scene order wins ties: it is drawn on top
            best = col;
            bestKey = key;
          }
        }
      },
      true);
  return best;
}

Node* Input::receiverFor(Collider* c) {
  // The climb stops at the first node with a Behaviour, enabled or not, and ends in null when
  // there is none.
  for (Node* n = c ? c->node() : nullptr; n; n = n->parent())
    for (auto& comp : n->components())
      if (dynamic_cast<Behaviour*>(comp.get())) return n;
  return nullptr;
}

template <class F>
void Input::dispatch(Node* target, F&& call) {
  if (!target) return;
  // Receivers are gathered first, because a handler may add components and upset a walk over the
  // live list. The active test comes just before each call, so a behaviour switched off by an
  // earlier one is skipped.
  std::vector<Behaviour*> receivers;
  for (auto& comp : target->components())
    if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.push_back(b);
  for (Behaviour* b : receivers)
    if (b->isActiveAndEnabled()) call(*b);
}

void Input::pointerDown(int id, Vec2 screen) {
  hover_ = screen;
  Pointer& p = pointers_[id];
  p = Pointer{screen};
  PointerEvent e = makeEvent(id, screen);
  if (ui_ && e.overUI && ui_->pointerDown(e)) {
    p.ui = true;
    return;
  }
  if (e.overUI) {  // over a picture that takes no press: nothing in the world gets it either
    p.ui = true;
    return;
  }
  // The target stays null when nothing is hit, but the entry remains, so a drag that starts on
  // empty ground still pans.
  p.target = receiverFor(hitWorld(screen));
  dispatch(p.target, [&](Behaviour& b) { b.onPointerDown(e); });
}

void Input::pointerMove(int id, Vec2 screen) {
  hover_ = screen;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Kept before the update, since pan and pinch need both ends of the step.
  Vec2 from = it->second.screen;
  it->second.screen = screen;
  PointerEvent e = makeEvent(id, screen);
  if (it->second.ui) {
    ui_->pointerDrag(e);
    return;
  }
  dispatch(it->second.target, [&](Behaviour& b) { b.onPointerDrag(e); });
  // The object may have been destroyed by its drag handler; look the pointer up again.
  if (pointers_.count(id) == 0) return;
  // Any second pressed pointer ends panning, even one held by the interface, which pinch then
  // passes over.
  if (pointers_.size() >= 2)
    pinch(id, from, screen);
  else if (gestures_)
    gestures_->pan(from, screen);
}

void Input::pinch(int movedId, Vec2 from, Vec2 to) {
  if (!gestures_) return;
  for (auto& [id, other] : pointers_) {
    if (id == movedId || other.ui) continue;
    float before = (from - other.screen).length(), after = (to - other.screen).length();
    // A distance growing from 100 to 110 pixels zooms by 1.1 around the midpoint. Distances of a
    // pixel or less are skipped, as the ratio would jump wildly or divide by zero.
    if (before > 1 && after > 1) gestures_->zoom(after / before, (to + other.screen) * 0.5f);
    // Only the first partner in id order counts, so a third finger does not zoom a second time.
    return;
  }
}

void Input::pointerUp(int id, Vec2 screen) {
  hover_ = screen;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer p = it->second;
  // Copied and erased before the handlers run, so they already see the pointer as up.
  pointers_.erase(it);
  PointerEvent e = makeEvent(id, screen);
  if (p.ui) {
    if (ui_) ui_->pointerUp(e);
    return;
  }
  dispatch(p.target, [&](Behaviour& b) { b.onPointerUp(e); });
}

void Input::wheel(float delta, Vec2 screen) {
  hover_ = screen;
  if (isPointerOverUI(screen)) {
    ui_->wheel(delta, screen);
    return;
  }
  // A step in and a step out cancel, since 1.1 times 1/1.1 is 1.
  if (gestures_) gestures_->zoom(delta > 0 ? 1.1f : 1 / 1.1f, screen);
}

void Input::cancelAll() {
  std::map<int, Pointer> pressed = std::move(pointers_);
  // The presses are taken out first, so handlers find nothing pressed; a moved-from map need not
  // be empty, hence the clear.
  pointers_.clear();
  for (auto& [id, p] : pressed) {
    PointerEvent e = makeEvent(id, p.screen);
    if (p.ui && ui_)
      ui_->pointerCancel(e);
    else
      dispatch(p.target, [&](Behaviour& b) { b.onPointerUp(e); });
  }
}

void Input::forget(const Node* node) {
  // Only the target goes: the pointer still counts as pressed and can pan, but its release reaches
  // no behaviour.
  for (auto& [id, p] : pointers_)
    if (p.target == node) p.target = nullptr;
}

}  // namespace eng
