/*
 * Supplies the orchard's look and hangs its parts on the placed node. look describes the grass
 * patch; addOrchardParts then adds the trees with their fruit, the fertiliser marker and the
 * harvest sign. The fruit are made without a picture, and CayLauNam fills them in as the growth
 * stage changes, so these parts must exist before it shows a stage.
 */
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
// Holds a tree near its foot instead of its middle, so its position is where it stands and the
// fruit offsets count upwards from there.
constexpr eng::Vec2 kStandingPivot{0.5f, 0.1f};
constexpr float kFruitSize = 0.34f;
// Where the trees stand, in cells from the patch's corner, the back ones first.
constexpr std::array<eng::Vec2, 5> kTrees{
    {{2.2f, 2.2f}, {0.9f, 2.2f}, {2.2f, 0.9f}, {1.5f, 1.5f}, {0.8f, 0.8f}}};
// Where the fruit hang in a crown, from the tree's foot.
constexpr std::array<eng::Vec2, 3> kFruit{{{-0.28f, 0.78f}, {0.26f, 0.9f}, {0.02f, 0.58f}}};
constexpr eng::Vec2 kBubbleSize{0.95f, 0.8f};
constexpr float kBubbleGlyph = 0.5f, kBubbleHeight = 2.6f;
constexpr float kMarkerSize = 0.55f;

eng::SpriteRenderer* addSprite(eng::Node* node, const std::string& sprite, eng::Vec2 size, eng::Vec2 pivot) {
  auto* renderer = node->addComponent<eng::SpriteRenderer>(sprite);
  renderer->setSize(size);
  renderer->setPivot(pivot);
  return renderer;
}

// Each tree is followed by its fruit, so a tree in front covers the fruit of the ones behind it.
void addTrees(eng::Node& picture, const Manager& grid) {
  // Footprint points are measured from the orchard, while the trees are children of the picture;
  // taking off the picture's own offset brings them into its space.
  eng::Vec2 centre = picture.localPosition().xy();
  for (size_t t = 0; t < kTrees.size(); ++t) {
    eng::Node* tree = picture.createChild("Cay" + std::to_string(t));
    eng::Vec2 at = footprintPoint(grid, kTrees[t].x, kTrees[t].y) - centre;
    tree->setLocalPosition({at.x, at.y, 0});
    addSprite(tree, kTree, {kTreeSize, kTreeSize}, kStandingPivot);
    // The group hangs beside the tree, not under it, and carries the name showStage searches for.
    // Five trees with three fruit each make 15 pictures to repaint.
    eng::Node* fruit = picture.createChild(kFruitName);
    for (size_t f = 0; f < kFruit.size(); ++f) {
      eng::Node* one = fruit->createChild("Qua" + std::to_string(f));
      // The group itself stays at the picture's origin, so the tree's position is added to each
      // fruit. For a tree at (1, 1) the first fruit hangs at (0.72, 1.78).
      one->setLocalPosition({at.x + kFruit[f].x, at.y + kFruit[f].y, 0});
      addSprite(one, "", {kFruitSize, kFruitSize}, {0.5f, 0.5f});
    }
  }
}

}  // namespace

PlaceableLook look() {
  return patchLook(kCells, kGrass, kGroundScale, kArtSize);
}

void addOrchardParts(eng::Node& orchard, const CayLauNamRow& kind) {
  const Manager* grid = Manager::instance;
  eng::Node* picture = orchard.child(placeable_child::kPicture);
  // The footprint points need the Manager's grid, and the trees need a picture to hang in; without
  // either, no part is added.
  if (!grid || !picture) return;
  addTrees(*picture, *grid);
  // The marker stands near the patch's corner and shows the row's `iconSilo`; CayLauNam switches
  // it on when fertiliser is used.
  addOverheadSign(orchard, "PhanBon", footprintPoint(*grid, 0.3f, 0.3f) + eng::Vec2{0, 0.3f},
                  {kMarkerSize, kMarkerSize}, kind.iconSilo, "", 0);
  // The centre of the patch, raised above the crowns. Dividing by 2.f keeps the half cell of an
  // odd size: 3 cells give 1.5, not 1.
  eng::Vec2 top = footprintPoint(*grid, kCells / 2.f, kCells / 2.f) + eng::Vec2{0, kBubbleHeight};
  eng::Node* harvest =
      addOverheadSign(orchard, "IconThuHoach", top, kBubbleSize, kBubble, kind.gd3, kBubbleGlyph);
  eng::Node* art = harvest->child(0);
  // The tap area is as large as the bubble and takes its sorting from the bubble's renderer, so
  // that taps follow the order in which things are drawn.
  art->addComponent<eng::Collider>(eng::Collider::Shape::Box, kBubbleSize)
      ->setSortSource(art->getComponent<eng::SpriteRenderer>());
  // Sits on the sign's own node and not on the art below it, because onTapped sends the harvest to
  // its node's parent, which has to be the orchard.
  harvest->addComponent<IconThuHoach>();
}

}  // namespace game::orchard_template
