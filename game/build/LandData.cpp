/*
 * Reads the land file into LandData and rejects a layout the game could not use. Each reader turns
 * one JSON value into a struct and checks what can be judged alone; the check functions then
 * compare parcels and zones with each other. Failures are reported on the JSON field concerned,
 * which is why the checks walk the JSON lists beside the parsed ones.
 */
#include "game/build/LandData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/world/DataFile.h"

namespace game {

namespace {

using eng::JsonFields;

int wholeNumber(const JsonFields& f) {
  return f.asInteger();
}

// [i0, j0, i1, j1], both corners included, inside the grid.
LandRect readCells(const JsonFields& f, const FarmGrid& grid) {
  auto items = f.items();
  // The lines below index four items, so fail must not return to this function.
  if (items.size() != 4) f.fail("expected [i0, j0, i1, j1]");
  int i0 = wholeNumber(items[0]), j0 = wholeNumber(items[1]), i1 = wholeNumber(items[2]),
      j1 = wholeNumber(items[3]);
  if (i0 > i1 || j0 > j1) f.fail("the first corner must be the lower one");
  // The far corner is included, so on a grid 40 cells wide 39 is the highest i1 allowed.
  if (i0 < 0 || j0 < 0 || i1 >= grid.sizeX || j1 >= grid.sizeZ) f.fail("reaches outside the farm grid");
  // Turns the inclusive corners into a size: [2, 3, 5, 4] becomes i 2, j 3, 4 cells by 2. Two
  // equal corners give a single cell.
  return {i0, j0, i1 - i0 + 1, j1 - j0 + 1};
}

std::vector<std::string> spriteList(const JsonFields& f) {
  std::vector<std::string> out;
  for (const JsonFields& item : f.items()) out.push_back(readSprite(item));
  // An empty list is refused, so users of these lists can count on a first sprite.
  if (out.empty()) f.fail("needs at least one sprite");
  return out;
}

LandTiles readTiles(const JsonFields& f) {
  f.allowOnly({"tiles", "tint"});
  return {spriteList(f.field("tiles")), f.color("tint")};
}

LandScrub readScrub(const JsonFields& f) {
  f.allowOnly({"sprite", "share", "size"});
  eng::FloatRange size = f.range("size");
  LandScrub s{readSprite(f.field("sprite")), f.number("share"), size.min, size.max};
  // Checks one share by itself; readLook checks the sum of them all.
  if (s.share < 0 || s.share > 1) f.field("share").fail("must be from 0 to 1");
  if (s.minSize <= 0) f.field("size").fail("must be positive");
  return s;
}

LandLook readLook(const JsonFields& f) {
  f.allowOnly({"fence", "fenceUpgraded", "closedShade", "opening", "works", "scrub", "sign"});
  LandLook look;
  look.fence = readSprite(f.field("fence"));
  std::vector<std::string> upgraded = spriteList(f.field("fenceUpgraded"));
  // Exactly two sprites, since both are copied by index right below.
  if (upgraded.size() != 2) f.field("fenceUpgraded").fail("expected [front sides, back sides]");
  look.fenceUpgraded[0] = upgraded[0];
  look.fenceUpgraded[1] = upgraded[1];
  look.closedShade = f.color("closedShade");
  look.opening = readTiles(f.field("opening"));
  look.works = spriteList(f.field("works"));
  for (const JsonFields& s : f.field("scrub").items()) look.scrub.push_back(readScrub(s));
  // Shares of 0.6 and 0.5 are each valid but add up to 1.1 and are refused.
  float shares = 0;
  for (const LandScrub& s : look.scrub) shares += s.share;
  if (shares > 1) f.field("scrub").fail("the shares add up to more than 1");
  look.sign = readSprite(f.field("sign"));
  return look;
}

// The count itself is excluded: with 4 sides, 0 to 3 are accepted.
int sideNumber(const JsonFields& f, int count) {
  int v = wholeNumber(f);
  if (v < 0 || v >= count) f.fail("must be from 0 to " + std::to_string(count - 1));
  return v;
}

LandNeighbour readNeighbour(const JsonFields& f) {
  f.allowOnly({"ob", "vitri"});
  return {f.text("ob"), sideNumber(f.field("vitri"), LandData::kSides)};
}

LandGate readGate(const JsonFields& f) {
  auto items = f.items();
  if (items.size() != 2) f.fail("expected [side, segment]");
  return {sideNumber(items[0], LandData::kSides), sideNumber(items[1], LandData::kSegments)};
}

LandParcel readParcel(const JsonFields& f, const FarmGrid& grid) {
  f.allowOnly({"name", "cells", "unLock", "tg", "gates", "tutorial"});
  LandParcel p{f.text("name"), readCells(f.field("cells"), grid), f.integer("unLock")};
  if (p.unLock != 0 && p.unLock != 1 && p.unLock != LandData::kOpenState)
    f.field("unLock").fail("a parcel starts closed (0), buyable (1) or open (4)");
  // Collects the sides already taken; insert reports false on a repeat, and the error lands on the
  // later entry.
  std::set<int> sides;
  for (const JsonFields& n : f.field("tg").items()) {
    p.tg.push_back(readNeighbour(n));
    if (!sides.insert(p.tg.back().vitri).second) n.field("vitri").fail("a side faces one neighbour only");
  }
  // Gates may be left out, while "tg" is read unconditionally.
  if (f.has("gates"))
    for (const JsonFields& g : f.field("gates").items()) p.gates.push_back(readGate(g));
  p.tutorial = f.flag("tutorial", false);
  return p;
}

LandZone readZone(const JsonFields& f, const FarmGrid& grid) {
  f.allowOnly({"name", "cells"});
  return {f.text("name"), readCells(f.field("cells"), grid)};
}

// Zones and parcels share one set of names because buildLand puts both under the same node and
// looks neighbours up there by name. Index k fits both lists, as readLand appends in file order.
void checkNames(const JsonFields& root, const LandData& land) {
  std::set<std::string> names;
  auto add = [&](const std::string& name, const JsonFields& at) {
    if (name.empty()) at.fail("a name cannot be empty");
    if (!names.insert(name).second) at.fail("the name " + name + " is used twice");
  };
  auto zones = root.field("zones").items();
  for (size_t k = 0; k < land.zones.size(); ++k) add(land.zones[k].name, zones[k]);
  auto parcels = root.field("parcels").items();
  for (size_t k = 0; k < land.parcels.size(); ++k) add(land.parcels[k].name, parcels[k]);
}

// Each neighbour exists and lies against the side its entry names.
void checkNeighbours(const JsonFields& parcels, const LandData& land) {
  auto items = parcels.items();
  for (size_t k = 0; k < land.parcels.size(); ++k) {
    const LandParcel& p = land.parcels[k];
    auto entries = items[k].field("tg").items();
    for (size_t n = 0; n < p.tg.size(); ++n) {
      const LandParcel* other = land.parcel(p.tg[n].ob);
      // Has to come before the side check, which dereferences other. A parcel naming itself is
      // refused too.
      if (!other || other == &p) entries[n].field("ob").fail("no other parcel named " + p.tg[n].ob);
      // Only the direction written in the file is checked; the neighbour need not list this parcel
      // in return.
      if (!p.cells.touchesOnSide(other->cells, p.tg[n].vitri))
        entries[n].fail(other->name + " does not lie on side " + std::to_string(p.tg[n].vitri));
    }
  }
}

// Parcels never share a cell; a zone may lie only on land open from the start, which never frees
// its cells (a parcel that opens in play frees all of its own).
void checkOverlaps(const JsonFields& root, const LandData& land) {
  // Starting b at a + 1 compares each pair once and never a parcel with itself; the error points
  // at the later of the two.
  auto parcels = root.field("parcels").items();
  for (size_t a = 0; a < land.parcels.size(); ++a)
    for (size_t b = a + 1; b < land.parcels.size(); ++b)
      if (land.parcels[a].cells.overlaps(land.parcels[b].cells))
        parcels[b].field("cells").fail("overlaps the parcel " + land.parcels[a].name);
  auto zones = root.field("zones").items();
  for (size_t z = 0; z < land.zones.size(); ++z)
    for (const LandParcel& p : land.parcels)
      if (p.unLock != LandData::kOpenState && land.zones[z].cells.overlaps(p.cells))
        zones[z].field("cells").fail("lies on " + p.name + ", which is not open from the start");
}

void checkStart(const JsonFields& parcels, const LandData& land) {
  auto open = std::count_if(land.parcels.begin(), land.parcels.end(),
                            [](const LandParcel& p) { return p.unLock == LandData::kOpenState; });
  if (open != LandData::kOpenInNewFarm)
    parcels.fail("a new farm opens with " + std::to_string(LandData::kOpenInNewFarm) + " parcels, not " +
                 std::to_string(open));
  auto isFirst = [](const LandParcel& p) { return p.tutorial; };
  // Exactly one match is required here, which is what makes it valid to dereference the result of
  // find_if below.
  if (std::count_if(land.parcels.begin(), land.parcels.end(), isFirst) != 1)
    parcels.fail("exactly one parcel is the tutorial's first to buy");
  const LandParcel& first = *std::find_if(land.parcels.begin(), land.parcels.end(), isFirst);
  if (first.unLock == LandData::kOpenState)
    parcels.fail("the tutorial's parcel " + first.name + " is open already");
}

// All lists are read before any check, so a parcel may name a neighbour further down the file.
// Names are checked before neighbours, because looking up a name that is used twice would return
// the first match.
void readLand(const JsonFields& root, const FarmGrid& grid, LandData& out) {
  root.allowOnly({"look", "zones", "parcels"});
  out.look = readLook(root.field("look"));
  for (const JsonFields& z : root.field("zones").items()) out.zones.push_back(readZone(z, grid));
  for (const JsonFields& p : root.field("parcels").items()) out.parcels.push_back(readParcel(p, grid));
  checkNames(root, out);
  checkOverlaps(root, out);
  checkNeighbours(root.field("parcels"), out);
  checkStart(root.field("parcels"), out);
}

}  // namespace

// True when o lies directly against the given side and shares at least one cell's length of that
// edge. For a 4 by 4 rectangle at (0, 0), one of the same size at (4, 2) touches side 1: 4 equals
// 0 + 4 and the j ranges overlap. At (4, 4) only the corners meet, and the strict comparisons make
// that false.
bool LandRect::touchesOnSide(const LandRect& o, int side) const {
  bool alongI = i < o.i + o.sizeX && o.i < i + sizeX;
  bool alongJ = j < o.j + o.sizeZ && o.j < j + sizeZ;
  switch (side) {
    case 0:
      return alongI && o.j + o.sizeZ == j;
    case 1:
      return alongJ && o.i == i + sizeX;
    case 2:
      return alongI && o.j == j + sizeZ;
    case 3:
      return alongJ && o.i + o.sizeX == i;
    default:
      return false;
  }
}

std::optional<eng::DataError> LandData::parse(const std::string& file, std::string_view text,
                                              const FarmGrid& grid, LandData& out) {
  // Clears whatever an earlier parse left, since the readers append to the lists. They write
  // straight into out, so after an error it can hold part of a land.
  out = LandData{};
  return readDataFile(file, text, [&](const JsonFields& root) { readLand(root, grid, out); });
}

// A linear search for the first parcel of that name, or null. The pointer leads into the parcels
// vector and is valid only until that vector changes.
const LandParcel* LandData::parcel(std::string_view name) const {
  for (const LandParcel& p : parcels)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace game
