/*
 * Snaps a zone to the grid and then occupies its cells; the snap comes first because mark is given
 * the node.
 */
#include "game/build/ProhibitedZone.h"

#include "engine/scene/node.h"
#include "game/meta/FootprintLines.h"
#include "game/world/Manager.h"

namespace game {

void ProhibitedZone::start() {
  Manager* grid = Manager::instance;
  if (!grid) return;
  node()->setPosition(grid->posNew(node()->position()));
  footprint().mark(*node(), *grid, true);
  if (showGrid) node()->addComponent<test>(sizeX, sizeZ, cellSize, W_H_RATE);
}

}  // namespace game
