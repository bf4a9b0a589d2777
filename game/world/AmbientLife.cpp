/*
 * Gives the farm's scenery its depth order and its idle motion. Sprites are ordered by passing a
 * node's world height through drawOrder: once or twice for pieces that stand still, and on update
 * for vehicles and characters. The rest are routines and tweens that swap workers, twitch a random
 * child, remove a node after a while or blink an image. Random picks all draw on the engine's own
 * generator.
 */
#include "game/world/AmbientLife.h"

#include <algorithm>
#include <climits>
#include <random>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/world/Clips.h"
#include "game/world/DrawOrder.h"

namespace game {

namespace {

float between(std::mt19937& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

eng::SpriteRenderer* spriteOf(eng::Node* node) {
  return node ? node->getComponent<eng::SpriteRenderer>() : nullptr;
}

void sortByHeight(eng::Node* node, int offset = 0) {
  // Nodes without a sprite are passed over, so callers can run this on mixed children.
  if (auto* sprite = spriteOf(node)) sprite->setSortingOrder(drawOrder(node->position().y) + offset);
}

void setOrder(eng::Node* node, int order) {
  if (auto* sprite = spriteOf(node)) sprite->setSortingOrder(order);
}

}  // namespace

// ---- Fences ----

void SetOderHangRao::start() {
  // Heights are read once, after the delay; a fence moved later keeps its old order until apply
  // runs again.
  scene().tweens().delayedCall(node(), kDelay, [this] { apply(); });
}

void SetOderHangRao::apply() {
  for (const auto& child : node()->children()) {
    sortByHeight(child.get());
    // Children and grandchildren are each sorted by their own height, not by their parent's.
    for (const auto& sprite : child->children()) sortByHeight(sprite.get());
  }
}

// ---- Forest ----

void SetOderRung::start() {
  scene().tweens().delayedCall(node(), kDelay, [this] { apply(); });
}

void SetOderRung::apply() {
  for (const auto& tree : node()->children()) {
    // Both halves of a two-part tree use the tree's height, so nothing sorts between them by
    // mistake: at order 40, child 0 gets 41 and child 1 gets 40.
    int v = drawOrder(tree->position().y);
    if (auto* sprite = spriteOf(tree.get())) {
      sprite->setSortingOrder(v);
      continue;
    }
    setOrder(tree->child(0), v + 1);
    setOrder(tree->child(1), v);
  }
}

// ---- Construction yard ----

void SetOderXay::start() {
  apply();
  // A second pass after kAgain picks up pieces whose height changed since the first.
  startRoutine(again());
  startRoutine(workers());
}

void SetOderXay::apply() {
  for (size_t i = 0; i < node()->childCount(); ++i) {
    if (!ordered(i)) continue;
    eng::Node* piece = node()->child(i);
    int v = drawOrder(piece->position().y);
    if (auto* sprite = spriteOf(piece)) {
      sprite->setSortingOrder(v);
      continue;
    }
    // Here child 1 lies on top, the reverse of the forest's trees.
    setOrder(piece->child(0), v);
    setOrder(piece->child(1), v + 1);
  }
}

eng::Routine SetOderXay::again() {
  co_await eng::wait(kAgain);
  apply();
}

eng::Routine SetOderXay::workers() {
  for (;;) {
    // An even draw for each shift, so the same worker may appear several times in a row.
    id = std::bernoulli_distribution(0.5)(engine().random()) ? int(kWorkerA) : int(kWorkerB);
    eng::Node* worker = node()->child(size_t(id));
    if (worker) worker->setActive(true);
    co_await eng::wait(between(engine().random(), kShortestShift, kLongestShift));
    if (worker) worker->setActive(false);
    if (!worker) co_await eng::wait(kShortestShift);  // a yard without workers does not spin
  }
}

// ---- Vehicles ----

void setOderXe::start() {
  apply();
}

void setOderXe::update(float) {
  // Only id 0 is sorted again each frame; other vehicles keep the order start gave them.
  if (id == 0) apply();
}

void setOderXe::apply() {
  sortByHeight(node());
}

// ---- Characters ----

void setOderChar::start() {
  node()->setAmbient(true);  // a passer-by is idle life, not feedback
  std::vector<eng::SpriteRenderer*> sprites;
  node()->getComponentsInChildren(sprites, true);
  int lowest = INT_MAX;
  for (eng::SpriteRenderer* s : sprites) lowest = std::min(lowest, s->sortingOrder());
  // Keeps each part's distance from the lowest one: orders 5, 7 and 9 become 0, 2 and 4, and at
  // base 100 they are drawn at 100, 102 and 104. This has to happen before update overwrites the
  // orders.
  for (eng::SpriteRenderer* s : sprites) parts_.emplace_back(s, s->sortingOrder() - lowest);
}

void setOderChar::update(float) {
  // A character scaled to almost nothing cannot be seen, so sorting it is skipped.
  if (node()->localScale().lengthSquared() < 1e-10f) return;
  int base = drawOrder(node()->position().y);
  for (auto& [sprite, above] : parts_) sprite->setSortingOrder(base + above);
}

// ---- Twitches ----

void RandomAnim::onEnable() {
  node()->setAmbient(true);  // idle life: a window may show it at a lower rate
  // Stopping the old loop first keeps a repeated enable from leaving two running.
  stopRoutine(loop_);
  loop_ = startRoutine(twitching());
}

void RandomAnim::onDisable() {
  stopRoutine(loop_);
}

eng::Routine RandomAnim::twitching() {
  for (;;) {
    co_await eng::wait(between(engine().random(), kShortest, kLongest));
    size_t n = node()->childCount();
    // Without children n - 1 would wrap round to a huge index. Going back to the top waits again,
    // so the loop does not spin.
    if (n == 0) continue;
    eng::Node* pick = node()->child(std::uniform_int_distribution<size_t>(0, n - 1)(engine().random()));
    playClip(pick, kClip);
    co_await eng::wait(kTwitch);
    if (auto* player = pick->getComponent<eng::Animator>()) player->stop();
  }
}

// ---- Short-lived effects ----

void tuHuy::start() {
  startRoutine(later());
}

eng::Routine tuHuy::later() {
  co_await eng::wait(kSeconds);
  node()->destroy();
}

// ---- Blinking marker ----

void DotTwinkEffect::onEnable() {
  // An image assigned beforehand wins over the one on this node.
  if (!targetImage) targetImage = node()->getComponent<eng::Image>();
  StartBlink();
}

void DotTwinkEffect::StartBlink() {
  if (!targetImage) return;
  // The starting colour is kept because onDisable may stop the blink halfway through a fade and
  // has to put it back.
  mColorStart = targetImage->color();
  scene().tweens().stop(blinkTween);
  eng::TweenOptions options;
  // Endless loops with yoyo fade the alpha down to minAlpha and back up without a jump.
  options.loops = -1;
  options.yoyo = true;
  // The tween holds the image itself, so changing targetImage later does not redirect a running
  // blink.
  eng::Image* image = targetImage;
  blinkTween = scene().tweens().tweenFloat(
      node(), mColorStart.a, minAlpha, blinkDuration, [image](float a) { image->setAlpha(a); },
      std::move(options));
}

void DotTwinkEffect::onDisable() {
  scene().tweens().stop(blinkTween);
  if (targetImage) targetImage->setColor(mColorStart);
}

}  // namespace game
