#include "engine/anim/self_destroy.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

void SelfDestroy::awake() {
  // A tween timer rather than a routine: routines stop while the node is inactive, tweens do not,
  // and the scene cancels the timer if the node goes first.
  Node* n = node();
  scene().tweens().delayedCall(
      n, seconds_, [n] { n->destroy(); }, unscaled_);
}

}  // namespace eng
