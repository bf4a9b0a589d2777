// A clickable element: listeners run on a click, which is a release over the button after a press on
// it that did not turn into a scroll. A pressed button looks smaller and darker; one that is not
// interactable looks greyed and takes presses without clicking. The engine's click hook
// (UiSystem::setClickHook, the click sound) runs before the listeners of every click.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_widget.h"

namespace eng {

class Button final : public UiWidget {
 public:
  using Listener = std::function<void()>;
  static constexpr float kPressedScale = 0.95f;

  Button() : UiWidget(ComponentKind::Button) {}

  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);

  // Runs the click hook and the listeners, when interactable and active.
  void click();

  // The pointer router's side: held down with the pointer over it or not.
  void setPressed(bool pressed) { pressed_ = pressed && interactable_; }
  bool pressed() const { return pressed_; }

  // The look the canvas applies to the button and its subtree.
  float visualScale() const { return pressed_ ? kPressedScale : 1.f; }
  Color visualTint() const;

 protected:
  void onDisable() override { pressed_ = false; }

 private:
  std::vector<Listener> listeners_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace eng
