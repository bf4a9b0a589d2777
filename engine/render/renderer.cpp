#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world_transform.h"

namespace eng {

namespace {

constexpr float kPixelsPerWorldUnit = 100;
// A subtree counts as in view when its bounds come within this of the view (world units; more than
// any looping clip moves a node asleep off the view), or within the pixels rounding may take.
constexpr float kViewMargin = 0.5f;
constexpr float kRoundingPixels = 2;
// From this many children a node's walk tests the boxes it keeps of them (a farm's objects, a forest).
constexpr size_t kBoxedChildren = 64;

// Whether a picture of this size at this centre (rotated or not) can touch the view.
bool overlaps(const Rect& view, Vec2 centre, Vec2 size, bool turned) {
  Vec2 half = size * 0.5f;
  if (turned) half.x = half.y = std::sqrt(half.lengthSquared());
  return centre.x + half.x >= view.x && centre.x - half.x <= view.x + view.w && centre.y + half.y >= view.y &&
         centre.y - half.y <= view.y + view.h;
}

void fillRect(RenderBackend& backend, const Rect& r, Color c) {
  const ColorVertex quad[6] = {{{r.x, r.y}, c}, {{r.x + r.w, r.y}, c},       {{r.x + r.w, r.y + r.h}, c},
                               {{r.x, r.y}, c}, {{r.x + r.w, r.y + r.h}, c}, {{r.x, r.y + r.h}, c}};
  backend.drawTriangles(quad, 6);
}

void fillBars(RenderBackend& backend, Vec2 window, const Rect& view) {
  if (view.y > 0) {
    fillRect(backend, {0, 0, window.x, view.y}, Color::black());
    fillRect(backend, {0, view.y + view.h, window.x, window.y - view.y - view.h}, Color::black());
  }
  if (view.x > 0) {
    fillRect(backend, {0, 0, view.x, window.y}, Color::black());
    fillRect(backend, {view.x + view.w, 0, window.x - view.x - view.w, window.y}, Color::black());
  }
}

}  // namespace

void Renderer::addOverlay(OverlayLayer* layer) {
  if (layer && std::find(overlays_.begin(), overlays_.end(), layer) == overlays_.end())
    overlays_.push_back(layer);
}

void Renderer::removeOverlay(OverlayLayer* layer) {
  std::erase(overlays_, layer);
}

void Renderer::drawFrame(Scene& scene, const Camera* camera, RenderBackend& backend) {
  Vec2 window = backend.outputSize();
  found_.clear();
  drawn_.clear();
  if (!camera) {
    backend.beginFrame(Color::black());
  } else {
    // The background clears the whole window; bars then cover what lies outside the viewport.
    Rect view = Camera::viewport(window);
    backend.beginFrame(camera->background());
    fillBars(backend, window, view);
    const ScreenMap map{camera->worldToScreen({}, window), camera->pixelsPerUnit(window), view};
    holding_ = holdAmbient_ && turn_ > 0 && map.origin == heldMap_.origin &&
               map.pixelsPerUnit == heldMap_.pixelsPerUnit && map.view == heldMap_.view;
    ++frame_;
    if (!holding_) {
      ++turn_;
      heldMap_ = map;
    }
    collect(scene, map, backend);
    if (!holding_) std::erase_if(held_, [&](const auto& entry) { return entry.second.turn != turn_; });
    backend.setClip(&view);
    drawWorld(*camera, backend, window);
    backend.setClip(nullptr);
  }
  drawOverlays(backend, window);
  backend.endFrame();
}

// A child whose box misses the view holds nothing its own walk would find in view: its box holds
// its bounds' box as its own map puts it in this node's space, and its reach times its largest scale.
template <class Fn>
void Renderer::eachChildInView(Node& node, const WorldTransform& world, const ScreenMap& map,
                               RenderBackend& backend, Fn&& fn) {
  const auto& children = node.children();
  if (!culling_ || children.size() < kBoxedChildren) {
    for (size_t i = 0; i < children.size(); ++i) fn(*children[i]);
    return;
  }
  Node::ChildBoxes& boxes = node.keepChildBoxes();
  refreshChildBoxes(node, boxes, backend);
  for (size_t i = 0; i < children.size(); ++i) {
    const Node::ChildBoxes::Box& box = boxes.boxes[i];
    if (!box.active) continue;
    Node& child = *children[i];
    if (!box.any)
      child.markView(viewStamp_, Node::ViewMark::Unjudged);
    else if (!box.always && !boxInView(box.lo, box.hi, box.reach, world, map))
      child.markView(viewStamp_, Node::ViewMark::OffView);
    else
      fn(child);
  }
}

// Children are added at the end and removed anywhere: the boxes kept follow the children in order,
// and a child not found among them (a new one) has its box made. A child waiting to be made again is
// found from the place it had, which removals before it move down.
void Renderer::refreshChildBoxes(Node& node, Node::ChildBoxes& boxes, RenderBackend& backend) {
  const auto& children = node.children();
  if (boxes.whole || boxes.resync) {
    std::vector<Node::ChildBoxes::Box> kept = std::move(boxes.boxes);
    if (boxes.whole) {
      kept.clear();
      boxes.changed.clear();
    }
    boxes.boxes.clear();
    boxes.boxes.reserve(children.size());
    size_t j = 0;
    for (size_t i = 0; i < children.size(); ++i) {
      Node* child = children[i].get();
      size_t k = j;
      while (k < kept.size() && kept[k].node != child) ++k;
      if (k < kept.size()) {
        boxes.boxes.push_back(kept[k]);
        j = k + 1;
      } else {
        Node::boxMade(*child, uint32_t(i));
        boxes.boxes.push_back(childBox(*child, backend));
      }
    }
    boxes.whole = boxes.resync = false;
  }
  for (Node* child : boxes.changed) {
    const auto& list = boxes.boxes;
    size_t slot = std::min(size_t(child->boxSlot()), list.size() - 1);
    while (slot > 0 && list[slot].node != child) --slot;
    if (list[slot].node != child)
      slot = size_t(std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.node == child; }) -
                    list.begin());
    Node::boxMade(*child, uint32_t(slot));
    boxes.boxes[slot] = childBox(*child, backend);
  }
  boxes.changed.clear();
}

