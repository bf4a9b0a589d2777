// Name, picture and sale price of every good that can be stocked, by kind and id, for whoever shows
// or sells stock (the warehouse, orders). Each kind's subsystem registers the catalogue its rows
// come from; a kind nobody registered has no rows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/core/Catalogues.h"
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
  // The usual kind: its goods are the rows of the catalogue table of type Table, read by rowOf
  // (id within the table); no rows while that catalogue is not loaded.
  template <class Table>
  static void registerTable(Loai kind, CatalogueKind table,
                            std::function<GoodsRow(const Table&, size_t id)> rowOf) {
    registerKind(
        kind, [table] { return Catalogues::mmmRowCount(table); },
        [table, rowOf = std::move(rowOf)](int id) -> std::optional<GoodsRow> {
          const Table* rows = Catalogues::mIns ? Catalogues::mIns->get<Table>(table) : nullptr;
          if (!rows) return std::nullopt;
          return rowOf(*rows, size_t(id));
        });
  }
  // Ids of the kind run from 0 to rowCount - 1.
  static int rowCount(Loai kind);
  static std::optional<GoodsRow> row(Loai kind, int id);
};

}  // namespace game
