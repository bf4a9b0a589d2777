/*
 * Forwards a tap on the bubble to its parent node as the message "thuHoach".
 */
#include "game/livestock/IconSanPham.h"

#include "engine/scene/node.h"

namespace game {

void IconSanPham::onTapped() {
  if (eng::Node* pen = node()->parent()) pen->send("thuHoach");
}

}  // namespace game
