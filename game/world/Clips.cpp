/*
 * Finds the node's animator, or adds one that reads the engine's clip library, and returns the
 * animator's own answer for the clip.
 */
#include "game/world/Clips.h"

#include "engine/anim/anim_library.h"
#include "engine/anim/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace game {

bool playClip(eng::Node* node, std::string_view clip) {
  // The library is reached through the scene's engine, so without one nothing is added.
  if (!node || !node->scene() || !node->scene()->hasEngine()) return false;
  auto* animator = node->getComponent<eng::Animator>();
  if (!animator) {
    animator = node->addComponent<eng::Animator>(&node->scene()->engine().anim().clips());
    // Interface nodes move in canvas units with y down.
    if (node->getComponent<eng::UiRect>()) animator->setOffsetScale({100, -100});
  }
  return animator->play(clip);
}

}  // namespace game
