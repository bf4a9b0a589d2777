/*
 * Assembles a parcel's node tree from its authored data: one helper per look, then the tutorial
 * markers and the colliders. Random choices are seeded from the parcel's name, with a different
 * offset for the scrub and for the soil so the two do not follow the same sequence. The clearing
 * look and the buyable marker are switched off once built, while the closed and open looks stay on
 * until the parcel's own code sets them. Standing pictures get their draw order from their world
 * height at creation, so their parent must already be in place.
 */
#include "game/build/LandParcelLook.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/build/Fence.h"
#include "game/build/LandGround.h"
#include "game/build/LandShade.h"
#include "game/build/LandSign.h"
#include "game/ui/DialogParts.h"
#include "game/world/DrawOrder.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

constexpr eng::Vec2 kStandingPivot{0.5f, 0.1f};  // a glyph's base sits a little above its box's edge
constexpr const char* kShadow = "shape:shadow";
constexpr int kShadowOrder = LandShade::kOrder + 1000;       // on the shaded ground, under what stands
constexpr float kShadowWidth = 0.8f, kShadowHeight = 0.32f;  // of the picture's height
constexpr float kShadowFrom = 0.8f;  // pictures smaller than this cast none worth drawing
constexpr float kSignSize = 2.1f;
constexpr float kFirstWorkSize = 1.5f, kWorkSize = 0.95f;
constexpr float kSignClearing = 1.5f;  // cells around the centre kept free of scrub
// The price is written on a board that covers the sign's own.
constexpr eng::Vec2 kBoardSize{150, 100};
constexpr float kBoardAboveBase = 0.5f;  // of the sign's height
constexpr int kBoardOrder = 1;           // over the farm, under the timer bubble and the HUD
constexpr float kPriceTextSize = 34;

