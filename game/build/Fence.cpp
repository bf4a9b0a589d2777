#include "game/build/Fence.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/world/DrawOrder.h"

namespace game::fence {

namespace {

// Where the ground line of the fence picture lies in it: it starts 8 % in from the left edge at
// 93 % of the height down and rises over 84 % of the width.
constexpr eng::Vec2 kGroundStart{0.08f, 0.0667f};
constexpr float kGroundWidth = 0.84f;
constexpr float kHeightPerWidth = 0.9f;

struct Run {
  eng::Vec2 from, to;  // grid units
};

Run sideRun(const LandFootprint& fp, int side) {
  float x = float(fp.sizeX), z = float(fp.sizeZ);
  switch (side) {
    case 0:
      return {{0, 0}, {x, 0}};
    case 1:
      return {{x, 0}, {x, z}};
    case 2:
      return {{0, z}, {x, z}};
    default:
      return {{0, 0}, {0, z}};
  }
}

bool isGate(const std::vector<LandGate>& gates, int side, int segment) {
  return std::any_of(gates.begin(), gates.end(),
                     [&](const LandGate& g) { return g.side == side && g.segment == segment; });
}

// One segment from a to b (grid units); its picture is drawn in front of what stands behind its
// middle and behind what stands in front of it.
void addSegment(eng::Node& side, int index, const LandFootprint& fp, eng::Vec2 a, eng::Vec2 b,
                const std::string& sprite, bool mirrored) {
  eng::Node* segment = side.createChild(std::to_string(index));
  eng::Vec2 start = fp.localPoint(a.x, a.y), end = fp.localPoint(b.x, b.y);
  segment->setLocalPosition({start.x, start.y, 0});
  if (mirrored) segment->setLocalScale({-1, 1, 1});
  float width = std::abs(end.x - start.x) / kGroundWidth;
  auto* picture = segment->addComponent<eng::SpriteRenderer>(sprite);
  picture->setSize({width, width * kHeightPerWidth});
  picture->setPivot(kGroundStart);
  eng::Vec2 middle = (start + end) * 0.5f;
  picture->setSortingOrder(drawOrder(side.localToWorld({middle.x, middle.y, 0}).y));
}

}  // namespace

std::vector<eng::Node*> buildSides(eng::Node& parent, const LandFootprint& footprint,
                                   const std::string& sprite, const std::vector<LandGate>& gates) {
  std::vector<eng::Node*> sides;
  for (int s = 0; s < LandData::kSides; ++s) {
    eng::Node* side = parent.createChild("Side" + std::to_string(s));
    Run run = sideRun(footprint, s);
    for (int k = 0; k < LandData::kSegments; ++k) {
      float t0 = float(k) / LandData::kSegments, t1 = float(k + 1) / LandData::kSegments;
      addSegment(*side, k, footprint, run.from + (run.to - run.from) * t0,
                 run.from + (run.to - run.from) * t1, sprite, alongJ(s));
      if (isGate(gates, s, k)) side->child(size_t(k))->setActive(false);
    }
    sides.push_back(side);
  }
  return sides;
}

}  // namespace game::fence
