// The process-wide objects (profile, clock, language, catalogues, analytics, notifications) live
// once: the first copy claims its slot and is kept across scene loads; a later copy, made by a scene
// loaded again, destroys itself at once.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

// Call first in awake; false means this copy is leaving and must do nothing more.
template <class T>
bool claimProcessWide(T*& slot, T& self) {
  if (slot && slot != &self) {
    self.node()->destroy();
    return false;
  }
  slot = &self;
  self.scene().keepAcrossLoads(self.node());
  return true;
}

// Call in onDestroy: only the copy that holds the slot gives it up.
template <class T>
bool releaseProcessWide(T*& slot, const T& self) {
  if (slot != &self) return false;
  slot = nullptr;
  return true;
}

}  // namespace game
