/*
 * Builds the small node trees the world spawns by name: notice, rising item pictures, boost glow
 * and villager. Each maker hangs a new root under the given parent, starts its tweens and clips at
 * once, and returns the root, so an effect is already playing when the caller gets it.
 * registerWorldTemplates ties the makers to their template names. Callers reach the parts by child
 * index, so the order of creation matters. No maker destroys its root after the fade.
 */
#include "game/world/WorldTemplates.h"

#include <string>

#include "engine/anim/anim_library.h"
#include "engine/anim/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/world/Clips.h"
#include "game/world/RecieveCoin.h"
#include "game/world/Templates.h"
#include "game/world/WorldLabel.h"

namespace game {

namespace {

// Width over height of the picture: a sprite 0.7 high becomes 0.74375 wide.
constexpr float kEmojiAspect = 136.f / 128.f;

// The height is in the node's local units, so the node's scale still multiplies it. The sprite
// lands on the Canvas layer; a caller that wants another layer sets it afterwards, as makeVillager
// does.
eng::SpriteRenderer* addSprite(eng::Node* node, std::string sprite, float height, int order) {
  auto* s = node->addComponent<eng::SpriteRenderer>(std::move(sprite));
  s->setSize({height * kEmojiAspect, height});
  s->setSortingLayer(eng::SortingLayer::Canvas);
  s->setSortingOrder(order);
  return s;
}

// A dark rounded bar with a bold line of text that pops in and fades out before it goes.
eng::Node* makeNotice(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  eng::Node* root = scene.createNode(name, parent);
  // At 10/720 world units per canvas unit, 780 by 96 is about 10.83 by 1.33 world units.
  root->addComponent<eng::Canvas>(101)->setWorldSpace({780, 96}, kWorldLabelScale);
  eng::Image* panel = eng::makeImage(root, "Panel", eng::RectSpec::fill(), "shape:panel_dark",
                                     eng::Color{0.16f, 0.1f, 0.06f, 0.88f});
  panel->setRaycastTarget(false);
  eng::Node* line = eng::makeNode(panel->node(), "Line", eng::RectSpec::fill(26, 10, 26, 12));
  makeOutlinedText(line, "Text", "", 36, eng::Color::rgb(255, 244, 210));
  playClip(panel->node(), "pop");
  eng::TweenOptions late;
  // The fade runs from 0.75 s to 1.05 s. It acts on the root while the pop plays on the panel, so
  // the text goes with the bar.
  late.delay = 0.75f;
  scene.tweens().fade(root, 1, 0, 0.3f, late);
  return root;
}

// A picture (child 0) that pops and rises while it fades.
eng::Node* makeRisingItem(eng::Scene& scene, eng::Node* parent, const std::string& name, float seconds,
                          float rise) {
  eng::Node* root = scene.createNode(name, parent);
  eng::Node* picture = root->createChild("Picture");
  addSprite(picture, "", 0.7f, 950);
  playClip(picture, "pop");
  // Only the picture moves; the root keeps the place the caller gives it.
  scene.tweens().moveLocal(picture, {0, rise, 0}, seconds, {eng::Ease::QuadOut});
  eng::TweenOptions late;
  // Delay and fade add up to the whole time, so the fade ends with the rise: for 0.8 s it starts
  // at 0.48 s and lasts 0.32 s.
  late.delay = seconds * 0.6f;
  scene.tweens().fade(root, 1, 0, seconds * 0.4f, late);
  return root;
}

// A glow (child 0) under a burst of sparkles.
eng::Node* makeBuff(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  eng::Node* root = scene.createNode(name, parent);
  eng::Node* glow = root->createChild("Glow");
  auto* picture = glow->addComponent<eng::SpriteRenderer>("shape:glow");
  picture->setSize({2.2f, 1.6f});
  picture->setColor(eng::Color{1, 0.92f, 0.45f, 0.8f});
  picture->setSortingLayer(eng::SortingLayer::Canvas);
  scene.tweens().fade(glow, 0.8f, 0, 2.f);
  // Without the preset the buff is the glow alone, with no second child.
  if (const eng::ParticlePreset* sparkles = scene.engine().anim().particles("sparkles"))
    root->createChild("Sparkles")->addComponent<eng::ParticleEmitter>(*sparkles);
  return root;
}

// Four views of the farmer: 0 walking up-right, 1 down-left, 2 and 3 mirrored for the other axis;
// view 1 shows until the first step.
eng::Node* makeVillager(eng::Scene& scene, eng::Node* parent, const std::string& name) {
  constexpr float kViewScale = 0.003f;
  eng::Node* root = scene.createNode(name, parent);
  for (int view = 0; view < 4; ++view) {
    eng::Node* v = root->createChild("View" + std::to_string(view));
    // The view's scale cancels the division: about 383 local units times 0.003 is 1.15 world
    // units.
    auto* s = addSprite(v, "emoji:🧑‍🌾", 1.15f / kViewScale, 0);
    s->setSortingLayer(eng::SortingLayer::Default);
    s->setPivot({0.5f, 0.08f});
    s->setFlipX(view == 0 || view == 2);
    // Hidden views stay as children with zero scale; showing one means giving it kViewScale, not
    // 1, since its sprite is sized for that.
    v->setLocalScale(view == 1 ? eng::Vec3{kViewScale, kViewScale, kViewScale} : eng::Vec3{0, 0, 0});
  }
  // Created after the loop, so the views keep indexes 0 to 3 and the shadow is child 4.
  auto* shadow = root->createChild("Shadow")->addComponent<eng::SpriteRenderer>("shape:shadow");
  shadow->setSize({0.8f, 0.36f});
  return root;
}

}  // namespace

void registerWorldTemplates() {
  registerTemplate("RecieveCoin", RecieveCoin::make);
  registerTemplate("thongBao", makeNotice);
  registerTemplate("animThuNho", [](eng::Scene& s, eng::Node* p, const std::string& n) {
    return makeRisingItem(s, p, n, 0.8f, 0.9f);
  });
  // Half the time and half the rise of animThuNho, so the same mean speed of 1.125 units a second.
  registerTemplate("animnongsan", [](eng::Scene& s, eng::Node* p, const std::string& n) {
    return makeRisingItem(s, p, n, 0.4f, 0.45f);
  });
  registerTemplate("Buff", makeBuff);
  registerTemplate(kVillagerTemplate, makeVillager);
}

}  // namespace game
