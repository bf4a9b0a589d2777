// Components hang off a Node and give it data or behaviour. A node owns its components.
#pragma once

namespace eng {

class Node;
class Scene;
class Engine;

// What a component is to the passes that run every frame (the renderer's, the interface's drawing and
// hit testing), so they pick out the parts they need without a dynamic_cast per component. Sprite is
// a SpriteRenderer, Graphic an Image or a Text, Layout any LayoutGroup; the others name their class.
enum class ComponentKind : unsigned char {
  Other,
  Sprite,
  WorldDrawable,
  UiRect,
  Graphic,
  Button,
  ScrollView,
  Canvas,
  Layout
};

class Component {
 public:
  virtual ~Component() = default;
  Node* node() const { return node_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  ComponentKind kind() const { return kind_; }

 protected:
  Component() = default;
  explicit Component(ComponentKind kind) : kind_(kind) {}
  // Called when the component becomes active or inactive (enable flag or node activity).
  virtual void activeChanged(bool /*active*/) {}
  // Called when the renderer finds the node in view while the component waits for it
  // (Node::addViewWaiter), before the node is drawn.
  virtual void cameIntoView() {}
  // What the component draws moved or changed size: the node's cull bounds are stale.
  void drawBoundsChanged();

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool wasActive_ = false;
  ComponentKind kind_ = ComponentKind::Other;
};

}  // namespace eng
