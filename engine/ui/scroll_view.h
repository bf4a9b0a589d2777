// A viewport that scrolls its content (the node's first child unless set) along one axis by drag,
// with inertia after the release and elastic or clamped edges, and clips what it holds to its
// rectangle. The scroll offset is how far the content has moved from its start (top or left):
// 0 at the start, maxOffset() at the end.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/ui_widget.h"

namespace eng {

class Node;

class ScrollView : public UiWidget {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edges { Elastic, Clamped };

  explicit ScrollView(Axis axis = Axis::Vertical) : UiWidget(ComponentKind::ScrollView), axis_(axis) {}

  Axis axis() const { return axis_; }
  void setAxis(Axis axis) { axis_ = axis; }
  Edges edges() const { return edges_; }
  void setEdges(Edges edges) { edges_ = edges; }
  void setInertia(bool on) { inertia_ = on; }
  // The share of the speed kept after one second of gliding.
  void setDecelerationRate(float rate) { deceleration_ = rate; }
  bool clipping() const { return clipping_; }
  void setClipping(bool on) { clipping_ = on; }
  Node* content() const;
  void setContent(Node* content) { content_ = content; }

  float offset() const;
  float maxOffset() const;
  // Moves the content at once, clamped to the edges; stops any glide.
  void scrollTo(float offset);
  float velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  // The pointer router's side, in window pixels.
  void beginDrag(Vec2 screen);
  void dragTo(Vec2 screen);
  void endDrag();
  // A wheel notch: positive moves toward the start.
  virtual void wheel(float delta);

 protected:
  static constexpr float kWheelStep = 60;

  // Viewport and content lengths along the axis and the offset, in the viewport's units: measured
  // once for a step that needs several of them.
  struct Extents {
    float view = 0, content = 0, offset = 0;
    float maxOffset() const { return content > view ? content - view : 0; }
  };
  Extents extents() const;

  void update(float dt) override;
  void onDisable() override;
  // Motion once the finger is off: inertia and the edges' spring (the paged view snaps instead).
  virtual void glide(float dt);
  virtual void released() {}
  // Moves the content so the offset reads value, without clamping.
  void setOffset(float value);
  // One step of a smooth approach of the offset to a target.
  void approach(float target, float smoothTime, float dt);

 private:
  float rubberBand(float raw, float max) const;
  float screenScale() const;
  float along(Vec2 v) const { return axis_ == Axis::Horizontal ? v.x : v.y; }

  Axis axis_;
  Edges edges_ = Edges::Elastic;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  bool clipping_ = true;
  Node* content_ = nullptr;
  bool dragging_ = false;
  Vec2 dragStart_{};
  float dragStartOffset_ = 0;
  float prevOffset_ = 0;
  float velocity_ = 0;  // offset units per second
};

}  // namespace eng
