// The land of the farm as authored in data/scenes/land.json: the parcels (footprint, starting state,
// neighbours by the side they face, gaps left in their fence, the first parcel of the tutorial), the
// zones nothing may be built on, and how parcels look. Read and checked once per engine at install.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/core/math.h"
#include "game/world/FarmData.h"

namespace game {

// A rectangle of grid cells: sizeX cells along i from i, sizeZ along j from j.
struct LandRect {
  int i = 0, j = 0, sizeX = 1, sizeZ = 1;
  bool overlaps(const LandRect& o) const {
    return i < o.i + o.sizeX && o.i < i + sizeX && j < o.j + o.sizeZ && o.j < j + sizeZ;
  }
  // Whether o lies against this rectangle on a side (0 low j, 1 high i, 2 high j, 3 low i).
  bool touchesOnSide(const LandRect& o, int side) const;
};

// A parcel's side that faces a neighbour: index into the parcel's fence pieces.
struct LandNeighbour {
  std::string ob;
  int vitri = 0;
};

// A fence segment left out for good (where a path runs through).
struct LandGate {
  int side = 0, segment = 0;
};

struct LandParcel {
  std::string name;
  LandRect cells;
  int unLock = 0;  // 0 closed, 1 buyable, 4 open from the start
  std::vector<LandNeighbour> tg;
  std::vector<LandGate> gates;
  bool tutorial = false;  // the first parcel the tutorial has the player buy
};

struct LandZone {
  std::string name;
  LandRect cells;
};

// Ground tiles drawn over a footprint, one per cell, tinted.
struct LandTiles {
  std::vector<std::string> tiles;
  eng::Color tint = eng::Color::white();
};

// Scrub strewn over closed land: the share of cells that get one, and its height range.
struct LandScrub {
  std::string sprite;
  float share = 0;
  float minSize = 0.5f, maxSize = 0.5f;
};

struct LandLook {
  std::string fence;
  std::string fenceUpgraded[2];  // sides 0 and 3, sides 1 and 2
  eng::Color closedShade;        // laid over the ground of closed land
  LandTiles opening;
  std::vector<std::string> works;  // what stands on a parcel being cleared
  std::vector<LandScrub> scrub;
  std::string sign;
};

struct LandData {
  static constexpr std::string_view kFile = "scenes/land.json";
  // The parcels "mothemdat" counts in a new farm: the land open from the start.
  static constexpr int kOpenInNewFarm = 6;
  static constexpr int kSides = 4, kSegments = 4;
  static constexpr int kOpenState = 4;

  LandLook look;
  std::vector<LandZone> zones;
  std::vector<LandParcel> parcels;

  // Reads and checks a land file against the farm grid; the error names the file and the place.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             const FarmGrid& grid, LandData& out);
  const LandParcel* parcel(std::string_view name) const;
};

}  // namespace game