Node::ChildBoxes::Box Renderer::childBox(Node& child, RenderBackend& backend) {
  Node::ChildBoxes::Box box;
  box.node = &child;
  box.active = child.activeSelf();
  if (!box.active) return box;
  const Node::DrawBounds& inner = boundsOf(child, backend);
  box.any = inner.any;
  box.always = inner.always;
  const WorldTransform map = WorldTransform().child(child);
  const Vec3 centre = map.apply({(inner.lo.x + inner.hi.x) / 2, (inner.lo.y + inner.hi.y) / 2, 0});
  const Vec2 half = map.spread((inner.hi - inner.lo) * 0.5f);
  box.lo = {centre.x - half.x, centre.y - half.y};
  box.hi = {centre.x + half.x, centre.y + half.y};
  const Vec3 scale = child.localScale();
  box.reach = inner.reach * std::max(std::abs(scale.x), std::abs(scale.y));
  return box;
}

void Renderer::collect(Scene& scene, const ScreenMap& map, RenderBackend& backend) {
  visited_ = 0;
  if (culling_) viewStamp_ = scene.newViewStamp();
  for (Node* top : {scene.root(), scene.persistentRoot()}) {
    if (culling_) top->markView(viewStamp_, Node::ViewMark::InView);
    const WorldTransform space = WorldTransform().child(*top);
    static const WorldTransform kOutside;
    const WorldTransform* anchor = top->ambient() ? &kOutside : nullptr;
    eachChildInView(*top, space, map, backend,
                    [&](Node& child) { collectNode(child, space, map, backend, anchor); });
  }
  sortDrawn();
}

// Signed layer and order as one unsigned number that sorts the same way.
uint64_t Renderer::rankKey(SortKey key) {
  return uint64_t(uint32_t(key.layer) ^ 0x80000000u) << 32 | uint64_t(uint32_t(key.order) ^ 0x80000000u);
}

