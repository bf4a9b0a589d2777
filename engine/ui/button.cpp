#include "engine/ui/button.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kGreyedTint{0.6f, 0.6f, 0.6f, 0.85f};

}  // namespace

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
}

void Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  if (scene().hasEngine()) engine().ui().runClickHook();
  // A listener may replace the listeners (a dialog re-binding its buttons): run the ones there were.
  std::vector<Listener> listeners = listeners_;
  for (auto& listener : listeners) listener();
}

Color Button::visualTint() const {
  if (!interactable_) return kGreyedTint;
  return pressed_ ? kPressedTint : Color::white();
}

}  // namespace eng
