/*
 * Keeps a tree of owned nodes in which structure, cached activity, scene membership and draw
 * bounds stay in step. Moves in the tree follow one order: note whether the node was live, relink
 * it, refresh the cached activity, hand the scene down, then tell components if liveness differs.
 * Callbacks come last, so they see the finished tree. Changes also mark bounds stale up the
 * ancestors for the renderer. Transforms are stored locally and world values are computed by
 * walking the parents. Destruction is handed to the scene, which detaches the node later.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

Vec3 rotateZ(Vec3 p, float degrees) {
  Vec2 xy = rotated(p.xy(), degrees);
  return {xy.x, xy.y, p.z};
}

// The whole part must be digits: "2" gives 2, while "2x", "-1" and an empty part are refused.
bool parseIndex(std::string_view part, size_t& index) {
  auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
  return ec == std::errc() && ptr == part.data() + part.size();
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first so that a component never sees a half-destroyed parent.
  children_.clear();
  // Cleared here, not by member destruction, so a component's destructor still finds the node's
  // other members alive.
  components_.clear();
  if (scene_) scene_->unindex(this);
}

Node* Node::addChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  // Read before relinking: a node without a scene counts as not live, so adding it under an active
  // parent in a scene wakes its components.
  bool wasActive = raw->activeInHierarchy() && raw->scene_;
  raw->parent_ = this;
  children_.push_back(std::move(child));
  childAdded();
  raw->refreshInHierarchy();
  raw->setScene(scene_);
  raw->propagateActive(wasActive);
  return raw;
}

Node* Node::createChild(std::string name) {
  return addChild(std::make_unique<Node>(std::move(name)));
}

// Hands ownership to the caller, or null if the node is no child of this one. It sends no
// callbacks and leaves scene_ set, so the caller must place the node again or let its destructor
// unindex it.
std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  childRemoved(*owned);
  owned->parent_ = nullptr;
  owned->refreshInHierarchy();
  return owned;
}

// The boxes must not keep a child that leaves, even one waiting to be made again.
void Node::childRemoved(Node& child) {
  if (childBoxes_) {
    childBoxes_->resync = true;
    if (child.boxChanged_) std::erase(childBoxes_->changed, &child);
  }
  child.boxChanged_ = false;
  invalidateDrawBounds();
}

void Node::setParent(Node* newParent, bool keepWorld) {
  // Moving under itself or a descendant would make a cycle, and a node without a parent has no
  // owner here to take it from.
  if (!parent_ || !newParent || newParent == parent_ || isAncestorOf(newParent) || newParent == this) {
    if (newParent == parent_ && parent_) {  // move to the end, as a re-parent to the same parent does
      setSiblingIndex(int(parent_->childCount()) - 1);
    }
    return;
  }
  Vec3 world = position();
  // Only the states before and after the whole move are compared, so going from one active parent
  // to another sends no callbacks.
  bool wasActive = activeInHierarchy() && scene_;
  std::unique_ptr<Node> self = parent_->detachChild(this);
  parent_ = newParent;
  newParent->children_.push_back(std::move(self));
  newParent->childAdded();
  refreshInHierarchy();
  setScene(newParent->scene_);
  // Needs the new parent linked, since the world point is converted through it. Only position is
  // kept; rotation and scale stay local.
  if (keepWorld) setPosition(world);
  propagateActive(wasActive);
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return 0;
}

void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int from = siblingIndex();
  index = std::clamp(index, 0, int(sib.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  // The index is the final place, counted after removal: moving A to 2 in A B C D leaves B C D,
  // then B C A D.
  sib.insert(sib.begin() + index, std::move(self));
  parent_->childrenChanged();
}

Node* Node::find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Node* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    size_t index = 0;
    // A name wins over a position, so a child named "2" hides the third child from the path "2".
    if (!next && parseIndex(part, index)) next = at->child(index);
    at = next;
  }
  return const_cast<Node*>(at);
}

Node* Node::findDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->findDescendant(name)) return n;
  }
  return nullptr;
}

bool Node::isAncestorOf(const Node* other) const {
  for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

std::string Node::path() const {
  // The topmost node is left out: B under A under the root gives "A/B".
  if (!parent_ || !parent_->parent_) return name_;
  return parent_->path() + "/" + name_;
}

void Node::setActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy() && scene_;
  active_ = active;
  if (parent_) parent_->childChanged(*this);
  refreshInHierarchy();
  propagateActive(wasActive);
}

// Children follow only their parent's state, so a node whose state stays the same ends the walk.
void Node::refreshInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->inHierarchy_);
  if (now == inHierarchy_) return;
  inHierarchy_ = now;
  for (auto& c : children_) c->refreshInHierarchy();
}

void Node::propagateActive(bool wasActive) {
  bool isActive = activeInHierarchy() && scene_ && !destroyPending_;
  if (isActive != wasActive) notifyActive(isActive);
}

// Walks the subtree telling each component whether it is now live; subtrees that are inactive by
// their own flag were not live before and are not now, so they are skipped.
void Node::notifyActive(bool active) {
  if (!active_ && active) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    bool live = active && c->enabled_;
    if (live != c->wasActive_) {
      // Stored before the call, so a callback that toggles the component compares against the new
      // state.
      c->wasActive_ = live;
      c->activeChanged(live);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_) children_[i]->notifyActive(active);
}

void Node::setScene(Scene* scene) {
  if (scene == scene_) return;  // a subtree shares its scene: moving within one changes nothing
  if (scene_) scene_->unindex(this);
  scene_ = scene;
  if (scene_) scene_->index(this);
  for (auto& c : children_) c->setScene(scene);
}

Vec3 Node::position() const {
  return parent_ ? parent_->localToWorld(pos_) : pos_;
}

void Node::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->worldToLocal(world) : world);
}

Vec3 Node::worldScale() const {
  Vec3 s = scale_;
  for (const Node* p = parent_; p; p = p->parent_)
    s = {s.x * p->scale_.x, s.y * p->scale_.y, s.z * p->scale_.z};
  return s;
}

float Node::worldRotation() const {
  float r = rot_;
  for (const Node* p = parent_; p; p = p->parent_) {
    // For example, 30 degrees under a parent turned 10 with x scale -1 gives -30 + 10 = -20. Two
    // negative scales cancel out.
    if ((p->scale_.x < 0) != (p->scale_.y < 0)) r = -r;  // a mirror turns rotations the other way
    r += p->rot_;
  }
  return r;
}

Vec3 Node::localToWorld(Vec3 local) const {
  Vec3 p{local.x * scale_.x, local.y * scale_.y, local.z * scale_.z};
  p = rotateZ(p, rot_) + pos_;
  return parent_ ? parent_->localToWorld(p) : p;
}

// Undoes localToWorld in reverse, outermost ancestor first, then offset, rotation and scale. An
// axis with zero scale gives 0 instead of dividing by zero.
Vec3 Node::worldToLocal(Vec3 world) const {
  Vec3 p = parent_ ? parent_->worldToLocal(world) : world;
  p = rotateZ(p - pos_, -rot_);
  auto div = [](float v, float s) { return s == 0 ? 0.f : v / s; };
  return {div(p.x, scale_.x), div(p.y, scale_.y), div(p.z, scale_.z)};
}

void Node::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  invalidateDrawBounds();
  // The component is already linked and listed, so its callback can reach the node and its
  // siblings.
  if (scene_ && activeInHierarchy() && !destroyPending_ && raw->enabled_) {
    raw->wasActive_ = true;
    raw->activeChanged(true);
  }
}

bool Node::send(std::string_view op, const Arg& arg) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) handled = b->invoke(op, arg) || handled;
  return handled;
}

void Node::destroy() {
  if (destroyPending_) return;
  if (!scene_) {
    log::warn("destroy of a node outside any scene: " + name_);
    return;
  }
  // Marks the whole subtree pending, so a later destroy of a descendant returns early.
  scene_->queueDestroy(this);
}

bool Node::offView() const {
  if (!scene_ || !scene_->viewFresh()) return false;
  const uint32_t stamp = scene_->viewStamp();
  for (const Node* n = this; n; n = n->parent_)
    if (n->viewStamp_ == stamp) return n->viewMark_ == ViewMark::OffView;
  return false;
}

void Node::wakeInView() {
  // The count is tested again before each component, so the loop ends once no waiter is left.
  for (size_t i = 0; i < components_.size() && viewWaiters_ > 0; ++i) components_[i]->cameIntoView();
}

void Node::visit(const std::function<void(Node&)>& fn) {
  fn(*this);
  // Indexing with a fresh size lets fn append children during the walk; they are visited too.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

}  // namespace eng
