// A named scene object: an ordered list of children, an active flag, a local transform and components.
// Children are addressed by position as well as by name; destruction is deferred to the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/arg.h"
#include "engine/scene/component.h"

namespace eng {

class Scene;

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  Scene* scene() const { return scene_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* addChild(std::unique_ptr<Node> child);
  Node* createChild(std::string name);
  // Moves this node under newParent (appended last). keepWorld keeps the world position.
  void setParent(Node* newParent, bool keepWorld = false);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Relative path of child names or child indices: "Detail/btnTrong", "0/2". Empty path = this.
  Node* find(std::string_view path) const;
  // Depth-first search of the descendants by name (this node excluded).
  Node* findDescendant(std::string_view name) const;
  bool isAncestorOf(const Node* other) const;
  std::string path() const;

  // Activity.
  bool activeSelf() const { return active_; }
  // Kept up to date by setActive and by every move in the tree, so asking costs no walk.
  bool activeInHierarchy() const { return inHierarchy_; }
  void setActive(bool active);
  // Ambient: this node and everything under it only ever show slow idle motion (a walking
  // passer-by, a flower's twitch), which a window may present at a lower rate than the rest.
  bool ambient() const { return ambient_; }
  void setAmbient(bool ambient) { ambient_ = ambient; }

  // Transform. Rotation is in degrees about z; a negative x scale mirrors.
  Vec3 localPosition() const { return pos_; }
  void setLocalPosition(Vec3 p) {
    pos_ = p;
    if (parent_) parent_->childChanged(*this);
  }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) {
    scale_ = s;
    if (parent_) parent_->childChanged(*this);
  }
  float localRotation() const { return rot_; }
  void setLocalRotation(float degrees) {
    rot_ = degrees;
    if (parent_) parent_->childChanged(*this);
  }
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 worldScale() const;  // product of the scales up the hierarchy
  float worldRotation() const;
  Vec3 localToWorld(Vec3 local) const;
  Vec3 worldToLocal(Vec3 world) const;

