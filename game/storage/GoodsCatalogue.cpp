/*
 * Looks up goods through a table of callbacks, one pair per kind, so stock can be shown without
 * knowing where its rows come from.
 */
#include "game/storage/GoodsCatalogue.h"

#include <array>
#include <utility>

namespace game {

namespace {

struct KindRows {
  GoodsCatalogue::RowCount rowCount;
  GoodsCatalogue::RowOf rowOf;
};

constexpr size_t kKinds = static_cast<size_t>(Loai::spnhamay) + 1;

std::array<KindRows, kKinds>& kinds() {
  static std::array<KindRows, kKinds> table;
  return table;
}

const KindRows& rowsOf(Loai kind) {
  return kinds()[static_cast<size_t>(kind)];
}

}  // namespace

void GoodsCatalogue::registerKind(Loai kind, RowCount rowCount, RowOf rowOf) {
  kinds()[static_cast<size_t>(kind)] = {std::move(rowCount), std::move(rowOf)};
}

int GoodsCatalogue::rowCount(Loai kind) {
  const KindRows& rows = rowsOf(kind);
  // Calling an empty std::function would throw, so an unregistered kind answers 0 here.
  return rows.rowCount ? rows.rowCount() : 0;
}

std::optional<GoodsRow> GoodsCatalogue::row(Loai kind, int id) {
  const KindRows& rows = rowsOf(kind);
  // The range is checked before the callback runs, since registerTable turns the id into a size_t
  // and -1 would become a huge index.
  if (!rows.rowOf || id < 0 || id >= rowCount(kind)) return std::nullopt;
  return rows.rowOf(id);
}

}  // namespace game
