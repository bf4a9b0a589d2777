#include "game/crops/PlotTemplate.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/crops/FollowSortOrder.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/world/Manager.h"

namespace game::plot_template {

namespace {

constexpr float kGroundScale = 0.96f;
constexpr eng::Vec2 kArtSize{2.6f, 2.2f};  // the scaffold and the done icon take their size from it
constexpr float kSpotSize = 0.78f;
constexpr eng::Vec2 kStandingPivot{0.5f, 0.18f};  // a glyph's base sits a little above its box's edge
constexpr float kIdleSignSize = 0.85f, kFertiliserSignSize = 0.6f;
constexpr const char* kSoil = "shape:soil";
constexpr const char* kIdleSign = "shape:plant_sign";  // a board with a seedling: plant here
constexpr const char* kFertiliserFallback = "emoji:✨";
constexpr int kSignsAboveCrops = 2;  // the picture's own order + 2: over the crops of the plot

eng::SpriteRenderer* addStanding(eng::Node* parent, const std::string& name, eng::Vec2 at, float size,
                                 const std::string& sprite) {
  eng::Node* node = parent->createChild(name);
  node->setLocalPosition({at.x, at.y, 0});
  auto* renderer = node->addComponent<eng::SpriteRenderer>(sprite);
  renderer->setSize({size, size});
  renderer->setPivot(kStandingPivot);
  return renderer;
}

// Spots on a regular block over the bed, the row furthest back first.
void addSpots(eng::Node& picture, const Manager& grid, int perSide) {
  eng::Vec3 centre = picture.localPosition();
  int index = 0;
  for (int row = 2 * perSide - 2; row >= 0; --row)
    for (int a = 0; a < perSide; ++a) {
      int b = row - a;
      if (b < 0 || b >= perSide) continue;
      float u = (float(a) + 0.5f) * kCells / float(perSide), v = (float(b) + 0.5f) * kCells / float(perSide);
      eng::Vec2 at = footprintPoint(grid, u, v) - centre.xy();
      addStanding(&picture, kSpotPrefix + std::to_string(index++), at, kSpotSize, "");
    }
}

std::string fertiliserPicture() {
  const DataSanPhamNhaMay* goods = DataSanPhamNhaMay::mmmGet();
  size_t picture = size_t(DataSanPhamNhaMay::kFertilisePicture);
  return goods && picture < goods->mangSpNhaMay.size() ? goods->mangSpNhaMay[picture] : kFertiliserFallback;
}

// The picture, and the bed with it, is hidden while the plot is built: the scaffold and the finished
// marker stand on a bare bed of their own, drawn under them.
void addBareBed(eng::Node* stage, const Manager& grid) {
  if (!stage) return;
  eng::Node* bed = stage->createChild("Bed");
  bed->setSiblingIndex(0);
  float width = footprintPoint(grid, kCells, 0).x - footprintPoint(grid, 0, kCells).x;
  float height = footprintPoint(grid, kCells, kCells).y;
  bed->addComponent<eng::SpriteRenderer>(kSoil)->setSize(eng::Vec2{width, height} * kGroundScale);
}

// A sign as a direct child of the plot, drawn just above the plot's crops.
eng::Node* addSign(eng::Node& plot, const char* name, eng::Vec2 at, float size, const std::string& sprite) {
  const auto* ground = plot.child(placeable_child::kPicture)->getComponent<eng::SpriteRenderer>();
  eng::Node* sign = plot.createChild(name);
  eng::SpriteRenderer* renderer = addStanding(sign, "Icon", at, size, sprite);
  sign->addComponent<FollowSortOrder>(ground, renderer, kSignsAboveCrops);
  return sign;
}

}  // namespace

PlaceableLook look() {
  return patchLook(kCells, kSoil, kGroundScale, kArtSize);
}

void addPlotParts(eng::Node& plot, int spotsPerSide) {
  const Manager* grid = Manager::instance;
  eng::Node* picture = plot.child(placeable_child::kPicture);
  if (!grid || !picture) return;
  addSpots(*picture, *grid, spotsPerSide);
  addBareBed(plot.child(placeable_child::kScaffold), *grid);
  addBareBed(plot.child(placeable_child::kBuilt), *grid);
  float tip = 0.2f, middle = float(kCells) / 2;
  addSign(plot, "PhanBon", footprintPoint(*grid, tip, tip), kFertiliserSignSize, fertiliserPicture())
      ->setActive(false);
  addSign(plot, "Idle", footprintPoint(*grid, middle, middle - 0.2f), kIdleSignSize, kIdleSign);
}

}  // namespace game::plot_template
