/*
 * Works out the static look of the farm ground when the map is built, so that drawing only has to
 * read it. The tiles come first, then the loose decals, then the forest, whose tree shadows join
 * the decals. The later steps read what the tile step stored, and all three draw from one seeded
 * number sequence. Changing the order, or adding a draw anywhere, therefore changes every random
 * choice that follows it for a given seed.
 */
#include "game/world/GroundMap.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kEmojiAspect = 136.f / 128.f;
constexpr float kShadowWidth = 0.8f;  // of the tree's width

// Later patches cover earlier ones.
const GroundPatch* lastPatchAt(const FarmGround& ground, int i, int j) {
  const GroundPatch* found = nullptr;
  // Runs through the whole list without stopping early, so the last match wins; the result is null
  // where no patch covers the tile.
  for (const GroundPatch& p : ground.patches)
    if (p.cells.contains(i, j)) found = &p;
  return found;
}

}  // namespace

GroundMap::GroundMap(const FarmGrid& grid, const FarmGround& ground)
    : sizeX_(grid.sizeX),
      sizeZ_(grid.sizeZ),
      cellSize_(grid.cellSize),
      margin_(ground.margin),
      rate_(grid.W_H_RATE),
      state_(ground.seed) {
  layTiles(ground);
  strewDecals(ground);
  plantForest(ground.forest);
}

// Indices start at -margin_, so both are shifted before use, and one step in i skips a full run of
// j. There is no range check: i must lie in first()..lastI() and j in first()..lastJ().
const TileLook& GroundMap::tileAt(int i, int j) const {
  int width = sizeZ_ + 2 * margin_;
  return looks_[tiles_[size_t((i + margin_) * width + (j + margin_))]];
}

eng::Vec2 GroundMap::tileCentre(int i, int j) const {
  float c = float(cellSize_);
  // The halving is an integer division, so an odd cell size loses one unit: 5 adds 4, not 5.
  return {c * float(i - j) / 100.f, rate_ * (c * float(i + j) + 2.f * float(cellSize_ / 2)) / 100.f};
}

eng::Vec2 GroundMap::tileSize() const {
  return {2.f * float(cellSize_) / 100.f, 2.f * rate_ * float(cellSize_) / 100.f};
}

// Equal looks share one entry, so a tile stores only a 16-bit index. The linear search stays cheap
// while there are few distinct looks.
uint16_t GroundMap::lookIndex(const TileLook& look) {
  for (size_t k = 0; k < looks_.size(); ++k) {
    const TileLook& l = looks_[k];
    if (l.sprite == look.sprite && l.flipX == look.flipX && l.tint == look.tint && l.wild == look.wild)
      return uint16_t(k);
  }
  looks_.push_back(look);
  return uint16_t(looks_.size() - 1);
}

void GroundMap::layTiles(const FarmGround& ground) {
  int total = 0;
  for (const WeightedSprite& g : ground.grass) total += g.weight;
  for (int i = first(); i <= lastI(); ++i) {
    for (int j = first(); j <= lastJ(); ++j) {
      // The draw is made even for a tile that a patch will cover, so editing patches leaves the
      // grass elsewhere unchanged. With weights 3 and 1, a draw of 0.8 gives pick 3, which passes
      // the first entry and lands on the second. The grass list must hold at least one entry.
      int pick = int(random01() * float(total));
      size_t k = 0;
      while (k + 1 < ground.grass.size() && pick >= ground.grass[k].weight) pick -= ground.grass[k++].weight;
      TileLook look{ground.grass[k].sprite, false,
                    insideGrid(i, j) ? eng::Color::white() : ground.outsideTint, true};
      const GroundPatch* patch = lastPatchAt(ground, i, j);
      if (patch) look = {patch->sprite, patch->flipX, eng::Color::white(), patch->wild};
      tiles_.push_back(lookIndex(look));
      patched_.push_back(patch != nullptr);
    }
  }
}