// FNV-1a of the name: the same scrub for the same parcel at every start.
unsigned seedOf(const std::string& name) {
  unsigned hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Places a square picture with its base near the given point, which is in the parent's space. The
// sorting order is worked out once from the world y, so moving the parent afterwards would leave
// it stale.
eng::SpriteRenderer* addStanding(eng::Node& parent, const std::string& name, eng::Vec2 at,
                                 const std::string& sprite, float size) {
  eng::Node* node = parent.createChild(name);
  node->setLocalPosition({at.x, at.y, 0});
  auto* picture = node->addComponent<eng::SpriteRenderer>(sprite);
  picture->setSize({size, size});
  picture->setPivot(kStandingPivot);
  picture->setSortingOrder(drawOrder(node->position().y));
  // The shadow is a child at the picture's own origin, so it lies around the base and is hidden
  // along with the picture.
  if (size < kShadowFrom) return picture;
  eng::Node* shadow = node->createChild("Shadow");
  auto* ground = shadow->addComponent<eng::SpriteRenderer>(kShadow);
  ground->setSize({size * kShadowWidth, size * kShadowHeight});
  ground->setSortingOrder(kShadowOrder);
  return picture;
}

const LandScrub* pickScrub(const std::vector<LandScrub>& scrub, float roll) {
  for (const LandScrub& s : scrub) {
    if (roll < s.share) return &s;
    roll -= s.share;
  }
  // A roll beyond the sum of the shares leaves the cell bare.
  return nullptr;
}

void addScrub(eng::Node& closed, const LandLook& look, const LandFootprint& fp, unsigned seed) {
  std::mt19937 random(seed);
  // Bases stay in the middle 60% of a cell, so plants of neighbouring cells keep some distance.
  std::uniform_real_distribution<float> unit(0, 1), inCell(0.2f, 0.8f);
  float cu = float(fp.sizeX) / 2, cv = float(fp.sizeZ) / 2;
  int n = 0;
  for (int i = 0; i < fp.sizeX; ++i)
    for (int j = 0; j < fp.sizeZ; ++j) {
      const LandScrub* s = pickScrub(look.scrub, unit(random));
      // The position is drawn even for a bare cell, and the clearing is tested only after all
      // draws, so changing kSignClearing does not move the remaining plants.
      float u = float(i) + inCell(random), v = float(j) + inCell(random);
      float size = s ? s->minSize + (s->maxSize - s->minSize) * unit(random) : 0;
      // The clearing is a square in grid units: on 4 x 4 cells it drops plants whose u and v both
      // lie between 0.5 and 3.5.
      if (!s || (std::abs(u - cu) < kSignClearing && std::abs(v - cv) < kSignClearing)) continue;
      addStanding(closed, "Scrub" + std::to_string(n++), fp.localPoint(u, v), s->sprite, size);
    }
}

void addClosedLook(eng::Node& parcel, const LandParcel& authored, const LandLook& look,
                   const LandFootprint& fp) {
  eng::Node* closed = parcel.createChild("Closed");
  closed->addComponent<LandShade>(fp, look.closedShade);
  addScrub(*closed, look, fp, seedOf(authored.name) + 1);
}

// The machines clearing the land: the first in the middle, the others towards the side corners.
void addOpeningLook(eng::Node& parcel, const LandParcel& authored, const LandLook& look,
                    const LandFootprint& fp) {
  eng::Node* opening = parcel.createChild("Opening");
  eng::Vec2 centre = fp.centre();
  // This node's position is what the parcel takes as its centre, for the camera, the timer bubble
  // and the notices.
  opening->setLocalPosition({centre.x, centre.y, 0});
  eng::Node* ground = opening->createChild("Ground");
  // Shifted back by the centre, since the tiles are laid out from the footprint's corner (0, 0)
  // and not from its middle.
  ground->setLocalPosition({-centre.x, -centre.y, 0});
  ground->addComponent<LandGround>(fp, look.opening, seedOf(authored.name) + 2);
  const eng::Vec2 places[] = {{0.5f, 0.5f}, {0.22f, 0.7f}, {0.7f, 0.22f}, {0.8f, 0.8f}};
  // At most four works are placed, one per entry of places; further sprites in the data are
  // ignored.
  for (size_t k = 0; k < look.works.size() && k < std::size(places); ++k) {
    eng::Vec2 at = fp.localPoint(places[k].x * float(fp.sizeX), places[k].y * float(fp.sizeZ)) - centre;
    addStanding(*opening, "Work" + std::to_string(k), at, look.works[k], k == 0 ? kFirstWorkSize : kWorkSize);
  }
  opening->setActive(false);
}

void addBuyableMarker(eng::Node& parcel, const LandLook& look, const LandFootprint& fp) {
  eng::Node* marker = parcel.createChild("Buyable");
  eng::Vec2 centre = fp.centre();
  addStanding(*marker, "Sign", centre, look.sign, kSignSize);
  eng::Canvas* canvas = makeWorldCanvas(marker, "Price", kBoardSize,
                                        {centre.x, centre.y + kSignSize * kBoardAboveBase, 0}, kBoardOrder);
  // Neither the canvas nor the board takes presses, so a tap on the price is left for the parcel's
  // colliders.
  canvas->setRaycasting(false);
  eng::Image* board = eng::makePanel(canvas->node(), "Board", eng::RectSpec::fill());
  board->setRaycastTarget(false);
  eng::Text* label = eng::makeText(board->node(), "Text", eng::RectSpec::fill(12, 8, 12, 12), "",
                                   kPriceTextSize, dialog::kInk);
  label->setBold(true);
  label->setBestFit(true, 14);
  parcel.addComponent<LandSign>(label);
  marker->setActive(false);
}

void addTutorialMarkers(eng::Node& parcel, const LandFootprint& fp) {
  // Corner (0, 0) is the parcel's own origin and the lowest point of the diamond on screen.
  eng::Vec2 centre = fp.centre(), front = fp.localCorner(0, 0);
  parcel.createChild(kTutorialTapMarker)->setLocalPosition({centre.x, centre.y, 0});
  parcel.createChild(kTutorialViewMarker)->setLocalPosition({front.x, front.y, 0});
}

// Diamonds over the footprint cut into squares, the largest first: one for a square parcel.
void addColliders(eng::Node& parcel, const LandFootprint& fp) {
  // A 5 x 3 footprint gives one square of side 3, then from the remaining 2 x 3 one of side 2,
  // then two of side 1: 15 cells, none covered twice.
  int i = 0, j = 0, w = fp.sizeX, h = fp.sizeZ;
  while (w > 0 && h > 0) {
    int side = std::min(w, h);
    for (int k = 0; k + side <= std::max(w, h); k += side) {
      float u = float(i + (w >= h ? k : 0)) + float(side) / 2,
            v = float(j + (w >= h ? 0 : k)) + float(side) / 2;
      parcel.addComponent<eng::Collider>(eng::Collider::Shape::Diamond, fp.cellDiamond() * float(side),
                                         fp.localPoint(u, v));
    }
    // The integer division counts the whole squares that fit along the longer side. What remains
    // there is shorter than side, so the rectangle shrinks each round until one dimension reaches
    // 0.
    int used = std::max(w, h) / side * side;
    if (w >= h)
      i += used, w -= used;
    else
      j += used, h -= used;
  }
}

}  // namespace

std::vector<eng::Node*> buildParcelLook(eng::Node& parcel, const LandParcel& authored, const LandLook& look,
                                        const LandFootprint& footprint) {
  // The order of these calls fixes the indices in land_child, by which the parcel switches its
  // looks. A new child has to be created after the buyable marker.
  addClosedLook(parcel, authored, look, footprint);
  addOpeningLook(parcel, authored, look, footprint);
  eng::Node* open = parcel.createChild("Open");
  std::vector<eng::Node*> sides = fence::buildSides(*open, footprint, look.fence, authored.gates);
  addBuyableMarker(parcel, look, footprint);
  if (authored.tutorial) addTutorialMarkers(parcel, footprint);
  addColliders(parcel, footprint);
  return sides;
}

}  // namespace game
