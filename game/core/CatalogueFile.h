// Reading an authored catalogue of the data folder into the registry, and the checked row fields
// the catalogue readers share. A file that is missing or wrong comes back as an error naming its
// path; the caller refuses to start on it, and the registry keeps no half-read catalogue.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/anim/json_fields.h"
#include "engine/core/assets.h"
#include "game/core/Catalogues.h"

namespace game {

// parse(path, text, table) fills table or returns the problem; a catalogue checked against those
// read before it takes them too, parse(path, text, catalogues, table). Nothing happens when the
// registry already holds a catalogue of this type for kind (every scene builds the process objects
// again).
template <class Table, class Parse>
std::optional<eng::DataError> loadCatalogue(const eng::Assets& assets, Catalogues& catalogues,
                                            CatalogueKind kind, std::string_view relativePath, Parse parse) {
  if (catalogues.get<Table>(kind)) return std::nullopt;
  const std::string path = assets.root() + "/" + std::string(relativePath);
  std::optional<std::string> text = assets.readText(relativePath);
  if (!text) return eng::DataError{path, "missing or unreadable"};
  auto table = std::make_unique<Table>();
  std::optional<eng::DataError> error;
  if constexpr (std::is_invocable_v<Parse, const std::string&, std::string_view, const Catalogues&, Table&>)
    error = parse(path, *text, catalogues, *table);
  else
    error = parse(path, *text, *table);
  if (error) return error;
  catalogues.add(kind, std::move(table));
  return std::nullopt;
}

// Rows of the catalogue of that kind in the registry; -1 when none is loaded.
int loadedRows(const Catalogues& catalogues, CatalogueKind kind);

// The most any catalogue number may be (prices, times in seconds, yields, counts): far beyond
// the game's own, and far from where sums of them would pass the 32-bit range.
inline constexpr int kMostCatalogueValue = 10'000'000;

// A whole number field of a row that must be from min to kMostCatalogueValue; fallback when the
// row leaves it out (an error when there is none).
int readAtLeast(const eng::JsonFields& row, std::string_view key, int min,
                std::optional<int> fallback = std::nullopt);
// The same, also at most max.
int readBetween(const eng::JsonFields& row, std::string_view key, int min, int max,
                std::optional<int> fallback = std::nullopt);
// A translation key or another name that must not be empty.
std::string readName(const eng::JsonFields& row, std::string_view key);

// How many rows a catalogue must have; `what` names them in the message ("crops", "goods").
struct RowCount {
  int min = 0;
  int max = std::numeric_limits<int>::max();
  const char* what = "rows";
};

// Fails on data when the number of rows is outside count.
void checkRowCount(const eng::JsonFields& data, size_t rows, const RowCount& count);

// The one row loader of the catalogues: a document {"data": [row, ...]} whose rows, within count,
// are each read by readRow (which throws eng::DataProblem at the first thing wrong).
template <class ReadRow>
auto readRows(const eng::JsonFields& root, const RowCount& count, ReadRow readRow) {
  root.allowOnly({"data"});
  eng::JsonFields data = root.field("data");
  std::vector<eng::JsonFields> rows = data.items();
  checkRowCount(data, rows.size(), count);
  std::vector<decltype(readRow(rows.front()))> read;
  read.reserve(rows.size());
  for (const eng::JsonFields& row : rows) read.push_back(readRow(row));
  return read;
}

}  // namespace game
