// Reading an authored catalogue of the data folder into the registry, and the checked row fields
// the catalogue readers share. A file that is missing or wrong comes back as an error naming its
// path; the caller refuses to start on it, and the registry keeps no half-read catalogue.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/data_error.h"
#include "engine/anim/json_fields.h"
#include "engine/core/assets.h"
#include "game/core/Catalogues.h"

namespace game {

// parse(path, text, table) fills table or returns the problem. Nothing happens when the registry
// already holds a catalogue of this type for kind (every scene builds the process objects again).
template <class Table, class Parse>
std::optional<eng::DataError> loadCatalogue(const eng::Assets& assets, Catalogues& catalogues,
                                            CatalogueKind kind, std::string_view relativePath, Parse parse) {
  if (catalogues.get<Table>(kind)) return std::nullopt;
  const std::string path = assets.root() + "/" + std::string(relativePath);
  std::optional<std::string> text = assets.readText(relativePath);
  if (!text) return eng::DataError{path, "missing or unreadable"};
  auto table = std::make_unique<Table>();
  if (std::optional<eng::DataError> error = parse(path, *text, *table)) return error;
  catalogues.add(kind, std::move(table));
  return std::nullopt;
}

// Rows of the catalogue of that kind in the registry; -1 when none is loaded.
int loadedRows(const Catalogues& catalogues, CatalogueKind kind);

// A whole number field of a row that must be at least min; fallback when the row leaves it out
// (an error when there is none).
int readAtLeast(const eng::JsonFields& row, std::string_view key, int min,
                std::optional<int> fallback = std::nullopt);
// A translation key or another name that must not be empty.
std::string readName(const eng::JsonFields& row, std::string_view key);

}  // namespace game
