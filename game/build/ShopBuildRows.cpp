/*
 * Keeps one pair of count and row functions per kind of entry and asks them afresh on each call.
 */
#include "game/build/ShopBuildRows.h"

#include <array>
#include <utility>

namespace game {

namespace {

struct Source {
  ShopBuildRows::Count count;
  ShopBuildRows::Row row;
};

constexpr size_t kKinds = 3;

std::array<Source, kKinds>& sources() {
  static std::array<Source, kKinds> table;
  return table;
}

Source& sourceOf(ItemBuild::Loai loai) {
  // The index is unchecked, so kKinds must grow with the Loai values.
  return sources()[size_t(loai)];
}

}  // namespace

void ShopBuildRows::mmmRegister(ItemBuild::Loai loai, Count count, Row row) {
  sourceOf(loai) = {std::move(count), std::move(row)};
}

int ShopBuildRows::mmmCount(ItemBuild::Loai loai) {
  const Source& source = sourceOf(loai);
  return source.count ? source.count() : 0;
}

std::optional<ShopRow> ShopBuildRows::mmmRow(ItemBuild::Loai loai, int id) {
  // An unregistered kind counts 0 rows, so its empty row function is never called.
  if (id < 0 || id >= mmmCount(loai)) return std::nullopt;
  return sourceOf(loai).row(id);
}

}  // namespace game
