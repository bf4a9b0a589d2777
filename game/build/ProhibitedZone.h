// A rectangle of cells where nothing may ever be built (the road, the footpaths): when the scene
// starts it snaps to the grid node under it and marks its cells occupied for good.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "game/build/LandFootprint.h"

namespace eng {
class Node;
}

namespace game {

class ProhibitedZone final : public eng::Behaviour {
 public:
  eng::Color gizmosColor = eng::Color::rgb(255, 60, 60);  // authoring aids: the footprint's lines
  int sizeX = 1, sizeZ = 1;
  bool showGrid = false;
  int cellSize = 100;
  float W_H_RATE = 0.5f;
  float Y_CORRECT = 1.2247448f;
  eng::Node* ob = nullptr;  // kept with the zone, unused by it

  LandFootprint footprint() const { return {sizeX, sizeZ, cellSize, W_H_RATE}; }

  void start() override;
};

}  // namespace game
