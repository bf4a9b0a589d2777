// One entry of the player's item list: a kind and its amount.
#pragma once

#include <cstdint>

#include "game/core/Items.h"

namespace game {

struct PlayerItem {
  Items mItems = Items::Gold;
  int32_t mAmount = 0;

  PlayerItem() = default;
  explicit PlayerItem(Items kind, int32_t amount = 0) : mItems(kind), mAmount(amount) {}
  friend bool operator==(const PlayerItem&, const PlayerItem&) = default;
};

}  // namespace game
