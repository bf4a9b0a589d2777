/*
 * Puts the order house on the farm grid and turns a tap on it into an open order board. The node
 * comes from the shared placeable template, and start then snaps it to the grid, takes its cells
 * and sorts its sprites. The snap has to come first, because the other two steps work from the
 * position it sets.
 */
#include "game/orders/NhaCho.h"

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/PlaceableTemplate.h"

namespace game {

namespace {

PlaceableLook houseLook() {
  PlaceableLook look;
  look.sizeX = look.sizeZ = NhaCho::kSize;
  look.art = "emoji:🏤";
  look.artSize = {2.6f, 2.45f};
  look.construction = false;
  return look;
}

}  // namespace

eng::Node* NhaCho::mmmMake(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  eng::Node* node = makePlaceableNode(scene, parent, name, houseLook());
  node->addComponent<NhaCho>();
  return node;
}

void NhaCho::start() {
  // Without a grid the house stays where it was put and takes no cells; occupyCells counts on this
  // check, as it dereferences the instance unchecked.
  if (!Manager::instance) return;
  eng::Vec2 corner = Manager::instance->posStart(node()->position());
  node()->setPosition({corner.x, corner.y, 0});
  occupyCells();
  setDrawOrder();
}

void NhaCho::occupyCells() {
  Manager& grid = *Manager::instance;
  // With kSize 2 this takes four cells, (0,0), (0,1), (1,0) and (1,1), each offset from the
  // house's own position.
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) {
      eng::Vec2 cell = grid.NodeToLocalPos(i, j);
      grid.SetArray(node()->localToWorld({cell.x, cell.y, 0}));
    }
}

// Lower objects in front, as for every building; the art stands just in front of its ground.
void NhaCho::setDrawOrder() {
  eng::Node* picture = node()->child(placeable_child::kPicture);
  if (!picture) return;
  int order = drawOrder(picture->position().y);
  std::vector<eng::SpriteRenderer*> sprites;
  picture->getComponentsInChildren(sprites, true);
  for (eng::SpriteRenderer* sprite : sprites)
    sprite->setSortingOrder(sprite->node() == picture ? order : order + 1);
}

void NhaCho::onTapped() {
  scene().send(kOrderDialog, "Open");
}

}  // namespace game
