#include "game/services/NotificationsManager.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace game {

void NotificationsManager::awake() {
  if (instance && instance != this) {
    node()->destroy();
    return;
  }
  instance = this;
  scene().keepAcrossLoads(node());
}

void NotificationsManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
