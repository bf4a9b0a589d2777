// The interface of one engine: the canvases that are up, and its side of pointer routing. A press
// goes to the element hit: the nearest button above it gets the press and clicks on a release over
// it; once the finger moves farther than a small threshold, the nearest scroll view above it along
// the move takes the drag and the button lets go. The wheel scrolls the scroll view under the
// pointer. The engine owns it and installs it as the input's UI layer for its whole life.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_raycaster.h"

namespace eng {

class Canvas;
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

  // Canvases that are up (active on this engine's scene), registered by the canvases themselves.
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  // In drawing order: lowest sorting order first, equal orders in the order they came up.
  std::vector<Canvas*> canvasesInDrawOrder() const;

  // Runs before the listeners of every click of this engine's buttons (the click sound).
  void setClickHook(std::function<void()> hook) { clickHook_ = std::move(hook); }
  void runClickHook() const;

 private:
  struct Press {
    WidgetRef<Button> button;
    std::vector<WidgetRef<ScrollView>> scrollViews;  // nearest first
    WidgetRef<ScrollView> scrolling;
    Vec2 start{};
  };
  Button* buttonUnder(Vec2 screen) const;
  void startScroll(Press& press, Vec2 screen);
  float thresholdPixels() const;

  Engine& engine_;
  UiRaycaster raycaster_;
  std::map<int, Press> presses_;
  std::vector<Canvas*> canvases_;  // in the order they came up
  std::function<void()> clickHook_;
};

}  // namespace eng
