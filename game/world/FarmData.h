// The farm scene as authored in data/scenes/farm.json: grid geometry, camera, the drawn ground
// (grass, patches of path, road and water, small decals, the forest edge) and the fixed objects.
// Cells are (i, j) of the grid; the ground reaches `margin` cells beyond the grid on every side.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/core/math.h"

namespace game {

struct FarmGrid {
  int sizeX = 60, sizeZ = 60;
  int cellSize = 100;
  float W_H_RATE = 0.5f;
};

struct FarmCamera {
  eng::Vec2 position{};  // view centre at start
  float size = 5;        // half the visible height, world units
  float minSize = 3, maxSize = 8;
  eng::Rect bounds{};  // where the view centre may go (x, y = bottom-left)
  eng::Color background = eng::Color::rgb(58, 104, 52);
};

// An inclusive rectangle of cells; may reach into the margin.
struct CellRect {
  int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  bool contains(int i, int j) const { return i >= i0 && i <= i1 && j >= j0 && j <= j1; }
};

struct WeightedSprite {
  std::string sprite;
  int weight = 1;
};

// Tiles of one picture over a rectangle, drawn instead of grass; later patches cover earlier ones.
struct GroundPatch {
  std::string sprite;
  CellRect cells;
  bool flipX = false;  // a road along the other axis
  bool wild = false;   // trees may grow on it (forest floor)
};

// Small flat pictures strewn over an area (flowers, pebbles), drawn with the ground.
struct GroundDecals {
  std::vector<std::string> sprites;
  int count = 0;
  float size = 0.3f;
  CellRect area;
};

// Trees on the grass of the margin, within `rows` cells of the grid.
struct ForestEdge {
  std::vector<std::string> sprites;
  int rows = 5;
  float density = 0.6f;
  float minSize = 1.2f, maxSize = 1.8f;
};

struct FarmGround {
  int margin = 12;
  unsigned seed = 1;
  std::vector<WeightedSprite> grass;
  eng::Color outsideTint = eng::Color::white();  // grass beyond the grid
  std::vector<GroundPatch> patches;
  std::vector<GroundDecals> decals;
  ForestEdge forest;
};

// An object that stands in the scene from the start, by template kind and name.
struct FixedObject {
  std::string kind;
  std::string name;
  std::optional<eng::Vec2> position;  // world point, or
  int i = 0, j = 0;                   // the corner of this cell when no position is given
};

// One picture of an ambient scene object, placed from the object's anchor (the centre of its cell).
struct LifePiece {
  std::string sprite;
  eng::Vec2 at{};        // from the anchor to the picture's foot, world units
  eng::Vec2 size{1, 1};  // world units
  bool flat = false;     // lies on the ground, under everything standing
  int lift = 0;          // drawn this many orders over the object's other pieces (walkers)
};

// Scenery that lives: a construction yard, a vehicle, a walker, a flock, a blinking marker. Each
// stands on ground no player object can take (the margin, roads and paths).
struct LifeObject {
  enum class Kind { Yard, Vehicle, Walker, Flock, Marker };
  static constexpr size_t kYardPieces = 16;
  Kind kind = Kind::Flock;
  std::string name;
  int i = 0, j = 0;             // the cell it stands on (or starts from)
  std::optional<eng::Vec2> to;  // the cell it travels to, for a moving vehicle or a walker
  float seconds = 0;            // one way
  std::vector<LifePiece> pieces;
};

struct FarmData {
  static constexpr std::string_view kFile = "scenes/farm.json";

  FarmGrid grid;
  FarmCamera camera;
  FarmGround ground;
  std::vector<FixedObject> objects;
  std::vector<LifeObject> life;

  // Reads the text of a farm file; the error names the file and what is wrong where.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text, FarmData& out);
};

}  // namespace game