// Layer, order, then scene order; the items are copied once, in that order. A frame usually draws
// what the last one did in the same order: the items are copied in the last frame's order, and when
// that still sorts them (it can only be the sorted order, as no two ranks are equal) that is all.
void Renderer::sortDrawn() {
  auto before = [](const Rank& a, const Rank& b) {
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  };
  drawn_.reserve(found_.size());
  if (lastOrder_.size() == found_.size()) {
    Rank last{0, 0};
    bool sorted = true;
    for (size_t i = 0; i < lastOrder_.size() && sorted; ++i) {
      const Rank rank{found_[lastOrder_[i]].rank, lastOrder_[i]};
      sorted = i == 0 || before(last, rank);
      last = rank;
      Item& item = drawn_.emplace_back(found_[rank.index]);
      item.sprite.handle = &item.handle;
    }
    if (sorted) return;
    drawn_.clear();
  }
  ranks_.resize(found_.size());
  for (size_t i = 0; i < found_.size(); ++i) ranks_[i] = {found_[i].rank, uint32_t(i)};
  std::sort(ranks_.begin(), ranks_.end(), before);
  lastOrder_.resize(ranks_.size());
  for (size_t i = 0; i < ranks_.size(); ++i) {
    lastOrder_[i] = ranks_[i].index;
    Item& item = drawn_.emplace_back(found_[ranks_[i].index]);
    item.sprite.handle = &item.handle;
  }
}

// Depth-first in scene order, active nodes only, each node's world map made from its parent's. A
// subtree whose bounds miss the view holds nothing that would pass `project`, so leaving it out
// keeps the calls and their order.
void Renderer::collectNode(Node& node, const WorldTransform& parent, const ScreenMap& map,
                           RenderBackend& backend, const WorldTransform* anchor) {
  if (!node.activeSelf()) return;
  WorldTransform world = parent.child(node);
  if (culling_ && !markView(node, world, map, backend)) return;
  if (node.hasViewWaiters()) {
    node.wakeInView();  // may pose the node: its map is made again
    world = parent.child(node);
  }
  ++visited_;
  if (!anchor && node.ambient()) anchor = &parent;
  const bool ambient = anchor != nullptr;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (c->kind() == ComponentKind::Sprite) {
      const auto& sprite = static_cast<const SpriteRenderer&>(*c);
      SpriteDraw draw;
      if (!project(sprite, world, map, backend, draw)) continue;
      Item& item = found_.emplace_back(
          Item{draw, sprite.drawHandle(), &sprite, nullptr, rankKey(sprite.sortKey()), ambient});
      if (ambient) holdOrKeep(item, *anchor);
    } else if (c->kind() == ComponentKind::WorldDrawable) {
      auto* drawable = static_cast<WorldDrawable*>(c.get());
      found_.push_back({{}, {}, nullptr, drawable, rankKey(drawable->sortKey()), ambient});
    }
  }
  eachChildInView(node, world, map, backend,
                  [&](Node& child) { collectNode(child, world, map, backend, anchor); });
}

void Renderer::holdOrKeep(Item& item, const WorldTransform& anchor) {
  Held& held = held_[item.owner];
  const bool same = held.serial == item.owner->serial() && held.seen + 1 == frame_ &&
                    held.anchorAt == anchor.position() && held.anchorScale == anchor.scale() &&
                    held.anchorRotation == anchor.rotation();
  held.seen = frame_;
  if (holding_ && same) {
    item.sprite = held.draw;
    item.sprite.sprite = held.sprite;
    item.rank = held.rank;
    item.byName = held.sprite != item.owner->sprite();
    return;
  }
  held.serial = item.owner->serial();
  held.sprite.assign(item.sprite.sprite);
  held.draw = item.sprite;
  held.rank = item.rank;
  held.anchorAt = anchor.position();
  held.anchorScale = anchor.scale();
  held.anchorRotation = anchor.rotation();
  held.turn = turn_;
}

