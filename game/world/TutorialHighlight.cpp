/*
 * Draws a dark screen with one clear hole, using eight plain blocks: four dim bands and four
 * golden frame sides. start() builds the blocks and sets a looping tween going that only writes
 * pulse_. update() asks for the target's rectangle afresh, widens it by the margin and hands it to
 * layout(), which places all eight blocks and applies the latest pulse_.
 */
#include "game/world/TutorialHighlight.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/world/TutorialOverlay.h"

namespace game {

namespace {

constexpr eng::Color kGold = eng::Color::rgb(255, 214, 90);

eng::Image* addBlock(eng::Node* parent, std::string name, eng::Color color) {
  eng::Image* block = eng::makeImage(
      parent, std::move(name), eng::RectSpec::at(eng::anchor::kTopLeft, {0, 0}), eng::sprites::kWhite, color);
  block->setRaycastTarget(false);
  return block;
}

// Four bands that cover everything outside the hole: above, below, left and right of it.
std::array<eng::Rect, 4> around(eng::Rect hole, eng::Vec2 screen) {
  // With a hole at (100, 50) of 200 by 80 on a 1000 by 600 screen, bottom is 130 and right is 300,
  // so the lower band is 470 high and the right one 700 wide. A hole reaching past an edge would
  // give a negative size there, which std::max turns into 0.
  float bottom = hole.y + hole.h, right = hole.x + hole.w;
  return {{{0, 0, screen.x, std::max(0.f, hole.y)},
           {0, bottom, screen.x, std::max(0.f, screen.y - bottom)},
           {0, hole.y, std::max(0.f, hole.x), hole.h},
           {right, hole.y, std::max(0.f, screen.x - right), hole.h}}};
}

// The four sides of a frame of width w just outside the hole.
std::array<eng::Rect, 4> frameOf(eng::Rect hole, float w) {
  // The top and bottom sides carry the corners: with w = 5 a hole 100 wide gets sides 110 wide.
  // The left and right sides are only as tall as the hole, so the translucent blocks don't overlap
  // and the corners keep the same shade.
  return {{{hole.x - w, hole.y - w, hole.w + 2 * w, w},
           {hole.x - w, hole.y + hole.h, hole.w + 2 * w, w},
           {hole.x - w, hole.y, w, hole.h},
           {hole.x + hole.w, hole.y, w, hole.h}}};
}

}  // namespace

TutorialHighlight* TutorialHighlight::mmmMake(eng::Canvas& overlay, TutorialTarget target) {
  return overlay.node()->createChild("hieuung")->addComponent<TutorialHighlight>(std::move(target));
}

void TutorialHighlight::start() {
  build();
  eng::TweenOptions options;
  options.ease = eng::Ease::SineInOut;
  options.loops = -1;
  options.yoyo = true;
  options.unscaled = true;
  scene().tweens().tweenFloat(
      node(), 0, 1, kPulseSeconds, [this](float v) { pulse_ = v; }, options);
  // Lays the new blocks out at once, since they are made with no useful rectangle of their own.
  update(0);
}

void TutorialHighlight::build() {
  look_ = node()->createChild("Look");
  for (size_t i = 0; i < dim_.size(); ++i) dim_[i] = addBlock(look_, "Dim" + std::to_string(i), kDim);
  for (size_t i = 0; i < frame_.size(); ++i) frame_[i] = addBlock(look_, "Frame" + std::to_string(i), kGold);
}

void TutorialHighlight::update(float) {
  // look_ is null until start() has built the blocks.
  if (!look_) return;
  eng::Canvas* overlay = eng::Canvas::of(*node());
  std::optional<eng::Rect> target = overlay ? tutorial_overlay::rectOf(*overlay, target_) : std::nullopt;
  // Only the child holding the blocks is switched off, not this node, so update() can show them
  // again when the target returns.
  look_->setActive(target.has_value());
  if (target)
    layout({target->x - kMargin, target->y - kMargin, target->w + 2 * kMargin, target->h + 2 * kMargin});
}

void TutorialHighlight::layout(eng::Rect hole) {
  std::array<eng::Rect, 4> bands = around(hole, eng::Canvas::kReferenceSize);
  for (size_t i = 0; i < bands.size(); ++i) tutorial_overlay::place(*dim_[i]->node(), bands[i]);
  // The frame grows outwards from 5 units at pulse 0 to 7 at pulse 1, while its alpha goes from
  // 0.55 to 1.
  float width = kFrame * (1 + 0.4f * pulse_);
  std::array<eng::Rect, 4> sides = frameOf(hole, width);
  for (size_t i = 0; i < sides.size(); ++i) {
    tutorial_overlay::place(*frame_[i]->node(), sides[i]);
    frame_[i]->setAlpha(0.55f + 0.45f * pulse_);
  }
}

}  // namespace game