void GroundMap::strewDecals(const FarmGround& ground) {
  int width = sizeZ_ + 2 * margin_;
  for (const GroundDecals& d : ground.decals) {
    for (int n = 0; n < d.count; ++n) {
      // The +1 makes the area's far edge reachable; an area reaching past the map has its overhang
      // gathered on the border tiles.
      int i = std::clamp(d.area.i0 + int(random01() * float(d.area.i1 - d.area.i0 + 1)), first(), lastI());
      int j = std::clamp(d.area.j0 + int(random01() * float(d.area.j1 - d.area.j0 + 1)), first(), lastJ());
      const std::string& sprite = d.sprites[size_t(random01() * float(d.sprites.size())) % d.sprites.size()];
      eng::Vec2 jitter{(random01() - 0.5f) * 0.7f, (random01() - 0.5f) * 0.35f};
      // A decal that lands on a patch is dropped, not moved, so fewer than `count` may appear.
      if (patched_[size_t((i + margin_) * width + (j + margin_))]) continue;
      // Lowering the base by half the height puts the picture's middle, not its foot, on the
      // jittered point.
      eng::Vec2 base = tileCentre(i, j) + jitter - eng::Vec2{0, d.size / 2};
      decals_.push_back({sprite, base, {d.size * kEmojiAspect, d.size}, random01() < 0.5f});
    }
  }
}

// How many cells the tile lies beyond the grid; 0 on the grid.
int GroundMap::distanceOutside(int i, int j) const {
  // For a grid 10 wide, i = 10 gives 1 and i = -2 gives 2. The larger axis distance wins, so tiles
  // of equal distance form square rings around the grid.
  int di = i < 0 ? -i : (i >= sizeX_ ? i - sizeX_ + 1 : 0);
  int dj = j < 0 ? -j : (j >= sizeZ_ ? j - sizeZ_ + 1 : 0);
  return std::max(di, dj);
}

void GroundMap::plantForest(const ForestEdge& forest) {
  for (int i = first(); i <= lastI(); ++i) {
    for (int j = first(); j <= lastJ(); ++j) {
      int d = distanceOutside(i, j);
      if (d == 0 || d > forest.rows || !tileAt(i, j).wild) continue;
      // The forest thickens outward: with density 0.8 and 3 rows, the chance is 0.56 in the first
      // ring and 0.8 in the last.
      float chance = forest.density * (0.55f + 0.45f * float(d) / float(std::max(1, forest.rows)));
      if (random01() >= chance) continue;
      float size = forest.minSize + random01() * (forest.maxSize - forest.minSize);
      const std::string& sprite =
          forest.sprites[size_t(random01() * float(forest.sprites.size())) % forest.sprites.size()];
      eng::Vec2 base =
          tileCentre(i, j) + eng::Vec2{(random01() - 0.5f) * 0.8f, (random01() - 0.5f) * 0.4f - 0.2f};
      Picture tree{sprite, base, {size * kEmojiAspect, size}, random01() < 0.5f};
      trees_.push_back(tree);
      // The shadow lies flat on the ground, so it is drawn with it, under every standing picture.
      float w = tree.size.x * kShadowWidth;
      // Dropping the base by half the shadow's height centres it on the tree's foot: a tree 2 high
      // is 2.125 wide, and its shadow is 1.7 by 0.85, lowered by 0.425.
      decals_.push_back({"shape:shadow", base - eng::Vec2{0, w * 0.25f}, {w, w * 0.5f}});
    }
  }
}

// A small linear congruential generator: the same farm on every machine.
float GroundMap::random01() {
  // Unsigned overflow wraps, which the generator relies on. Dropping the low 8 bits, the least
  // random ones, leaves 24, which a float holds exactly, so the result stays below 1.
  state_ = state_ * 1664525u + 1013904223u;
  return float(state_ >> 8) / 16777216.f;
}

}  // namespace game