void Renderer::judgeView(Scene& scene, const Camera& camera, RenderBackend& backend) {
  if (!culling_) return;
  const Vec2 window = backend.outputSize();
  const ScreenMap map{camera.worldToScreen({}, window), camera.pixelsPerUnit(window),
                      Camera::viewport(window)};
  viewStamp_ = scene.newViewStamp();
  for (Node* top : {scene.root(), scene.persistentRoot()}) {
    top->markView(viewStamp_, Node::ViewMark::InView);
    const WorldTransform space = WorldTransform().child(*top);
    eachChildInView(*top, space, map, backend, [&](Node& child) { judgeNode(child, space, map, backend); });
  }
}

bool Renderer::markView(Node& node, const WorldTransform& world, const ScreenMap& map,
                        RenderBackend& backend) {
  const Node::DrawBounds& bounds = boundsOf(node, backend);
  Node::ViewMark mark = !bounds.any                   ? Node::ViewMark::Unjudged
                        : !inView(bounds, world, map) ? Node::ViewMark::OffView
                                                      : Node::ViewMark::InView;
  node.markView(viewStamp_, mark);
  return mark == Node::ViewMark::InView;
}

void Renderer::judgeNode(Node& node, const WorldTransform& parent, const ScreenMap& map,
                         RenderBackend& backend) {
  if (!node.activeSelf()) return;
  WorldTransform world = parent.child(node);
  if (!markView(node, world, map, backend)) return;
  if (node.hasViewWaiters()) {
    node.wakeInView();
    world = parent.child(node);
  }
  eachChildInView(node, world, map, backend, [&](Node& child) { judgeNode(child, world, map, backend); });
}

