/*
 * Ties a component to its node's scene and engine, and has setEnabled report only real changes of
 * live state.
 */
#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

// Valid only once attached to a node that is in a scene.
Scene& Component::scene() const {
  return *node_->scene();
}

Engine& Component::engine() const {
  return node_->scene()->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && node_ && node_->scene() && !node_->destroyPending() && node_->activeInHierarchy();
}

void Component::drawBoundsChanged() {
  if (node_) node_->invalidateDrawBounds();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node this stays false, so enabling there reports nothing.
  bool live = isActiveAndEnabled();
  if (live != wasActive_) {
    wasActive_ = live;
    activeChanged(live);
  }
}

}  // namespace eng
