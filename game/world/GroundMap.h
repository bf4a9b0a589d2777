// The farm ground worked out once from the authored description: a picture for every tile of the
// grid and its margin, flat decals (with the trees' shadows), and the trees of the forest edge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/world/FarmData.h"

namespace game {

// How one kind of tile is drawn.
struct TileLook {
  std::string sprite;
  bool flipX = false;
  eng::Color tint = eng::Color::white();
  bool wild = false;  // trees may stand on it
};

// A picture standing in the world: its bottom centre at `base`.
struct Picture {
  std::string sprite;
  eng::Vec2 base{};
  eng::Vec2 size{};
  bool flipX = false;
  eng::Color tint = eng::Color::white();
};

class GroundMap {
 public:
  GroundMap(const FarmGrid& grid, const FarmGround& ground);

  int first() const { return -margin_; }  // lowest tile index on both axes
  int lastI() const { return sizeX_ + margin_ - 1; }
  int lastJ() const { return sizeZ_ + margin_ - 1; }
  const TileLook& tileAt(int i, int j) const;
  // World centre of a tile and the size of its diamond.
  eng::Vec2 tileCentre(int i, int j) const;
  eng::Vec2 tileSize() const;
  bool insideGrid(int i, int j) const { return i >= 0 && j >= 0 && i < sizeX_ && j < sizeZ_; }

  const std::vector<Picture>& decals() const { return decals_; }
  // Each tree stands on its own and takes its place in the draw order by its base.
  const std::vector<Picture>& trees() const { return trees_; }

 private:
  uint16_t lookIndex(const TileLook& look);
  void layTiles(const FarmGround& ground);
  void strewDecals(const FarmGround& ground);
  void plantForest(const ForestEdge& forest);
  int distanceOutside(int i, int j) const;
  float random01();

  int sizeX_, sizeZ_, cellSize_, margin_;
  float rate_;
  unsigned state_;
  std::vector<TileLook> looks_;
  std::vector<uint16_t> tiles_;  // row-major over the margin-extended square
  std::vector<bool> patched_;    // a patch lies on the tile
  std::vector<Picture> decals_;
  std::vector<Picture> trees_;
};

}  // namespace game
