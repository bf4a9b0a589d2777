/*
 * Builds the pier and swaps its lock sign for the boats once the player's level reaches kLevel.
 * mmmBuild prepares both states with the boats hidden; start unlocks at once for a player who is
 * already there, and the "bat" operation does the same on request. Nothing here locks the pier
 * again.
 */
#include "game/orders/BenTau.h"

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/GameData.h"
#include "game/core/Names.h"
#include "game/meta/QVRLanguage.h"
#include "game/orders/ControlTHuyen.h"
#include "game/orders/DeliveryData.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"

namespace game {

namespace {

// Without a player the level counts as 0, which keeps the pier locked.
int playerLevel() {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(Items::Level) : 0;
}

eng::Node* sign(eng::Node* parent, const char* name, const char* sprite, eng::Vec3 at, eng::Vec2 size,
                int order) {
  eng::Node* node = parent->createChild(name);
  node->setLocalPosition(at);
  auto* picture = node->addComponent<eng::SpriteRenderer>(std::string(sprite));
  picture->setSize(size);
  picture->setPivot({0.5f, 0.1f});
  picture->setSortingOrder(order);
  return node;
}

}  // namespace

BenTau* BenTau::mmmBuild(eng::Scene& scene, const DeliveryData& data) {
  Manager* grid = Manager::instance;
  eng::Node* root = scene.createNode(names::kBenTau);
  // The root stays inactive until controlThuyen is set, so the pier goes live as a finished tree.
  root->setActive(false);
  float c = grid ? float(grid->cellSize) : 100.f, rate = grid ? grid->W_H_RATE : 0.5f;
  // Turns the cell into diamond grid coordinates: cell (6, 2) with cellSize 100 and rate 0.5 gives
  // x 4 and y 4.
  eng::Vec3 local{c * (data.pier.x - data.pier.y) / 100.f, rate * c * (data.pier.x + data.pier.y) / 100.f, 0};
  root->setPosition(grid ? grid->node()->localToWorld(local) : local);
  int order = drawOrder(root->position().y);
  // The lock must be created first, because bat() finds it as child 0.
  eng::Node* lock = sign(root, "Lock", "emoji:🚧", {0.9f, -0.1f, 0}, {0.9f, 0.9f}, order + 1);
  sign(lock, "Padlock", "emoji:🔒", {0, 0.95f, 0}, {0.5f, 0.5f}, order + 2);
  sign(root, "Sign", "emoji:⚓", {0, 0, 0}, {0.9f, 0.9f}, order);
  root->addComponent<eng::Collider>(eng::Collider::Shape::Box, eng::Vec2{2.2f, 1.6f}, eng::Vec2{0.4f, 0.6f});
  auto* pier = root->addComponent<BenTau>();
  // With a null parent the boats become a scene node of their own, and they come back inactive.
  pier->controlThuyen = ControlTHuyen::mmmBuild(scene, nullptr, data)->node();
  root->setActive(true);
  return pier;
}

BenTau::BenTau() {
  registerOperation("bat", &BenTau::bat);
}

void BenTau::start() {
  if (playerLevel() >= kLevel) bat();
}

bool BenTau::unlocked() const {
  return controlThuyen && controlThuyen->activeSelf();
}

// Repeated calls do no harm, since both nodes are simply set to their unlocked state.
void BenTau::bat() {
  if (eng::Node* lock = node()->child(0)) lock->setActive(false);
  if (controlThuyen) controlThuyen->setActive(true);
}

void BenTau::onTapped() {
  if (playerLevel() >= kLevel || !Manager::instance) return;
  eng::Vec3 at = node()->position();
  Manager::instance->ThongBao(
      QVRLanguage::mmmTranslation("Shipping port") + "\n" + QVRLanguage::mmmTranslation("unlockatlevel10"),
      at.x, at.y + 1.2f);
}

}  // namespace game
