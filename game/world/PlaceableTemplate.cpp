/*
 * Turns a PlaceableLook into a scene node: hidden cell outlines, a picture, optional construction
 * props and press colliders. makePlaceableNode measures the footprint once from the farm grid and
 * hands that measure to the helpers, so picture, props and hit areas line up. Children are
 * addressed by position, so the order of the helper calls fixes their indices. The grid is read
 * from Manager::instance, which must be set before a node is made.
 */
#include "game/world/PlaceableTemplate.h"

#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/world/Manager.h"

namespace game {

namespace {

constexpr const char* kMarker = "shape:cell";
constexpr const char* kScaffold = "emoji:🏗️";
constexpr const char* kBuiltMarker = "emoji:🎁";
constexpr const char* kDoneIcon = "emoji:✅";
constexpr float kScaffoldScale = 0.9f, kBuiltScale = 0.55f;
constexpr float kDoneSize = 0.8f;
// Shrinks the art's hit box about its centre: art 1 x 1 answers presses on the middle 0.8 x 0.8,
// leaving 0.1 free at each edge.
constexpr float kArtHitScale = 0.8f;

// Where the footprint lies in the object's own space.
struct Footprint {
  eng::Vec2 centre;
  eng::Vec2 size;  // of its bounding diamond
};

Footprint footprintOf(const Manager& grid, int sizeX, int sizeZ) {
  // Grid corner (0, 0) is the bottom tip and (sizeX, sizeZ) the top one, so their midpoint is the
  // centre; the other two corners give the width.
  eng::Vec2 bottom = grid.NodeToLocalPos(0, 0), top = grid.NodeToLocalPos(sizeX, sizeZ);
  eng::Vec2 right = grid.NodeToLocalPos(sizeX, 0), left = grid.NodeToLocalPos(0, sizeZ);
  return {(bottom + top) * 0.5f, {right.x - left.x, top.y - bottom.y}};
}

eng::SpriteRenderer* addSprite(eng::Node* node, const std::string& sprite, eng::Vec2 size,
                               eng::Vec2 pivot = {0.5f, 0.5f}) {
  auto* renderer = node->addComponent<eng::SpriteRenderer>(sprite);
  renderer->setSize(size);
  renderer->setPivot(pivot);
  return renderer;
}

// One outline per cell, drawn over everything while the object moves.
void addMarkers(eng::Node* root, const Manager& grid, int sizeX, int sizeZ) {
  eng::Node* markers = root->createChild("Footprint");
  eng::Vec2 cell = footprintOf(grid, 1, 1).size;
  for (int i = 0; i < sizeX; ++i)
    for (int j = 0; j < sizeZ; ++j) {
      eng::Node* marker = markers->createChild("cell" + std::to_string(i) + "_" + std::to_string(j));
      eng::Vec2 at = grid.NodeToCenterLocalPos(i, j);
      marker->setLocalPosition({at.x, at.y, 0});
      addSprite(marker, kMarker, cell)->setSortingLayer(eng::SortingLayer::Canvas);
    }
  // Only the parent is switched off; activating child 0 brings back the outlines of all cells
  // together.
  markers->setActive(false);
}

// A child standing on the footprint's centre with its sprite's base a little below it.
eng::Node* addStanding(eng::Node* root, const char* name, const Footprint& fp, const std::string& sprite,
                       eng::Vec2 size, float drop) {
  eng::Node* node = root->createChild(name);
  node->setLocalPosition({fp.centre.x, fp.centre.y, 0});
  eng::Node* art = node->createChild("Art");
  art->setLocalPosition({0, -drop * fp.size.y, 0});
  addSprite(art, sprite, size, {0.5f, 0});
  return node;
}

// Returns the sprite that represents the object for sorting: the art when there is one, else the
// ground, else null when the look has neither.
eng::SpriteRenderer* addPicture(eng::Node* root, const Footprint& fp, const PlaceableLook& look) {
  eng::Node* picture = root->createChild("Picture");
  picture->setLocalPosition({fp.centre.x, fp.centre.y, 0});
  // Without a ground the picture holds only what the kind builds under it.
  eng::SpriteRenderer* ground =
      look.ground.empty() ? nullptr : addSprite(picture, look.ground, fp.size * look.groundScale);
  if (look.art.empty()) return ground;
  eng::Node* art = picture->createChild("Art");
  art->setLocalPosition({0, -look.artDrop * fp.size.y, 0});
  return addSprite(art, look.art, look.artSize, {0.5f, 0});
}

// Adds children 2, 3 and 4 in that order, each hidden at first. When a look turns construction
// off, these are not created and the next child appended takes index 2.
void addConstruction(eng::Node* root, const Footprint& fp, const PlaceableLook& look) {
  addStanding(root, "Scaffold", fp, kScaffold, look.artSize * kScaffoldScale, look.artDrop)->setActive(false);
  addStanding(root, "Built", fp, kBuiltMarker, look.artSize * kBuiltScale, look.artDrop * 0.5f)
      ->setActive(false);
  // The done icon's node stays at the object's origin (upgrades put it back there); its art floats
  // above the picture.
  eng::Node* done = root->createChild("Done");
  eng::Node* icon = done->createChild("Icon");
  // Top edge of the art. With footprint height 1, artDrop 0.3 and art height 1 it lies 0.7 above
  // the centre; the icon's middle goes 0.4 higher, so its lower edge touches the art.
  float top = fp.centre.y - look.artDrop * fp.size.y + look.artSize.y;
  icon->setLocalPosition({fp.centre.x, top + kDoneSize / 2, 0});
  addSprite(icon, kDoneIcon, {kDoneSize, kDoneSize})->setSortingLayer(eng::SortingLayer::Canvas);
  done->setActive(false);
}

// The diamond takes presses on the ground and the box those on art rising above it; both get the
// same sort source, so they rank as one object.
void addColliders(eng::Node* root, const Footprint& fp, const PlaceableLook& look,
                  const eng::SpriteRenderer* top) {
  auto* ground = root->addComponent<eng::Collider>(eng::Collider::Shape::Diamond, fp.size, fp.centre);
  ground->setSortSource(top);
  if (look.art.empty()) return;
  float base = fp.centre.y - look.artDrop * fp.size.y;
  eng::Vec2 artCentre{fp.centre.x, base + look.artSize.y / 2};
  auto* art =
      root->addComponent<eng::Collider>(eng::Collider::Shape::Box, look.artSize * kArtHitScale, artCentre);
  art->setSortSource(top);
}

}  // namespace

eng::Node* makePlaceableNode(eng::Scene& scene, eng::Node* parent, const std::string& name,
                             const PlaceableLook& look) {
  eng::Node* root = scene.createNode(name, parent);
  const Manager* grid = Manager::instance;
  if (!grid) {
    // The caller still gets a valid node, but one with no children or colliders, so the child
    // indices must not be used on it.
    eng::log::error("placeable " + name + " made without a farm grid");
    return root;
  }
  Footprint fp = footprintOf(*grid, look.sizeX, look.sizeZ);
  addMarkers(root, *grid, look.sizeX, look.sizeZ);
  // Must precede addColliders, which needs the sprite returned here.
  eng::SpriteRenderer* top = addPicture(root, fp, look);
  if (look.construction) addConstruction(root, fp, look);
  addColliders(root, fp, look, top);
  return root;
}

// Leaves art empty and construction on. artSize still matters then, because the construction props
// are sized from it: 2 x 2 gives a scaffold of 1.8 x 1.8.
PlaceableLook patchLook(int cells, std::string ground, float groundScale, eng::Vec2 artSize) {
  PlaceableLook look;
  look.sizeX = cells;
  look.sizeZ = cells;
  look.ground = std::move(ground);
  look.groundScale = groundScale;
  look.artSize = artSize;
  return look;
}

// u runs up to the right and v up to the left, so equal steps in both go straight up. With
// cellSize 100, the point (2, 1) becomes x = 1, y = 3 * W_H_RATE.
eng::Vec2 footprintPoint(const Manager& grid, float u, float v) {
  float c = float(grid.cellSize) / 100.f;
  return {c * (u - v), grid.W_H_RATE * c * (u + v)};
}

// The sign is appended after the owner's existing children, so the order of calls decides its
// index. The offset sits on the inner node, leaving the sign itself at the owner's origin.
eng::Node* addOverheadSign(eng::Node& owner, const char* name, eng::Vec2 at, eng::Vec2 size,
                           const std::string& back, const std::string& glyph, float glyphSize) {
  eng::Node* sign = owner.createChild(name);
  eng::Node* art = sign->createChild("Icon");
  art->setLocalPosition({at.x, at.y, 0});
  auto* base = art->addComponent<eng::SpriteRenderer>(back);
  base->setSize(size);
  base->setSortingLayer(eng::SortingLayer::Canvas);
  if (!glyph.empty()) {
    eng::Node* icon = art->createChild("Glyph");
    icon->setLocalPosition({0, 0.06f, 0});
    auto* picture = icon->addComponent<eng::SpriteRenderer>(glyph);
    picture->setSize({glyphSize, glyphSize});
    picture->setSortingLayer(eng::SortingLayer::Canvas);
    // Back and glyph share a layer, so the higher order keeps the glyph in front.
    picture->setSortingOrder(1);
  }
  sign->setActive(false);
  return sign;
}

}  // namespace game
