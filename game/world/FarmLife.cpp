/*
 * Turns the farm's list of life objects into scene nodes. The root node of an object is put at the
 * centre of its cell first, and then the builder for its kind adds sprites and behaviours. That
 * order matters, because draw orders and the start of a trip are both read from the root's
 * position. Objects that travel get their trip before their sorter, while standing pieces get a
 * draw order from the height of their foot.
 */
#include "game/world/FarmLife.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/world/AmbientLife.h"
#include "game/world/DrawOrder.h"
#include "game/world/Manager.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

constexpr float kStepBob = 0.04f, kStepSeconds = 0.22f;  // a walker's stride

eng::Vec3 cellCentre(const Manager& manager, float i, float j) {
  eng::Vec2 corner = manager.NodeToLocalPos(0, 0);
  eng::Vec2 di = manager.NodeToLocalPos(1, 0) - corner, dj = manager.NodeToLocalPos(0, 1) - corner;
  eng::Vec2 local = corner + di * (i + 0.5f) + dj * (j + 0.5f);
  return manager.node()->localToWorld({local.x, local.y, 0});
}

// A standing piece's foot is at its node; a flat one lies centred on it.
eng::SpriteRenderer* addPiece(eng::Node* parent, size_t index, const LifePiece& p, int order) {
  eng::Node* n = parent->createChild(std::to_string(index));
  n->setLocalPosition({p.at.x, p.at.y, 0});
  auto* sprite = n->addComponent<eng::SpriteRenderer>(p.sprite);
  sprite->setSize(p.size);
  if (!p.flat) sprite->setPivot({0.5f, 0});
  sprite->setSortingOrder(p.flat ? kFlatLifeOrder : order);
  return sprite;
}

// Travels from its cell to the other one and starts over (vehicles) or turns back (walkers). Added
// before the object's sorter, so the sorter sees this frame's place.
class LifeTrip final : public eng::Behaviour {
 public:
  LifeTrip(eng::Vec3 from, eng::Vec3 to, float seconds, bool back)
      : from_(from), to_(to), seconds_(seconds), back_(back) {}
  void update(float dt) override {
    // t_ counts trips, so seconds_ must be above zero. One way it wraps at 1, there and back at 2:
    // with 10 seconds a trip, 1.95 plus a frame of 1 second gives 2.05, which wraps to 0.05 and
    // keeps the overshoot.
    t_ = std::fmod(t_ + dt / seconds_, back_ ? 2.f : 1.f);
    // Past 1 the object is on its way back: t_ of 1.25 puts it at 0.75 of the path. A one-way trip
    // stays below 1 and uses t_ as it is.
    float along = t_ > 1 ? 2 - t_ : t_;
    node()->setPosition(from_ + (to_ - from_) * along);
  }

 private:
  eng::Vec3 from_, to_;
  float seconds_;
  bool back_;
  float t_ = 0;
};

// The trip starts where the node stands now, so the node must be placed before this call.
void travel(eng::Node* node, eng::Vec3 to, float seconds, bool back) {
  node->addComponent<LifeTrip>(node->position(), to, seconds, back);
}

void buildYard(eng::Node* root, const LifeObject& o) {
  for (size_t k = 0; k < o.pieces.size(); ++k) {
    // Pieces sort by their own foot, not the root's, so something can pass behind one piece of the
    // yard and in front of another.
    eng::SpriteRenderer* s = addPiece(root, k, o.pieces[k], drawOrder(root->position().y + o.pieces[k].at.y));
    // The worker constants are indexes into the piece list, so the order of the pieces in the data
    // matters. Both workers start hidden.
    if (k == SetOderXay::kWorkerA || k == SetOderXay::kWorkerB) s->node()->setActive(false);
  }
  root->addComponent<SetOderXay>();
}

// Draws the first piece alone, on the root itself, so the list must not be empty. Without a
// destination the vehicle stays parked on its cell.
void buildVehicle(const Manager& manager, eng::Node* root, const LifeObject& o) {
  const LifePiece& body = o.pieces.front();
  auto* sprite = root->addComponent<eng::SpriteRenderer>(body.sprite);
  sprite->setSize(body.size);
  sprite->setPivot({0.5f, 0});
  if (o.to) travel(root, cellCentre(manager, o.to->x, o.to->y), o.seconds, false);
  root->addComponent<setOderXe>()->id = o.to ? 0 : 1;
}

// The pieces hang under a body node so that two motions can run at once: the trip moves the root
// through the world while the stride moves the body within it. A walker must have a destination,
// which is read without a test.
void buildWalker(eng::Scene& scene, const Manager& manager, eng::Node* root, const LifeObject& o) {
  eng::Node* body = root->createChild("body");
  for (size_t k = 0; k < o.pieces.size(); ++k)
    addPiece(body, k, o.pieces[k], drawOrder(root->position().y) + o.pieces[k].lift);
  eng::TweenOptions stride;
  stride.loops = -1;
  stride.yoyo = true;
  scene.tweens().tweenFloat(
      body, 0, kStepBob, kStepSeconds,
      [body](float y) {
        // Overwrites the whole local position, so any other offset has to go on the root or on the
        // pieces.
        body->setLocalPosition({0, y, 0});
      },
      std::move(stride));
  travel(root, cellCentre(manager, o.to->x, o.to->y), o.seconds, true);
  root->addComponent<setOderChar>();
}

void buildFlock(eng::Node* root, const LifeObject& o) {
  for (size_t k = 0; k < o.pieces.size(); ++k)
    addPiece(root, k, o.pieces[k], drawOrder(root->position().y + o.pieces[k].at.y));
  root->addComponent<RandomAnim>();
}

// A light raised over its cell, drawn over the farm (world labels draw above every sprite) and under
// the HUD and every dialog.
constexpr int kMarkerOrder = 1;

void buildMarker(eng::Node* root, const LifeObject& o) {
  const LifePiece& light = o.pieces.front();
  // The canvas is scaled down in the world, so the size is divided by that scale first: at a scale
  // of 0.01, a light 0.5 wide needs a canvas 50 wide.
  eng::Vec2 size = light.size * (1 / kWorldLabelScale);
  eng::Canvas* canvas = makeWorldCanvas(root, "Canvas", size, {light.at.x, light.at.y, 0}, kMarkerOrder);
  eng::Image* image = eng::makeImage(canvas->node(), "Light", eng::RectSpec::fill(), light.sprite);
  image->node()->addComponent<DotTwinkEffect>();
  root->setAmbient(true);  // a slow blink is idle life: a window may show it at a lower rate
}

}  // namespace

std::vector<eng::Node*> buildFarmLife(eng::Scene& scene, const Manager& manager,
                                      const std::vector<LifeObject>& life) {
  std::vector<eng::Node*> roots;
  for (const LifeObject& o : life) {
    eng::Node* root = scene.createNode(o.name);
    root->setPosition(cellCentre(manager, float(o.i), float(o.j)));
    switch (o.kind) {
      case LifeObject::Kind::Yard:
        buildYard(root, o);
        break;
      case LifeObject::Kind::Vehicle:
        buildVehicle(manager, root, o);
        break;
      case LifeObject::Kind::Walker:
        buildWalker(scene, manager, root, o);
        break;
      case LifeObject::Kind::Flock:
        buildFlock(root, o);
        break;
      case LifeObject::Kind::Marker:
        buildMarker(root, o);
        break;
    }
    roots.push_back(root);
  }
  return roots;
}

}  // namespace game
