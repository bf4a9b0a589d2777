/*
 * Passes a tap to the parent node as the "giaoHang" operation, and ignores it when there is no
 * parent.
 */
#include "game/orders/ThuyenCon.h"

#include "engine/scene/node.h"

namespace game {

void ThuyenCon::onTapped() {
  if (eng::Node* crate = node()->parent()) crate->send("giaoHang");
}

}  // namespace game
