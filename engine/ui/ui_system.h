// The interface's side of pointer routing for one engine. A press goes to the element hit: the
// nearest button above it gets the press and clicks on a release over it; once the finger moves
// farther than a small threshold, the nearest scroll view above it along the move takes the drag and
// the button lets go. The wheel scrolls the scroll view under the pointer. The first canvas of an
// engine brings its UiSystem up (installed as the input's UI layer); the last one takes it down.
#pragma once

#include <map>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_raycaster.h"

namespace eng {

class Engine;

class UiSystem final : public UiPointerLayer {
 public:
  // Canvas units the finger may move before a press becomes a scroll.
  static constexpr float kDragThreshold = 10;

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  bool isOverUI(Vec2 screen) const override { return raycaster_.isOver(screen); }
  bool pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerCancel(const PointerEvent& e) override;
  void wheel(float delta, Vec2 screen) override;

  // Canvas bookkeeping: the UiSystem of an engine lives while it has a registered canvas.
  static void canvasUp(Engine& engine);
  static void canvasDown(Engine& engine);
  static UiSystem* of(const Engine& engine);

 private:
  struct Press {
    WidgetRef<Button> button;
    std::vector<WidgetRef<ScrollView>> scrollViews;  // nearest first
    WidgetRef<ScrollView> scrolling;
    Vec2 start{};
  };
  bool press(const PointerEvent& e);
  void drag(const PointerEvent& e);
  void release(const PointerEvent& e);
  Button* buttonUnder(Vec2 screen) const;
  void startScroll(Press& press, Vec2 screen);
  float thresholdPixels() const;
  // Held through one routing step: a UiSystem whose last canvas went away during the step (a click
  // that loads a scene) is removed when the step is over, not under its own feet.
  struct Busy {
    explicit Busy(UiSystem* s) : system(s) { ++system->busy_; }
    ~Busy();
    UiSystem* system;
  };
  static void remove(UiSystem* system);

  Engine& engine_;
  UiRaycaster raycaster_;
  std::map<int, Press> presses_;
  int canvases_ = 0;
  int busy_ = 0;
  bool retiring_ = false;
};

}  // namespace eng
