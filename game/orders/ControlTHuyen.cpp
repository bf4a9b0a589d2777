/*
 * Lays out one boat and one crate for each cell in the delivery data and passes messages on to the
 * crates. mmmBuild returns the group inactive, and its caller decides when to show it. Afterwards
 * giaoHang addresses one crate by slot, while checkSanPham addresses all of them.
 */
#include "game/orders/ControlTHuyen.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/orders/DeliveryData.h"
#include "game/orders/Thuyen.h"
#include "game/world/Clips.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"

namespace game {

namespace {

// The boat lies off its crate, two and a half cells out on the water.
constexpr eng::Vec2 kBoatOffsetCells{0, -2.5f};
constexpr eng::Vec3 kEffectOffset{0.55f, 0.35f, 0};

eng::Vec3 cellToWorld(eng::Vec2 cell) {
  Manager* grid = Manager::instance;
  float c = grid ? float(grid->cellSize) : 100.f, rate = grid ? grid->W_H_RATE : 0.5f;
  eng::Vec3 local{c * (cell.x - cell.y) / 100.f, rate * c * (cell.x + cell.y) / 100.f, 0};
  return grid ? grid->node()->localToWorld(local) : local;
}

}  // namespace

ControlTHuyen* ControlTHuyen::mmmBuild(eng::Scene& scene, eng::Node* parent, const DeliveryData& data) {
  eng::Node* root = parent ? parent->createChild(kNodeName) : scene.createNode(kNodeName);
  root->setActive(false);
  auto* boats = root->addComponent<ControlTHuyen>();
  // Needs at least one crate cell. With five crates this picks index 2, the third.
  eng::Vec3 middle = cellToWorld(data.crates[data.crates.size() / 2]);
  // The root is placed before the boats are created, so moving it does not shift them.
  root->setPosition(middle);
  for (size_t k = 0; k < data.crates.size(); ++k) {
    eng::Vec3 crateAt = cellToWorld(data.crates[k]);
    eng::Vec3 boatAt = cellToWorld(data.crates[k] + kBoatOffsetCells);
    eng::Node* boat = root->createChild("Boat" + std::to_string(k));
    boat->setPosition(boatAt);
    auto* sprite = boat->addComponent<eng::SpriteRenderer>(std::string(k % 2 ? "emoji:🚢" : "emoji:⛴️"));
    sprite->setSize({1.55f, 1.55f});
    sprite->setPivot({0.5f, 0.2f});
    sprite->setSortingOrder(drawOrder(boatAt.y));
    // The three lists grow together, so one index means the same slot in each.
    boats->mangThuyen.push_back(boat);
    boats->posHieuUng.push_back(crateAt + kEffectOffset);
    boats->crates.push_back(Thuyen::mmmMake(scene, root, int(k), crateAt));
  }
  return boats;
}

ControlTHuyen::ControlTHuyen() {
  registerOperation("checkSanPham", &ControlTHuyen::checkSanPham);
  registerOperation("giaoHang", [this](const eng::Arg& i) { giaoHang(eng::argInt(i)); });
}

void ControlTHuyen::awake() {
  instance = this;
}

void ControlTHuyen::onDestroy() {
  // Clears the pointer only if it is still this object's, so a newer controller stays registered.
  if (instance == this) instance = nullptr;
}

void ControlTHuyen::giaoHang(int i) {
  // A slot number outside the list is ignored.
  if (i >= 0 && size_t(i) < crates.size()) crates[size_t(i)]->node()->send("giaoHang");
}

void ControlTHuyen::checkSanPham() {
  for (Thuyen* crate : crates) crate->node()->send("checkSL");
}

}  // namespace game
