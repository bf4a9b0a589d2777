/*
 * Passes a tap on the sign to its parent, the orchard, whose "thuhoach" operation checks ripeness
 * itself.
 */
#include "game/orchards/IconThuHoach.h"

#include "engine/scene/node.h"

namespace game {

void IconThuHoach::onTapped() {
  if (eng::Node* orchard = node()->parent()) orchard->send("thuhoach");
}

}  // namespace game
