// Pointer input: press, drag and release with pointer ids. A press goes to the interface first
// (when the pointer is over an interface element), else to the topmost world collider under the
// pointer by draw order. Whoever got the press gets the drag and the release. Drags and pinches
// that are not over the interface also reach the camera gestures (pan and zoom).
#pragma once

#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer.h"

namespace eng {

class Engine;
class Behaviour;
class Collider;
class Node;

// The interface's side of pointer routing (the UI module implements it).
class UiPointerLayer {
 public:
  virtual ~UiPointerLayer() = default;
  virtual bool isOverUI(Vec2 screen) const = 0;
  // Returns true when an element took the press; it then gets the drag and release.
  virtual bool pointerDown(const PointerEvent& e) = 0;
  virtual void pointerDrag(const PointerEvent& e) = 0;
  virtual void pointerUp(const PointerEvent& e) = 0;
  // The press ends without a release (focus lost): nothing may click.
  virtual void pointerCancel(const PointerEvent& e) = 0;
  virtual void wheel(float /*delta*/, Vec2 /*screen*/) {}
};

// Pan and zoom of the view (the touch camera implements it).
class CameraGestures {
 public:
  virtual ~CameraGestures() = default;
  virtual void pan(Vec2 screenFrom, Vec2 screenTo) = 0;
  // factor > 1 zooms in, around a screen point.
  virtual void zoom(float factor, Vec2 screenCenter) = 0;
};

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  void setUiLayer(UiPointerLayer* layer) { ui_ = layer; }
  void setCameraGestures(CameraGestures* gestures) { gestures_ = gestures; }
  CameraGestures* cameraGestures() const { return gestures_; }

  void pointerDown(int id, Vec2 screen);
  void pointerMove(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen);
  void wheel(float delta, Vec2 screen);
  // Ends every press without a click (focus loss); world objects get their release.
  void cancelAll();

  // Whether the pointer (the mouse or the given finger) is over an interface element now.
  bool isPointerOverUI(int id = 0) const;
  bool isPointerOverUI(Vec2 screen) const;
  // The topmost world collider under a screen point, or null.
  Collider* hitWorld(Vec2 screen) const;
  Vec3 screenToWorld(Vec2 screen) const;
  bool pressed(int id = 0) const { return pointers_.count(id) != 0; }
  Vec2 pointerPosition(int id = 0) const;

  // A node leaving the scene stops receiving pointer events.
  void forget(const Node* node);

 private:
  struct Pointer {
    Vec2 screen{};
    bool ui = false;         // the interface took the press
    Node* target = nullptr;  // the node whose behaviours got the press
  };
  PointerEvent makeEvent(int id, Vec2 screen) const;
  // The collider's node, or its nearest ancestor, that has behaviours.
  static Node* receiverFor(Collider* c);
  template <class F>
  static void dispatch(Node* target, F&& call);
  void pinch(int movedId, Vec2 from, Vec2 to);

  Engine& engine_;
  UiPointerLayer* ui_ = nullptr;
  CameraGestures* gestures_ = nullptr;
  std::map<int, Pointer> pointers_;
  Vec2 hover_{};
};

}  // namespace eng
