// Manager: the villager who wanders over free cells while no object is being moved.
#include <cmath>
#include <random>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/Templates.h"

namespace game {

namespace {

constexpr float kWalkSpeed = 0.2f;    // world units per second
constexpr float kViewScale = 0.003f;  // the views are authored at 1 / 0.003 of their size
constexpr int kCellTries = 1000;      // a farm with no free cell gets no villager this round

// Direction k steps to the neighbour (x + dx, y + dy) and shows view `view`, mirrored or not.
struct Step {
  int dx, dy, view;
  bool mirrored;
};
constexpr Step kSteps[4] = {{1, 0, 0, false}, {-1, 0, 1, false}, {0, 1, 3, true}, {0, -1, 2, true}};

}  // namespace

eng::Routine Manager::villagerRoutine() {
  for (;;) {
    co_await eng::wait(std::uniform_real_distribution<float>(5.f, 7.f)(engine().random()));
    std::uniform_int_distribution<int> cellX(0, sizeX - 1), cellY(0, sizeZ - 1);
    bool found = false;
    for (int tries = 0; tries < kCellTries && !found && !mangNhanVat.empty(); ++tries) {
      x = cellX(engine().random());
      y = cellY(engine().random());
      found = !isOccupied({x, y});
    }
    if (!found) continue;
    const std::string& kind =
        mangNhanVat[std::uniform_int_distribution<size_t>(0, mangNhanVat.size() - 1)(engine().random())];
    eng::Vec2 local = NodeToCenterLocalPos(x, y);
    nhanvat = instantiateAt(kind, scene(), nullptr, "nhanvat", node()->localToWorld({local.x, local.y, 0}));
    checkvitri = checkmove = nhanvat != nullptr;
    if (nhanvat) nhanvat->setAmbient(true);  // walks slowly; a window shows it at a lower rate
    co_await eng::wait(10.f);
    removeVillager();
  }
}

// At most one villager and one routine.
void Manager::startVillager() {
  stopVillager();
  sinhChar = startRoutine(villagerRoutine());
}

void Manager::stopVillager() {
  if (routineRunning(sinhChar)) stopRoutine(sinhChar);
  removeVillager();
}

void Manager::removeVillager() {
  if (nhanvat) nhanvat->destroy();
  nhanvat = nullptr;
  checkvitri = checkmove = false;
}

// Tries one random direction a frame; a taken cell or the edge of the grid waits for the next.
void Manager::villagerPickStep() {
  if (!nhanvat) return;
  const Step& step = kSteps[std::uniform_int_distribution<int>(0, 3)(engine().random())];
  Cell next{x + step.dx, y + step.dy};
  if (isOccupied(next)) return;
  x = next.x;
  y = next.z;
  checkvitri = false;
  for (size_t k = 0; k < 4 && k < nhanvat->childCount(); ++k) nhanvat->child(k)->setLocalScale({0, 0, 0});
  if (eng::Node* view = nhanvat->child(size_t(step.view)))
    view->setLocalScale({step.mirrored ? -kViewScale : kViewScale, kViewScale, kViewScale});
}

void Manager::villagerWalk(float dt) {
  if (!nhanvat) return;
  eng::Vec2 local = NodeToCenterLocalPos(x, y);
  eng::Vec3 target = node()->localToWorld({local.x, local.y, 0});
  eng::Vec3 at = nhanvat->position();
  eng::Vec3 d = target - at;
  float distance = std::sqrt(d.x * d.x + d.y * d.y);
  float stepLength = kWalkSpeed * dt;
  eng::Vec3 next = distance <= stepLength ? target : at + d * (stepLength / distance);
  nhanvat->setPosition({next.x, next.y, at.z});
  if (next.x == target.x && next.y == target.y) checkvitri = true;
  // The views follow the height they stand at; the shadow (after them) lies just beneath.
  int order = drawOrder(next.y);
  for (size_t k = 0; k < nhanvat->childCount(); ++k)
    if (auto* sprite = nhanvat->child(k)->getComponent<eng::SpriteRenderer>())
      sprite->setSortingOrder(k < 4 ? order : order - 1);
}

}  // namespace game
