/*
 * Turns the JSON text of a farm scene into a FarmData, refusing unknown fields and values outside
 * their limits. There is one small reader per JSON object, each checking its own part and
 * reporting a problem against the field at fault. readFarm runs them in order, and the grid and
 * ground must come before the life objects, whose cells are checked against both. parse wraps this
 * in readDataFile and hands over the result only when the whole file has been read.
 */
#include "game/world/FarmData.h"

#include <cmath>
#include <tuple>

#include "game/world/DataFile.h"

namespace game {

namespace {

using eng::JsonFields;

// Reads a list of pictures that may not be empty, so code choosing from it has at least one to
// take.
std::vector<std::string> spriteList(const JsonFields& f) {
  std::vector<std::string> out;
  for (const JsonFields& item : f.items()) out.push_back(readSprite(item));
  if (out.empty()) f.fail("needs at least one sprite");
  return out;
}

int wholeNumber(const JsonFields& f) {
  return f.asInteger();
}

CellRect cellRect(const JsonFields& f) {
  auto items = f.items();
  // The indexing below counts on fail not returning when the list is too short.
  if (items.size() != 4) f.fail("expected [i0, j0, i1, j1]");
  CellRect r{wholeNumber(items[0]), wholeNumber(items[1]), wholeNumber(items[2]), wholeNumber(items[3])};
  // Both corners belong to the rectangle, so equal corners are valid: [3, 4, 3, 4] is the single
  // cell (3, 4).
  if (r.i0 > r.i1 || r.j0 > r.j1) f.fail("the first corner must be the lower one");
  return r;
}

FarmGrid readGrid(const JsonFields& f) {
  f.allowOnly({"sizeX", "sizeZ", "cellSize", "W_H_RATE"});
  FarmGrid g{f.integer("sizeX"), f.integer("sizeZ"), f.integer("cellSize"), f.number("W_H_RATE")};
  // Cells are tables of the whole farm (occupancy, ground): a larger grid only costs memory and start-up.
  constexpr int kMostCells = 200, kMostCellSize = 1000;
  constexpr float kMostRate = 4;
  // 60 x 60 is a lower limit as well as the default in FarmGrid; a file may enlarge the farm up to
  // 200 cells a side but not shrink it.
  if (g.sizeX < 60 || g.sizeZ < 60) f.fail("the grid needs at least 60 x 60 cells");
  if (g.sizeX > kMostCells) f.field("sizeX").fail("must be at most " + std::to_string(kMostCells));
  if (g.sizeZ > kMostCells) f.field("sizeZ").fail("must be at most " + std::to_string(kMostCells));
  if (g.cellSize <= 0) f.field("cellSize").fail("must be positive");
  if (g.cellSize > kMostCellSize)
    f.field("cellSize").fail("must be at most " + std::to_string(kMostCellSize));
  if (g.W_H_RATE <= 0) f.field("W_H_RATE").fail("must be positive");
  if (g.W_H_RATE > kMostRate) f.field("W_H_RATE").fail("must be at most 4");
  return g;
}

eng::Rect readBounds(const JsonFields& f) {
  f.allowOnly({"x", "y", "w", "h"});
  eng::Rect r{f.number("x"), f.number("y"), f.number("w"), f.number("h")};
  if (r.w < 0 || r.h < 0) f.fail("width and height cannot be negative");
  return r;
}

FarmCamera readCamera(const JsonFields& f) {
  f.allowOnly({"position", "size", "zoom", "bounds", "background"});
  FarmCamera c;
  c.position = f.vec2("position");
  c.size = f.number("size");
  eng::FloatRange zoom = f.range("zoom");
  c.minSize = zoom.min;
  c.maxSize = zoom.max;
  // Passing means 0 < minSize <= size <= maxSize, so the starting view is already inside the zoom
  // limits.
  if (c.minSize <= 0 || c.size < c.minSize || c.size > c.maxSize)
    f.field("size").fail("must lie within zoom");
  c.bounds = readBounds(f.field("bounds"));
  // The struct's own colour is passed as the fallback, which keeps the default in one place,
  // FarmCamera.
  c.background = f.color("background", c.background);
  return c;
}

std::vector<WeightedSprite> readGrass(const JsonFields& f) {
  std::vector<WeightedSprite> out;
  for (const JsonFields& item : f.items()) {
    item.allowOnly({"sprite", "weight"});
    WeightedSprite w{readSprite(item.field("sprite")), item.integer("weight")};
    // A zero weight is refused too, so the weights of a list add up to at least 1.
    if (w.weight <= 0) item.field("weight").fail("must be positive");
    out.push_back(std::move(w));
  }
  if (out.empty()) f.fail("needs at least one grass sprite");
  return out;
}

GroundPatch readPatch(const JsonFields& f) {
  f.allowOnly({"sprite", "cells", "flipX", "wild"});
  return {readSprite(f.field("sprite")), cellRect(f.field("cells")), f.flag("flipX", false),
          f.flag("wild", false)};
}

GroundDecals readDecals(const JsonFields& f) {
  f.allowOnly({"sprites", "count", "size", "area"});
  GroundDecals d{spriteList(f.field("sprites")), f.integer("count"), f.number("size"),
                 cellRect(f.field("area"))};
  // A count of 0 passes, while the size must be above 0.
  if (d.count < 0 || d.size <= 0) f.fail("count and size must be positive");
  return d;
}

ForestEdge readForest(const JsonFields& f) {
  f.allowOnly({"sprites", "rows", "density", "size"});
  ForestEdge e;
  e.sprites = spriteList(f.field("sprites"));
  e.rows = f.integer("rows");
  e.density = f.number("density");
  eng::FloatRange size = f.range("size");
  e.minSize = size.min;
  e.maxSize = size.max;
  // Density is a share, so 0 and 1 are both allowed; 0 rows is valid as well.
  if (e.rows < 0 || e.density < 0 || e.density > 1) f.fail("rows >= 0 and density from 0 to 1");
  return e;
}

FarmGround readGround(const JsonFields& f) {
  f.allowOnly({"margin", "seed", "grass", "outsideTint", "patches", "decals", "forest"});
  FarmGround g;
  g.margin = f.integer("margin");
  if (g.margin < 0) f.field("margin").fail("cannot be negative");
  // A negative seed is accepted and wraps around: -1 becomes the largest unsigned value. The same
  // file therefore gives the same seed each time.
  g.seed = unsigned(f.integer("seed"));
  g.grass = readGrass(f.field("grass"));
  g.outsideTint = f.color("outsideTint", g.outsideTint);
  for (const JsonFields& p : f.field("patches").items()) g.patches.push_back(readPatch(p));
  for (const JsonFields& d : f.field("decals").items()) g.decals.push_back(readDecals(d));
  g.forest = readForest(f.field("forest"));
  // The trees stand in the margin around the grid, so their rows must fit in it: with a margin of
  // 12, 12 rows pass and 13 fail. This check has to wait until both values are read.
  if (g.forest.rows > g.margin)
    f.field("forest").field("rows").fail("the forest cannot be wider than the margin");
  return g;
}

FixedObject readObject(const JsonFields& f) {
  f.allowOnly({"kind", "name", "position", "cell"});
  FixedObject o{f.text("kind"), f.text("name"), std::nullopt};
  if (o.name.empty()) f.field("name").fail("cannot be empty");
  // The two flags are equal when both fields are given or neither is, so this one comparison
  // refuses both cases.
  if (f.has("position") == f.has("cell")) f.fail("give either a position or a cell");
  if (f.has("position")) {
    // With a position, i and j keep their default 0 and mean nothing; the optional position tells
    // a reader which form was used.
    o.position = f.vec2("position");
    return o;
  }
  auto cell = f.field("cell").items();
  if (cell.size() != 2) f.field("cell").fail("expected [i, j]");
  o.i = wholeNumber(cell[0]);
  o.j = wholeNumber(cell[1]);
  return o;
}

// Reads a cell that may lie in the margin as well as on the grid. With a margin of 12 and sizeX
// 60, i may run from -12 to 71.
std::pair<int, int> readCell(const JsonFields& f, int margin, const FarmGrid& grid) {
  auto cell = f.items();
  if (cell.size() != 2) f.fail("expected [i, j]");
  int i = wholeNumber(cell[0]), j = wholeNumber(cell[1]);
  if (i < -margin || j < -margin || i >= grid.sizeX + margin || j >= grid.sizeZ + margin)
    f.fail("must lie on the drawn ground");
  return {i, j};
}

LifePiece readLifePiece(const JsonFields& f) {
  f.allowOnly({"sprite", "at", "size", "flat", "lift"});
  LifePiece p{readSprite(f.field("sprite")), f.vec2("at", eng::Vec2{}), f.vec2("size"), f.flag("flat", false),
              f.integer("lift", 0)};
  // A piece stays within its object's few cells, and reads at the farm's zoom.
  constexpr float kFarthest = 3, kLargest = 4, kSmallest = 0.05f;
  // Measured on each axis separately, so the offset may lie anywhere in a square reaching 3 units
  // either way.
  if (std::fabs(p.at.x) > kFarthest || std::fabs(p.at.y) > kFarthest)
    f.field("at").fail("must be within 3 of the anchor");
  if (p.size.x < kSmallest || p.size.y < kSmallest || p.size.x > kLargest || p.size.y > kLargest)
    f.field("size").fail("must be from 0.05 to 4");
  if (p.lift < 0 || p.lift > 10) f.field("lift").fail("must be from 0 to 10");
  return p;
}

// Reads one ambient object and applies the rules of its kind. The farm passed in must already hold
// its grid and ground, because readCell takes its limits from them.
LifeObject readLife(const JsonFields& f, const FarmData& farm) {
  f.allowOnly({"kind", "name", "cell", "to", "seconds", "pieces"});
  static const std::pair<const char*, LifeObject::Kind> kinds[] = {{"yard", LifeObject::Kind::Yard},
                                                                   {"vehicle", LifeObject::Kind::Vehicle},
                                                                   {"walker", LifeObject::Kind::Walker},
                                                                   {"flock", LifeObject::Kind::Flock},
                                                                   {"marker", LifeObject::Kind::Marker}};
  LifeObject o;
  std::string kind = f.text("kind");
  bool known = false;
  for (const auto& [word, k] : kinds)
    if (kind == word) o.kind = k, known = true;
  if (!known) f.field("kind").fail("must be yard, vehicle, walker, flock or marker");
  o.name = f.text("name");
  if (o.name.empty()) f.field("name").fail("cannot be empty");
  std::tie(o.i, o.j) = readCell(f.field("cell"), farm.ground.margin, farm.grid);
  bool moves = o.kind == LifeObject::Kind::Vehicle || o.kind == LifeObject::Kind::Walker;
  // A destination is optional for a vehicle, which is parked without one, and required for a
  // walker. The travel time is read only together with the destination and otherwise stays 0.
  if (f.has("to")) {
    if (!moves) f.field("to").fail("only vehicles and walkers travel");
    auto [ti, tj] = readCell(f.field("to"), farm.ground.margin, farm.grid);
    o.to = eng::Vec2{float(ti), float(tj)};
    o.seconds = f.number("seconds");
    if (o.seconds < 1 || o.seconds > 600) f.field("seconds").fail("must be from 1 to 600");
  } else if (o.kind == LifeObject::Kind::Walker) {
    f.fail("a walker needs a cell to walk to");
  }
  for (const JsonFields& p : f.field("pieces").items()) o.pieces.push_back(readLifePiece(p));
  if (o.pieces.empty() || o.pieces.size() > 16) f.field("pieces").fail("needs 1 to 16 pieces");
  // Yard pieces are told apart by their index, so the count must be exact: a missing one would
  // shift those after it.
  if (o.kind == LifeObject::Kind::Yard && o.pieces.size() != LifeObject::kYardPieces)
    f.field("pieces").fail("a yard has 16 pieces (13 and 14 are its workers)");
  if (o.kind == LifeObject::Kind::Marker && o.pieces.size() != 1)
    f.field("pieces").fail("a marker is one picture");
  if (o.kind == LifeObject::Kind::Vehicle && o.pieces.size() != 1)
    f.field("pieces").fail("a vehicle is one picture");
  return o;
}

void readFarm(const JsonFields& root, FarmData& out) {
  root.allowOnly({"grid", "camera", "ground", "objects", "life"});
  out.grid = readGrid(root.field("grid"));
  out.camera = readCamera(root.field("camera"));
  out.ground = readGround(root.field("ground"));
  for (const JsonFields& o : root.field("objects").items()) out.objects.push_back(readObject(o));
  // The life section may be left out, and the list then stays empty. Each call gets the
  // half-filled farm, which is why this comes last.
  if (root.has("life"))
    for (const JsonFields& o : root.field("life").items()) out.life.push_back(readLife(o, out));
  // More than 64 entries can only come from a life section that is present, so naming the field
  // here is sound.
  if (out.life.size() > 64) root.field("life").fail("at most 64 objects");
}

}  // namespace

std::optional<eng::DataError> FarmData::parse(const std::string& file, std::string_view text, FarmData& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    // The file is read into a local farm and moved to out at the end, so a failure halfway leaves
    // the caller's data as it was.
    FarmData farm;
    readFarm(root, farm);
    out = std::move(farm);
  });
}

}  // namespace game
