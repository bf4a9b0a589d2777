/*
 * Flies an earned reward from the spot where it appeared to its target and adds the amount there.
 * id and numberCoin must be set before start, which picks the picture and target and begins the
 * timed flight routine. That routine only sets isRun and swaps the pictures; update does the
 * moving, rebuilding the curve from the target's current position and stepping Coin along it. The
 * root node stays put as the curve's start until arrive pays out and destroys it.
 */
#include "game/world/RecieveCoin.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/Names.h"
#include "game/world/Clips.h"
#include "game/world/Manager.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

constexpr eng::Vec2 kIconSize{0.68f, 0.64f};
constexpr int kFlyingOrder = 900;  // over every object: the sorting layer of moving pictures

// Both pictures are made here, so the switch from appear to Coin changes neither size nor draw
// order.
eng::SpriteRenderer* addFlyingSprite(eng::Node* node, std::string sprite) {
  auto* s = node->addComponent<eng::SpriteRenderer>(std::move(sprite));
  s->setSize(kIconSize);
  s->setSortingLayer(eng::SortingLayer::Canvas);
  s->setSortingOrder(kFlyingOrder);
  return s;
}

// A point within maxStep is returned exactly, so the picture can't overshoot it. From (0, 0) to
// (3, 4) with maxStep 1 the result is (0.6, 0.8).
eng::Vec2 moveTowards(eng::Vec2 from, eng::Vec2 to, float maxStep) {
  eng::Vec2 d = to - from;
  float length = d.length();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

eng::Node* RecieveCoin::make(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  eng::Node* root = scene.createNode(name, parent);
  root->setActive(false);  // wakes with its parts in place
  auto* reward = root->addComponent<RecieveCoin>();
  reward->appear = root->createChild("Appear");
  addFlyingSprite(reward->appear, "");
  eng::Canvas* label = makeWorldCanvas(root, "NumberCoinText", {160, 56}, {0, 0.62f, 0}, 30);
  reward->NumberCoinText = makeOutlinedText(label->node(), "Text", "", 40, eng::Color::rgb(255, 246, 196));
  reward->Coin = root->createChild("Coin");
  addFlyingSprite(reward->Coin, "");
  reward->Coin->setActive(false);
  reward->pointerRight = root->createChild("pointerRight");
  reward->pointerRight->setLocalPosition({2.5f, 1.8f, 0});
  root->setActive(true);
  return root;
}

void RecieveCoin::start() {
  pickLook();
  pointerCoin = findTarget();
  NumberCoinText->setText("+" + std::to_string(numberCoin));
  computeCurve();
  playClip(appear, "pop");
  startRoutine(flight());
}

// Kinds 0 to 3 show their own sprite; goods flying into the barn keep the picture they were given.
void RecieveCoin::pickLook() {
  auto* appearSprite = appear->getComponent<eng::SpriteRenderer>();
  auto* coinSprite = Coin->getComponent<eng::SpriteRenderer>();
  const std::string* look = id == kExp      ? &exp
                            : id == kUsd    ? &money
                            : id == kCoin   ? &coin
                            : id == kEnergy ? &energy
                                            : nullptr;
  if (look) appearSprite->setSprite(*look);
  // Copied after the choice above, so Coin also matches appear for goods, whose picture must
  // already be on appear.
  coinSprite->setSprite(appearSprite->sprite());
}

// Goods whose barn is not on the farm fly to the storage button instead.
eng::Node* RecieveCoin::findTarget() const {
  static constexpr const char* kTargets[] = {"ImgExp", "ImgUsdGoc", "ImgCoinGoc", "imgEnergy",
                                             names::kNhaKho};
  // Clamping keeps the lookup inside the table: an id of 7 searches for the last name.
  eng::Node* target = scene().find(kTargets[std::clamp(id, 0, 4)]);
  if (!target && id == kKho) target = scene().find("btnKho");
  return target;
}

// Interface targets are followed on screen, so a moving camera bends the flight with them; a target
// that is missing or hidden just takes the reward up and away.
eng::Vec2 RecieveCoin::targetPoint() const {
  eng::Vec2 away = node()->position().xy() + eng::Vec2{0, 6};
  if (!pointerCoin) return away;
  if (auto* rect = pointerCoin->getComponent<eng::UiRect>()) {
    const eng::Camera* camera = engine().mainCamera();
    std::optional<eng::Rect> screen = rect->screenRect();
    if (!camera || !screen) return away;
    return camera->screenToWorld(screen->center(), engine().platform().windowSize()).xy();
  }
  // The barn is aimed at through its second child when it has one, the node whose clip arrive
  // plays.
  eng::Node* picture = id == kKho && pointerCoin->child(1) ? pointerCoin->child(1) : pointerCoin;
  return picture->position().xy();
}

void RecieveCoin::computeCurve() {
  eng::Vec2 s = node()->position().xy();
  eng::Vec2 r = pointerRight->position().xy();
  eng::Vec2 t = targetPoint();
  positionCoin.resize(numberPointsCoin);
  // Points of a quadratic Bezier from s to t, bent towards r. Counting from 1 leaves out the start
  // and makes the last point the target itself; k = 5 gives u = 1/3 and weights 4/9, 4/9 and 1/9.
  for (int k = 1; k <= numberPointsCoin; ++k) {
    float u = float(k) / float(numberPointsCoin);
    positionCoin[size_t(k - 1)] = s * ((1 - u) * (1 - u)) + r * (2 * (1 - u) * u) + t * (u * u);
  }
}

void RecieveCoin::update(float dt) {
  if (!isRun || PointedCoin) return;
  computeCurve();
  eng::Vec2 at = Coin->position().xy();
  int last = numberPointsCoin - 1;
  // The index stops at the last point, which keeps it inside the array; arrival is tested
  // separately, against the last point only.
  if ((at - positionCoin[size_t(indexArrayCoin)]).length() < kReach && indexArrayCoin < last)
    ++indexArrayCoin;
  if ((at - positionCoin[size_t(last)]).length() < kReach) {
    arrive();
    return;
  }
  eng::Vec2 next = moveTowards(at, positionCoin[size_t(indexArrayCoin)], speed * dt);
  Coin->setPosition({next.x, next.y, Coin->position().z});
}

void RecieveCoin::arrive() {
  // Experience, usd and coin are added here, while energy and goods only play a clip. With credit
  // false or no Manager nothing is added, yet the flight still ends.
  if (Manager* m = Manager::instance; m && credit) {
    if (id == kExp) m->TangKinhNghiem(numberCoin);
    if (id == kUsd) m->TangUsd(numberCoin);
    if (id == kCoin) m->TangCoin(numberCoin);
  }
  bool intoBarn = id == kKho && pointerCoin && pointerCoin->name() == names::kNhaKho;
  if (intoBarn)
    playClip(pointerCoin->child(1), "ClickOb");
  else
    playClip(pointerCoin, "imgExp");
  Coin->setActive(false);
  PointedCoin = true;
  node()->destroy();
}

eng::Routine RecieveCoin::flight() {
  co_await eng::wait(1.5f);
  // Coin starts moving while still hidden, and 0.3 seconds later it replaces appear, already under
  // way.
  isRun = true;
  startRoutine(accelerate());
  co_await eng::wait(0.3f);
  appear->setActive(false);
  Coin->setActive(true);
  scene().tweens().fade(NumberCoinText->node()->parent(), 1, 0, 0.4f);
}

eng::Routine RecieveCoin::accelerate() {
  for (;;) {
    co_await eng::wait(0.3f);
    // Starting at 0.5, the speed is 2.5 after 0.3 seconds and 6.5 after 0.9.
    speed += 2;
  }
}

}  // namespace game
