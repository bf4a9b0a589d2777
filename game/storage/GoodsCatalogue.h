// Name, picture and sale price of every good that can be stocked, by kind and id, for whoever shows
// or sells stock (the warehouse, orders). Each kind's subsystem registers the catalogue its rows
// come from; a kind nobody registered has no rows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/storage/Inventory.h"

namespace game {

struct GoodsRow {
  std::string product;      // translation key of the good's name
  std::string iconsanpham;  // its picture
  int giaban = 0;           // sale price of one unit in dollars
};

class GoodsCatalogue {
 public:
  using RowCount = std::function<int()>;
  using RowOf = std::function<std::optional<GoodsRow>(int id)>;

  // Registering a kind again replaces it (every new engine installs the game again).
  static void registerKind(Loai kind, RowCount rowCount, RowOf rowOf);
  // Ids of the kind run from 0 to rowCount - 1.
  static int rowCount(Loai kind);
  static std::optional<GoodsRow> row(Loai kind, int id);
};

}  // namespace game
