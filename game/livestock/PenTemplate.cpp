#include "game/livestock/PenTemplate.h"

#include <array>
#include <cmath>

#include "engine/anim/anim_library.h"
#include "engine/anim/skeleton.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/livestock/IconSanPham.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"

namespace game::pen_template {

namespace {

constexpr const char* kEarth = "shape:path";
constexpr const char* kFence = "shape:fence";
constexpr const char* kBubble = "shape:bubble";
constexpr float kGroundScale = 0.98f;
constexpr eng::Vec2 kArtSize{3.4f, 2.6f};
// The fence picture's ground line starts 8 % in and 6.7 % up and runs over 84 % of its width.
constexpr eng::Vec2 kFenceGround{0.08f, 0.0667f};
constexpr float kFenceWidth = 0.84f, kFenceHeightPerWidth = 0.9f;
constexpr float kAnimalScale = 1.35f;
constexpr eng::Vec2 kBubbleSize{0.95f, 0.8f};
constexpr float kBubbleGlyph = 0.5f;
constexpr float kBubbleHeight = 2.2f;  // above the paddock's centre
// Where the animals stand, in cells from the paddock's corner, the back ones first.
constexpr std::array<eng::Vec2, 6> kStands{
    {{2.1f, 2.2f}, {0.9f, 2.0f}, {2.0f, 0.9f}, {1.5f, 1.5f}, {0.8f, 0.9f}, {1.4f, 0.55f}}};
constexpr std::array<float, 6> kCycleOffsets{0, 1.3f, 0.6f, 2.1f, 0.3f, 1.7f};

// One fence segment from a to b (cells) under parent, whose origin is the paddock's centre.
void addSegment(eng::Node& parent, const Manager& grid, eng::Vec2 centre, eng::Vec2 a, eng::Vec2 b,
                bool alongJ) {
  eng::Node* segment = parent.createChild("Fence");
  eng::Vec2 start = footprintPoint(grid, a.x, a.y) - centre, end = footprintPoint(grid, b.x, b.y) - centre;
  segment->setLocalPosition({start.x, start.y, 0});
  if (alongJ) segment->setLocalScale({-1, 1, 1});
  float width = std::abs(end.x - start.x) / kFenceWidth;
  auto* picture = segment->addComponent<eng::SpriteRenderer>(kFence);
  picture->setSize({width, width * kFenceHeightPerWidth});
  picture->setPivot(kFenceGround);
}

// Sides 0 (along i at j = 0) and 3 (along j at i = 0) face the viewer; 1 and 2 stand behind.
void addFences(eng::Node& picture, const Manager& grid) {
  eng::Vec2 centre = picture.localPosition().xy();
  eng::Node* front = picture.createChild("Front");
  eng::Node* back = picture.createChild("Back");
  float n = float(kCells);
  for (int k = 0; k < kCells; ++k) {
    float t0 = float(k), t1 = float(k + 1);
    addSegment(*back, grid, centre, {n, t0}, {n, t1}, true);
    addSegment(*back, grid, centre, {t0, n}, {t1, n}, false);
    addSegment(*front, grid, centre, {t0, 0}, {t1, 0}, false);
    addSegment(*front, grid, centre, {0, t0}, {0, t1}, true);
  }
}

void addAnimals(eng::Node& pen, const Manager& grid, const VatNuoi& kind) {
  eng::Node* animals = pen.createChild("Animals");
  animals->setActive(false);
  animals->setAmbient(true);  // grazing and eating are idle life: a window may show them less often
  const eng::Rig* rig =
      pen.scene() && pen.scene()->hasEngine() ? pen.scene()->engine().anim().rig(kind.rig) : nullptr;
  if (!rig) return;
  for (int a = 0; a < kind.animals && a < int(kStands.size()); ++a) {
    eng::Node* animal = animals->createChild("VatNuoi" + std::to_string(a));
    eng::Vec2 at = footprintPoint(grid, kStands[size_t(a)].x, kStands[size_t(a)].y);
    animal->setLocalPosition({at.x, at.y, 0});
    float facing = a % 2 == 0 ? 1.f : -1.f;
    animal->setLocalScale({facing * kAnimalScale, kAnimalScale, 1});
    auto* skeleton = animal->addComponent<eng::Skeleton>(*rig);
    skeleton->setAnimation("doi");
    skeleton->setAnimationTime(kCycleOffsets[size_t(a)]);
  }
}

// A speech bubble over the paddock with a glyph in it, drawn above the farm.
eng::Node* addBubble(eng::Node& pen, const Manager& grid, const char* name, const std::string& glyph) {
  eng::Vec2 top = footprintPoint(grid, kCells / 2.f, kCells / 2.f) + eng::Vec2{0, kBubbleHeight};
  return addOverheadSign(pen, name, top, kBubbleSize, kBubble, glyph, kBubbleGlyph);
}

}  // namespace

PlaceableLook look() {
  return patchLook(kCells, kEarth, kGroundScale, kArtSize);
}

void addPenParts(eng::Node& pen, const VatNuoi& kind) {
  const Manager* grid = Manager::instance;
  eng::Node* picture = pen.child(placeable_child::kPicture);
  if (!grid || !picture) return;
  addFences(*picture, *grid);
  addAnimals(pen, *grid, kind);
  eng::Node* product = addBubble(pen, *grid, "IconSanPham", kind.iconsanpham);
  eng::Node* art = product->child(0);
  art->addComponent<eng::Collider>(eng::Collider::Shape::Box, kBubbleSize)
      ->setSortSource(art->getComponent<eng::SpriteRenderer>());
  product->addComponent<IconSanPham>();
  addBubble(pen, *grid, "Doi", kind.iconThucAn);
}

}  // namespace game::pen_template
