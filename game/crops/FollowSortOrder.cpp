/*
 * Re-reads the source's draw position on each call, caching nothing.
 */
#include "game/crops/FollowSortOrder.h"

#include "engine/render/sprite_renderer.h"

namespace game {

void FollowSortOrder::follow() {
  follower_->setSortingLayer(source_->sortingLayer());
  // A source at order 10 with offset 2 gives 12.
  follower_->setSortingOrder(source_->sortingOrder() + offset_);
}

}  // namespace game
