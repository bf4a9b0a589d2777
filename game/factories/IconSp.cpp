/*
 * Sends "ThuHoach" two parents up; a missing parent drops the tap.
 */
#include "game/factories/IconSp.h"

#include "engine/scene/node.h"

namespace game {

void IconSp::onTapped() {
  eng::Node* tray = node()->parent();
  eng::Node* factory = tray ? tray->parent() : nullptr;
  if (factory) factory->send("ThuHoach");
}

}  // namespace game
