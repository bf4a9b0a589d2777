/*
 * Turns a tree of interface nodes into window pixels and paints it from the root down. The root's
 * rectangle, scale and offset are worked out first; each node then derives its children's space,
 * tint, rotation and clip from its own. Becoming active on a scene with an engine enters the
 * canvas in both the interface system and the renderer, and becoming inactive or being destroyed
 * takes it out of both.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace eng {

Canvas::~Canvas() {
  unregister();
}

void Canvas::setWorldSpace(Vec2 size, float worldUnitsPerCanvasUnit) {
  world_ = true;
  worldSize_ = size;
  unitsPerCanvasUnit_ = worldUnitsPerCanvasUnit;
}

std::optional<UiSpace> Canvas::rootSpace(Vec2 windowSize, UiUnits units) const {
  UiSpace space;
  space.rect = {0, 0, size().x, size().y};
  if (units == UiUnits::Canvas) return space;
  if (!world_) {
    // One factor serves both axes, so the viewport has to keep the reference's shape: 1920 pixels
    // wide gives k = 1920 / 1280 = 1.5.
    Rect view = Camera::viewport(windowSize);
    float k = view.w / kReferenceSize.x;
    space.scale = {k, k};
    space.offset = {view.x, view.y};
    return space;
  }
  const Scene* scene = node() ? node()->scene() : nullptr;
  const Camera* camera = scene && scene->hasEngine() ? scene->engine().mainCamera() : nullptr;
  if (!camera) return std::nullopt;
  Vec2 centre = camera->worldToScreen(node()->position(), windowSize);
  Vec3 worldScale = node()->worldScale();
  // At 100 pixels per world unit and 0.01 units per canvas unit, k is 1; a canvas 200 wide centred
  // on x = 500 then starts at 400.
  float k = camera->pixelsPerUnit(windowSize) * unitsPerCanvasUnit_;
  space.scale = {k * worldScale.x, k * worldScale.y};
  space.offset = {centre.x - space.scale.x * worldSize_.x / 2, centre.y - space.scale.y * worldSize_.y / 2};
  return space;
}

bool Canvas::live() const {
  if (!isActiveAndEnabled()) return false;
  // A screen canvas looks only at its own scale, which rootSpace leaves out of its mapping; a
  // world canvas is mapped with the whole world scale, so a zero in an ancestor hides it too.
  Vec3 s = world_ ? node()->worldScale() : node()->localScale();
  return s.x != 0 && s.y != 0;
}

void Canvas::drawOverlay(RenderBackend& backend, Vec2 windowSize) {
  if (!live()) return;
  std::optional<UiSpace> root = rootSpace(windowSize, UiUnits::Pixels);
  if (!root) return;
  // A canvas inside an ambient subtree (a light over the farm) shows ambient motion only.
  bool ambient = false;
  for (const Node* n = node(); n && !ambient; n = n->parent()) ambient = n->ambient();
  if (ambient) backend.markAmbient(true);
  drawNode(*node(), UiParts::of(*node()), *root, {Color::white(), 0, nullptr}, backend);
  if (ambient) backend.markAmbient(false);
}

// Lays out, then paints the node and its subtree; parents under children, children in order.
void Canvas::drawNode(const Node& node, const UiParts& parts, const UiSpace& space, Inherited from,
                      RenderBackend& backend) const {
  if (!node.activeSelf() || space.hidden()) return;
  UiSpace own = space;
  // Runs before the children are visited because it writes their rectangles, and fit-content may
  // change this node's own.
  if (parts.layout) own.rect = parts.layout->apply(own.rect);
  if (parts.button) {
    own = own.scaledAboutCenter(parts.button->visualScale());
    from.tint = from.tint * parts.button->visualTint();
  }
  from.rotation += node.localRotation();
  Rect pixels = own.mappedRect();
  // Size and mirroring travel apart: a scale of -2 paints at 2 pixels per unit with the flip set.
  UiPaint paint{backend,        pixels,        {std::abs(own.scale.x), std::abs(own.scale.y)},
                from.tint,      from.rotation, own.scale.x < 0,
                own.scale.y < 0};
  for (const auto& c : node.components())
    if (c->kind() == ComponentKind::Graphic && c->enabled()) static_cast<const Graphic&>(*c).paint(paint);
  const Rect* outerClip = from.clip;
  Rect clip{};
  // Set after the node's own graphics, so only its children are cut. A nested scroll view can
  // narrow the outer clip but not widen it. from.clip points at a local, valid just for the
  // recursion below.
  if (parts.scroll && parts.scroll->clipping()) {
    clip = outerClip ? intersect(*outerClip, pixels) : pixels;
    from.clip = &clip;
    backend.setClip(from.clip);
  }
  for (size_t i = 0; i < node.childCount(); ++i) {
    const Node& child = *node.child(i);
    if (!child.activeSelf()) continue;  // a closed dialog costs nothing
    UiParts childParts = UiParts::of(child);
    // A child with its own canvas is left out, subtree included, as that canvas draws itself as an
    // overlay.
    if (!childParts.canvas) drawNode(child, childParts, own.child(child, childParts.rect), from, backend);
  }
  // The pointers differ only if this node set a clip; siblings drawn next need the outer one back.
  if (from.clip != outerClip) backend.setClip(outerClip);
}

Canvas* Canvas::of(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (auto* c = n->getComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::activeChanged(bool active) {
  const Scene* scene = node()->scene();
  if (active && scene && scene->hasEngine())
    registerWith(scene->engine());
  else if (!active)
    unregister();
}

void Canvas::registerWith(Engine& engine) {
  if (registeredWith_) return;
  registeredWith_ = &engine;
  engine.ui().addCanvas(this);
  engine.renderer().addOverlay(this);
}

void Canvas::unregister() {
  if (!registeredWith_) return;
  // Cleared first, so the destructor does nothing after a deactivation has already unregistered.
  Engine& engine = *std::exchange(registeredWith_, nullptr);
  engine.ui().removeCanvas(this);
  engine.renderer().removeOverlay(this);
}

}  // namespace eng
