/*
 * Keeps a node's image and knob in step with a boolean and reports its changes. The setters for
 * state, looks and knob all reapply the whole look, so they can be called in any order.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace eng {

void Toggle::setOn(bool on) {
  bool changed = on != on_;
  on_ = on;
  applyLook();
  if (!changed) return;
  // Iterating over a copy lets a listener add or remove listeners during the call; such edits
  // count from the next change.
  std::vector<std::function<void(bool)>> listeners = listeners_;
  for (auto& listener : listeners) listener(on_);
}

void Toggle::setLooks(Look on, Look off) {
  onLook_ = std::move(on);
  offLook_ = std::move(off);
  applyLook();
}

void Toggle::setKnob(Node* knob, float offX, float onX) {
  knob_ = knob;
  knobOffX_ = offX;
  knobOnX_ = onX;
  applyLook();
}

void Toggle::applyLook() const {
  if (!node()) return;
  const Look& look = on_ ? onLook_ : offLook_;
  if (auto* image = node()->getComponent<Image>()) {
    if (!look.sprite.empty()) image->setSprite(look.sprite);
    image->setColor(look.color);
  }
  if (knob_) {
    UiRect& knob = UiRect::on(*knob_);
    knob.setAnchoredPosition({on_ ? knobOnX_ : knobOffX_, knob.anchoredPosition().y});
  }
}

}  // namespace eng
