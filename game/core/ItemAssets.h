// The icons of the item kinds (emoji sprites) and the flag sprites named by country or language code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Items.h"

namespace game {

struct ItemUser {
  Items mItems;
  std::string mIcon;
};

class ItemAssets {
 public:
  std::vector<ItemUser> arrItem;
  std::vector<std::string> arrFlag;  // "shape:flag_" + code

  // The game's own set: an emoji per kind and a flag per language plus "us".
  static ItemAssets standard();

  // The icon of the first entry of that kind; "" when there is none.
  std::string mmmItemIcon(Items kind) const;
  // The flag named code ignoring case, else the "us" flag, else "".
  std::string mmmArrFlagGet(std::string_view code) const;

 private:
  std::string findFlag(std::string_view code) const;
};

}  // namespace game
