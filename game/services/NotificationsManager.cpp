/*
 * Holds the one shared instance for the process: awake claims the pointer and onDestroy releases
 * it.
 */
#include "game/services/NotificationsManager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/ProcessWide.h"

namespace game {

void NotificationsManager::awake() {
  if (!claimProcessWide(instance, *this)) return;
}

void NotificationsManager::onDestroy() {
  releaseProcessWide(instance, *this);
}

}  // namespace game
