// A behaviour the interface routes pointer input to (buttons, scroll views). The router keeps weak
// references through the life token, so a widget destroyed in the middle of a press is let go.
#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace eng {

class UiWidget : public Behaviour {
 public:
  std::weak_ptr<const void> lifeToken() const { return token_; }

 protected:
  explicit UiWidget(ComponentKind kind) : Behaviour(kind) {}

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// A weak reference to a widget.
template <class T>
class WidgetRef {
 public:
  WidgetRef() = default;
  explicit WidgetRef(T* widget)
      : widget_(widget), token_(widget ? widget->lifeToken() : std::weak_ptr<const void>{}) {}
  T* get() const { return widget_ && !token_.expired() ? widget_ : nullptr; }

 private:
  T* widget_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace eng
