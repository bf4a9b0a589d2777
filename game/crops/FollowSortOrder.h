// Keeps a sprite drawn just above another one: it copies the source's sorting layer and order, plus
// an offset, every frame. Signs that stand beside an object's main picture use it, so they follow
// the picture's draw order wherever the object is placed or lifted.
#pragma once

#include "engine/scene/behaviour.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class FollowSortOrder final : public eng::Behaviour {
 public:
  // Both sprites belong to the same object, so the source lives as long as the follower.
  FollowSortOrder(const eng::SpriteRenderer* source, eng::SpriteRenderer* follower, int offset)
      : source_(source), follower_(follower), offset_(offset) {}

  void onEnable() override { follow(); }
  void update(float) override { follow(); }

 private:
  void follow();

  const eng::SpriteRenderer* source_;
  eng::SpriteRenderer* follower_;
  int offset_;
};

}  // namespace game
