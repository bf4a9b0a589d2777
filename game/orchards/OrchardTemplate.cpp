#include "game/orchards/OrchardTemplate.h"

#include <array>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orchards/IconThuHoach.h"
#include "game/world/Manager.h"

namespace game::orchard_template {

namespace {

constexpr const char* kGrass = "shape:grass1";
constexpr const char* kTree = "emoji:🌳";
constexpr const char* kBubble = "shape:bubble";
constexpr float kGroundScale = 0.98f;
constexpr eng::Vec2 kArtSize{3.4f, 2.8f};
constexpr float kTreeSize = 1.35f;
constexpr eng::Vec2 kStandingPivot{0.5f, 0.1f};
constexpr float kFruitSize = 0.34f;
// Where the trees stand, in cells from the patch's corner, the back ones first.
constexpr std::array<eng::Vec2, 5> kTrees{{{2.2f, 2.2f}, {0.9f, 2.2f}, {2.2f, 0.9f}, {1.5f, 1.5f}, {0.8f, 0.8f}}};
// Where the fruit hang in a crown, from the tree's foot.
constexpr std::array<eng::Vec2, 3> kFruit{{{-0.28f, 0.78f}, {0.26f, 0.9f}, {0.02f, 0.58f}}};
constexpr eng::Vec2 kBubbleSize{0.95f, 0.8f};
constexpr float kBubbleGlyph = 0.5f, kBubbleHeight = 2.6f;
constexpr float kMarkerSize = 0.55f;

eng::Vec2 gridPoint(const Manager& grid, float u, float v) {
  float c = float(grid.cellSize) / 100.f;
  return {c * (u - v), grid.W_H_RATE * c * (u + v)};
}

eng::SpriteRenderer* addSprite(eng::Node* node, const std::string& sprite, eng::Vec2 size, eng::Vec2 pivot) {
  auto* renderer = node->addComponent<eng::SpriteRenderer>(sprite);
  renderer->setSize(size);
  renderer->setPivot(pivot);
  return renderer;
}

// Each tree is followed by its fruit, so a tree in front covers the fruit of the ones behind it.
void addTrees(eng::Node& picture, const Manager& grid) {
  eng::Vec2 centre = picture.localPosition().xy();
  for (size_t t = 0; t < kTrees.size(); ++t) {
    eng::Node* tree = picture.createChild("Cay" + std::to_string(t));
    eng::Vec2 at = gridPoint(grid, kTrees[t].x, kTrees[t].y) - centre;
    tree->setLocalPosition({at.x, at.y, 0});
    addSprite(tree, kTree, {kTreeSize, kTreeSize}, kStandingPivot);
    eng::Node* fruit = picture.createChild(kFruitName);
    for (size_t f = 0; f < kFruit.size(); ++f) {
      eng::Node* one = fruit->createChild("Qua" + std::to_string(f));
      one->setLocalPosition({at.x + kFruit[f].x, at.y + kFruit[f].y, 0});
      addSprite(one, "", {kFruitSize, kFruitSize}, {0.5f, 0.5f});
    }
  }
}

eng::Node* addSign(eng::Node& orchard, const char* name, eng::Vec2 at, eng::Vec2 size, const std::string& back,
                   const std::string& glyph, float glyphSize) {
  eng::Node* sign = orchard.createChild(name);
  eng::Node* art = sign->createChild("Icon");
  art->setLocalPosition({at.x, at.y, 0});
  eng::SpriteRenderer* base = addSprite(art, back, size, {0.5f, 0.5f});
  base->setSortingLayer(eng::SortingLayer::Canvas);
  if (!glyph.empty()) {
    eng::Node* icon = art->createChild("Glyph");
    icon->setLocalPosition({0, 0.06f, 0});
    eng::SpriteRenderer* picture = addSprite(icon, glyph, {glyphSize, glyphSize}, {0.5f, 0.5f});
    picture->setSortingLayer(eng::SortingLayer::Canvas);
    picture->setSortingOrder(1);
  }
  sign->setActive(false);
  return sign;
}

}  // namespace

PlaceableLook look() {
  PlaceableLook look;
  look.sizeX = kCells;
  look.sizeZ = kCells;
  look.ground = kGrass;
  look.groundScale = kGroundScale;
  look.artSize = kArtSize;
  return look;
}

void addOrchardParts(eng::Node& orchard, const CayLauNamRow& kind) {
  const Manager* grid = Manager::instance;
  eng::Node* picture = orchard.child(placeable_child::kPicture);
  if (!grid || !picture) return;
  addTrees(*picture, *grid);
  addSign(orchard, "PhanBon", gridPoint(*grid, 0.3f, 0.3f) + eng::Vec2{0, 0.3f}, {kMarkerSize, kMarkerSize},
          kind.iconSilo, "", 0);
  eng::Vec2 top = gridPoint(*grid, kCells / 2.f, kCells / 2.f) + eng::Vec2{0, kBubbleHeight};
  eng::Node* harvest = addSign(orchard, "IconThuHoach", top, kBubbleSize, kBubble, kind.gd3, kBubbleGlyph);
  eng::Node* art = harvest->child(0);
  art->addComponent<eng::Collider>(eng::Collider::Shape::Box, kBubbleSize)
      ->setSortSource(art->getComponent<eng::SpriteRenderer>());
  harvest->addComponent<IconThuHoach>();
}

}  // namespace game::orchard_template