  // Components.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf())
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf()) ch->getComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Invokes the operation registered under op by any behaviour of this node; returns false when
  // no behaviour has it.
  bool send(std::string_view op, const Arg& arg = {});

  // Deferred: the node and its subtree leave the scene at the end of the frame.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Calls fn for this node and every descendant, depth-first in scene order.
  void visit(const std::function<void(Node&)>& fn);

  // Where the drawn parts of the active subtree lie, in this node's own space (the renderer fills it
  // in and culls by it). A change of a child's transform, of the children or of a drawn part marks
  // it stale here and up the tree.
  struct DrawBounds {
    Vec2 lo{}, hi{};      // box of the origins of the nodes that draw
    float reach = 0;      // how far a drawn part reaches from its node's origin, in this node's units
    bool any = false;     // something in the subtree draws
    bool always = false;  // a part that draws itself without bounds: never culled
  };
  bool drawBoundsStale() const { return boundsStale_; }
  const DrawBounds& drawBounds() const { return bounds_; }
  void setDrawBounds(const DrawBounds& bounds) {
    bounds_ = bounds;
    boundsStale_ = false;
  }
  void invalidateDrawBounds() {
    for (Node* n = this; n && !n->boundsStale_; n = n->parent_) {
      n->boundsStale_ = true;
      if (n->parent_ && n->parent_->childBoxes_) n->parent_->boxChanged(*n);
    }
  }
  // A node with many children keeps their boxes in its own space for the renderer's walk, which
  // tests those instead of going to every child; the children mark the ones they change.
  struct ChildBoxes {
    struct Box {
      Node* node = nullptr;  // the child
      Vec2 lo{}, hi{};      // the child's box of drawn origins, in this node's space
      float reach = 0;      // in this node's units
      bool active = false;  // the child's own flag
      bool any = false, always = false;
    };
    std::vector<Box> boxes;      // by child index
    std::vector<Node*> changed;  // children whose box is to be made again
    bool resync = false;         // children were added or removed: the boxes follow the list again
    bool whole = true;           // every box is to be made again (children reordered or all gone)
  };
  ChildBoxes* childBoxes() const { return childBoxes_.get(); }
  ChildBoxes& keepChildBoxes() {
    if (!childBoxes_) childBoxes_ = std::make_unique<ChildBoxes>();
    return *childBoxes_;
  }
  // The renderer made the child's box again.
  static void boxMade(Node& child, uint32_t slot) {
    child.boxChanged_ = false;
    child.boxSlot_ = slot;
  }
  uint32_t boxSlot() const { return boxSlot_; }
  // Lets go of all children at once (a scene replaced): their boxes go with them.
  void dropChildren() {
    children_.clear();
    childrenChanged();
  }
  // How much farther than the present pose puts them (in this node's units) the subtree's drawn
  // parts may be drawn in another pose of the clips that move the node or its parts, each clip's
  // player adding its own share and taking it back; the bounds take it in, around this node's
  // origin too, so the node counts as off the view only when no pose of the clips could be seen.
  float poseSlack() const { return poseSlack_; }
  void addPoseSlack(float slack) {
    if (slack == 0) return;
    poseSlack_ += slack;
    if (poseSlack_ < 1e-6f) poseSlack_ = 0;
    invalidateDrawBounds();
  }

  // What the last drawn frame made of this node, marked by the renderer with the scene's view stamp.
  enum class ViewMark : unsigned char { None, InView, OffView, Unjudged };
  void markView(uint32_t stamp, ViewMark mark) {
    viewStamp_ = stamp;
    viewMark_ = mark;
  }
  // The frame drawn last, in this frame or the one before, left this node (or the subtree it is in)
  // off the view. False when no such frame judged it: nothing draws, or it is not drawn in the world.
  bool offView() const;
  // Components told when the node is next found in view (an animator that stopped posing off it).
  void addViewWaiter() { ++viewWaiters_; }
  void removeViewWaiter() {
    if (viewWaiters_ > 0) --viewWaiters_;
  }
  bool hasViewWaiters() const { return viewWaiters_ > 0; }
  void wakeInView();

 private:
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void setScene(Scene* scene);
  void propagateActive(bool wasActive);
  // Recomputes the cached activeInHierarchy from the parent's, down the subtree while it changes.
  void refreshInHierarchy();
  void notifyActive(bool active);
  std::unique_ptr<Node> detachChild(Node* child);
  // A child moved, turned, changed scale or activity: its box and this node's bounds are stale.
  void childChanged(Node& child) {
    if (childBoxes_) boxChanged(child);
    invalidateDrawBounds();
  }
  void boxChanged(Node& child) {
    if (child.boxChanged_ || childBoxes_->whole) return;
    child.boxChanged_ = true;
    childBoxes_->changed.push_back(&child);
  }
  void childrenChanged() {
    if (childBoxes_) childBoxes_->whole = true;
    invalidateDrawBounds();
  }
  void childAdded() {
    if (childBoxes_) childBoxes_->resync = true;
    invalidateDrawBounds();
  }
  void childRemoved(Node& child);

  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 pos_{};
  Vec3 scale_{1, 1, 1};
  float rot_ = 0;
  bool active_ = true;
  bool inHierarchy_ = true;  // active_ here and in every ancestor
  bool ambient_ = false;
  bool destroyPending_ = false;
  bool boundsStale_ = true;
  ViewMark viewMark_ = ViewMark::None;
  uint32_t viewStamp_ = 0;
  int viewWaiters_ = 0;
  float poseSlack_ = 0;
  bool boxChanged_ = false;  // listed in the parent's changed boxes
  uint32_t boxSlot_ = 0;     // index among the parent's children when its box was made (a hint)
  DrawBounds bounds_;
  std::unique_ptr<ChildBoxes> childBoxes_;
};

}  // namespace eng