// A sprite reaches from its node's origin at most the offset of its centre plus half its diagonal,
// whatever the rotation; the parts of a child reach as far times the child's largest scale.
const Node::DrawBounds& Renderer::boundsOf(Node& node, RenderBackend& backend) {
  if (!node.drawBoundsStale()) return node.drawBounds();
  Node::DrawBounds b;
  Vec2 lo{}, hi{};
  auto take = [&](Vec2 boxLo, Vec2 boxHi) {
    if (!b.any) {
      lo = boxLo, hi = boxHi;
    } else {
      lo = {std::min(lo.x, boxLo.x), std::min(lo.y, boxLo.y)};
      hi = {std::max(hi.x, boxHi.x), std::max(hi.y, boxHi.y)};
    }
    b.any = true;
  };
  for (const auto& c : node.components()) {
    if (c->kind() == ComponentKind::WorldDrawable) {
      b.always = true;
      take({}, {});
    } else if (c->kind() == ComponentKind::Sprite) {
      const auto& sprite = static_cast<const SpriteRenderer&>(*c);
      if (sprite.sprite().empty()) continue;
      Vec2 size = sprite.size();
      if (size.x == 0 && size.y == 0)
        size = backend.spriteSizeOf(sprite.sprite(), &sprite.drawHandle()) * (1 / kPixelsPerWorldUnit);
      const Vec2 pivot = sprite.pivot();
      const Vec2 offset{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
      b.reach = std::max(b.reach, offset.length() + (size * 0.5f).length());
      take({}, {});
    }
  }
  for (const auto& child : node.children()) {
    if (!child->activeSelf()) continue;
    const Node::DrawBounds& inner = boundsOf(*child, backend);
    if (!inner.any) continue;
    const WorldTransform map = WorldTransform().child(*child);
    const Vec3 centre = map.apply({(inner.lo.x + inner.hi.x) / 2, (inner.lo.y + inner.hi.y) / 2, 0});
    const Vec2 half = map.spread((inner.hi - inner.lo) * 0.5f);
    take({centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y});
    const Vec3 scale = child->localScale();
    b.reach = std::max(b.reach, inner.reach * std::max(std::abs(scale.x), std::abs(scale.y)));
    b.always = b.always || inner.always;
  }
  if (node.poseSlack() > 0) {
    take({}, {});
    b.reach += node.poseSlack();
  }
  b.lo = lo;
  b.hi = hi;
  node.setDrawBounds(b);
  return node.drawBounds();
}

bool Renderer::inView(const Node::DrawBounds& bounds, const WorldTransform& world, const ScreenMap& map) {
  if (bounds.always) return true;
  return boxInView(bounds.lo, bounds.hi, bounds.reach, world, map);
}

bool Renderer::boxInView(Vec2 lo, Vec2 hi, float boxReach, const WorldTransform& world,
                         const ScreenMap& map) {
  const Vec3 centre = world.apply({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
  const Vec2 half = world.spread((hi - lo) * 0.5f);
  const Vec3 scale = world.scale();
  const float reach = boxReach * std::max(std::abs(scale.x), std::abs(scale.y)) + kViewMargin;
  const float ppu = map.pixelsPerUnit;
  const Vec2 at{map.origin.x + centre.x * ppu, map.origin.y - centre.y * ppu};
  const Vec2 extent{(half.x + reach) * ppu + kRoundingPixels, (half.y + reach) * ppu + kRoundingPixels};
  const Rect& view = map.view;
  return at.x + extent.x >= view.x && at.x - extent.x <= view.x + view.w && at.y + extent.y >= view.y &&
         at.y - extent.y <= view.y + view.h;
}

// Maps a sprite on its node to window pixels; false when there is nothing to draw on screen.
bool Renderer::project(const SpriteRenderer& sprite, const WorldTransform& world, const ScreenMap& map,
                       RenderBackend& backend, SpriteDraw& out) {
  if (sprite.color().a <= 0 || sprite.sprite().empty()) return false;
  Vec2 size = sprite.size();
  if (size.x == 0 && size.y == 0)
    size = backend.spriteSizeOf(sprite.sprite(), &sprite.drawHandle()) * (1 / kPixelsPerWorldUnit);
  const Vec3 scale = world.scale();
  const Vec2 extent{size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
  if (extent.x == 0 || extent.y == 0) return false;
  const bool mirrorX = scale.x < 0, mirrorY = scale.y < 0;
  const float rotation = world.rotation();
  const Vec2 pivot = sprite.pivot();
  const Vec2 offset{(0.5f - pivot.x) * extent.x * (mirrorX ? -1.f : 1.f),
                    (0.5f - pivot.y) * extent.y * (mirrorY ? -1.f : 1.f)};
  const Vec2 centre = world.position().xy() + rotated(offset, rotation);
  out.center = {map.origin.x + centre.x * map.pixelsPerUnit, map.origin.y - centre.y * map.pixelsPerUnit};
  out.size = extent * map.pixelsPerUnit;
  out.rotation = -rotation;
  if (!overlaps(map.view, out.center, out.size, rotation != 0)) return false;
  out.sprite = sprite.sprite();
  out.flipX = sprite.flipX() != mirrorX;
  out.flipY = mirrorY;
  out.tint = sprite.color();
  return true;
}

void Renderer::drawWorld(const Camera& camera, RenderBackend& backend, Vec2 windowSize) {
  bool ambient = false;
  for (Item& item : drawn_) {
    if (item.ambient != ambient) backend.markAmbient(ambient = item.ambient);
    if (!item.owner) {
      item.drawable->drawWorld(backend, camera, windowSize);
      continue;
    }
    if (!handles_ || item.byName) item.sprite.handle = nullptr;
    backend.drawSprite(item.sprite);
    if (item.handle.refilled) {
      item.handle.refilled = false;
      item.owner->drawHandle() = item.handle;
    }
  }
  if (ambient) backend.markAmbient(false);
}

void Renderer::keepHandles() {
  for (Item& item : drawn_) {
    if (!item.owner || !item.handle.refilled) continue;
    item.handle.refilled = false;
    item.owner->drawHandle() = item.handle;
  }
}

void Renderer::drawOverlays(RenderBackend& backend, Vec2 windowSize) {
  overlayScratch_ = overlays_;
  std::stable_sort(overlayScratch_.begin(), overlayScratch_.end(),
                   [](OverlayLayer* a, OverlayLayer* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (OverlayLayer* layer : overlayScratch_)
    if (layer->overlayVisible()) layer->drawOverlay(backend, windowSize);
}

}  // namespace eng
