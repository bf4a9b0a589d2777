// The kinds of entries in the player's item list, stored in the profile by their integer value.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class Items : int {
  Gold = 0,
  Exp = 1,
  Level = 2,
  Gem = 3,
  Spin = 4,
  Congnhan = 6,
  Usd = 7,
  Coin = 8,
  KinhNghiem = 9,
  KinhNghiemMax = 10,
  HuongDan = 11,
};

// "Usd" for Items::Usd; "" for a value outside the enumeration.
std::string_view itemName(Items kind);
// The kind with exactly this name, or none.
std::optional<Items> itemFromName(std::string_view name);

}  // namespace game
