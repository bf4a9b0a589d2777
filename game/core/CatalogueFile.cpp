/*
 * Checks single fields and row totals of authored catalogues, so a reader ends up with a value
 * inside its limits or a failure tied to the field at fault. The readers stack: the range check
 * builds on the minimum check, which also applies the shared ceiling.
 */
#include "game/core/CatalogueFile.h"

#include <string>

namespace game {

int loadedRows(const Catalogues& catalogues, CatalogueKind kind) {
  // Asking for the base type matches a table of any type. An empty catalogue gives 0, so it stays
  // distinct from an absent one.
  const Catalogue* catalogue = catalogues.get<Catalogue>(kind);
  return catalogue ? catalogue->rowCount() : -1;
}

int readAtLeast(const eng::JsonFields& row, std::string_view key, int min, std::optional<int> fallback) {
  // A fallback goes through the same limits as an authored value.
  int value = row.integer(key, fallback);
  if (value < min) row.field(key).fail("must be at least " + std::to_string(min));
  if (value > kMostCatalogueValue)
    row.field(key).fail("must be at most " + std::to_string(kMostCatalogueValue));
  return value;
}

int readBetween(const eng::JsonFields& row, std::string_view key, int min, int max,
                std::optional<int> fallback) {
  int value = readAtLeast(row, key, min, fallback);
  if (value > max) row.field(key).fail("must be at most " + std::to_string(max));
  return value;
}

std::string readName(const eng::JsonFields& row, std::string_view key) {
  std::string value = row.text(key);
  if (value.empty()) row.field(key).fail("must not be empty");
  return value;
}

void checkRowCount(const eng::JsonFields& data, size_t rows, const RowCount& count) {
  if (rows < size_t(count.min)) data.fail("needs at least " + std::to_string(count.min) + " " + count.what);
  if (rows > size_t(count.max)) data.fail("needs at most " + std::to_string(count.max) + " " + count.what);
}

}  // namespace game
