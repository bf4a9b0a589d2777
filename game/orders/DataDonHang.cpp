/*
 * Reads the table of order templates, validates it and answers which templates and how many order
 * slots a level offers. load parses the text first and then checks every requested good against
 * the goods tables. CapDoDH holds, by level, how many templates from the front of mangDH may be
 * drawn, so the order of the templates decides when they appear.
 */
#include "game/orders/DataDonHang.h"

#include <algorithm>

#include "game/core/CatalogueFile.h"
#include "game/storage/GoodsCatalogue.h"
#include "game/storage/Inventory.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

constexpr int kMaxTemplates = 400;
constexpr int kMaxUsd = 1'000'000, kMaxCoin = 1'000, kMaxExp = 100'000;
constexpr int kMaxUnits = 99, kMaxGoodId = 999;
constexpr int kMaxLevels = 200;

// readAtLeast handles the lower bound and the fallback; the upper bound is added here. A soluong
// of 100, for example, fails against kMaxUnits.
int readBetween(const eng::JsonFields& row, std::string_view key, int min, int max,
                std::optional<int> fallback = std::nullopt) {
  int value = readAtLeast(row, key, min, fallback);
  if (value > max) row.field(key).fail("must be at most " + std::to_string(max));
  return value;
}

Item readItem(const eng::JsonFields& f) {
  f.allowOnly({"loai", "idItem", "soluong"});
  return {readBetween(f, "loai", 0, 3), readBetween(f, "idItem", 0, kMaxGoodId),
          readBetween(f, "soluong", 1, kMaxUnits)};
}

mangDonHang readOrder(const eng::JsonFields& row) {
  row.allowOnly({"name", "usd", "coin", "exp", "item"});
  mangDonHang order;
  order.name = readName(row, "name");
  // A missing usd or coin counts as 0, so a row needs to name only the reward it pays; exp has no
  // such fallback.
  order.usd = readBetween(row, "usd", 0, kMaxUsd, 0);
  order.coin = readBetween(row, "coin", 0, kMaxCoin, 0);
  order.exp = readBetween(row, "exp", 0, kMaxExp);
  // The truck pays the coins only when there are no dollars: an order shows one reward or the other.
  if ((order.usd > 0) == (order.coin > 0)) row.fail("pays either dollars or coins");
  std::vector<eng::JsonFields> goods = row.field("item").items();
  if (goods.empty() || goods.size() > size_t(DataDonHang::kMaxGoods))
    row.field("item").fail("asks for 1 to " + std::to_string(DataDonHang::kMaxGoods) + " goods");
  for (const eng::JsonFields& good : goods) order.item.push_back(readItem(good));
  return order;
}

// Drawing a new order needs a template free of those the other slots hold, so each level must
// offer more templates than it has slots.
std::vector<int> readLevels(const eng::JsonFields& root, int templates) {
  eng::JsonFields field = root.field("CapDoDH");
  std::vector<eng::JsonFields> entries = field.items();
  if (entries.size() < size_t(DataDonHang::kFullTableLevel) || entries.size() > size_t(kMaxLevels))
    field.fail("needs " + std::to_string(DataDonHang::kFullTableLevel) + " to " + std::to_string(kMaxLevels) +
               " levels");
  std::vector<int> levels;
  for (const eng::JsonFields& entry : entries) {
    int value = entry.asInteger();
    if (value < 0 || value > templates)
      entry.fail("must be a whole number from 0 to the " + std::to_string(templates) + " templates");
    levels.push_back(value);
  }
  // The position in the list is the level. Level 4 has 3 slots, so its entry must be at least 4.
  // Entry 0 is held only to the general range above, and level 1 is not compared with it.
  for (int level = 1; level < DataDonHang::kFullTableLevel; ++level) {
    if (levels[size_t(level)] <= DataDonHang::slotsAt(level))
      entries[size_t(level)].fail("must offer more templates than the " +
                                  std::to_string(DataDonHang::slotsAt(level)) + " slots of level " +
                                  std::to_string(level));
    if (levels[size_t(level)] < levels[size_t(level - 1)] && level > 1)
      entries[size_t(level)].fail("must not offer fewer templates than the level before");
  }
  return levels;
}

}  // namespace

CatalogueKind catalogueOfKind(int loai) {
  switch (loai) {
    case 0:
      return CatalogueKind::NongSan;
    case 1:
      return CatalogueKind::CayLauNam;
    case 2:
      return CatalogueKind::VatNuoi;
    // Kind 3 lands here, and so would any other number; readItem lets only 0 to 3 through.
    default:
      return CatalogueKind::SanPhamNhaMay;
  }
}

const DataDonHang* DataDonHang::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataDonHang>(CatalogueKind::DonHang) : nullptr;
}

// An id outside the table gives null, so callers must check the result.
const mangDonHang* DataDonHang::row(int id) const {
  return id >= 0 && id < rowCount() ? &mangDH[size_t(id)] : nullptr;
}

int DataDonHang::templatesAt(int level) const {
  // From kFullTableLevel on the table of levels is not consulted, and the count is capped by the
  // rows really present. A level below 0 is treated as level 0.
  if (level >= kFullTableLevel || level >= int(CapDoDH.size())) return std::min(kAllTemplates, rowCount());
  return CapDoDH[size_t(std::max(level, 0))];
}

int DataDonHang::slotsAt(int level) {
  // The thresholds must be tested from the top down, as the first match wins: level 9 passes the
  // test for 8 and gets 6 slots.
  if (level >= 12) return 8;
  if (level >= 10) return 7;
  if (level >= 8) return 6;
  if (level >= 7) return 5;
  if (level >= 6) return 4;
  if (level >= 4) return 3;
  if (level >= 2) return 2;
  return 1;
}

// Takes the earlier of two ways a template can appear: through the count its level offers, or as
// the seed of a slot that opens sooner. If neither applies before then, the answer is
// kFullTableLevel.
int DataDonHang::firstLevelOf(int id) const {
  int first = kFullTableLevel;
  // The count covers ids from 0, so id 5 needs a level that offers at least 6 templates.
  for (int level = 1; level < kFullTableLevel; ++level)
    if (templatesAt(level) > id) {
      first = level;
      break;
    }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (kSeeds[slot] != id) continue;
    // Finds the first level with more slots than this index: slot 4 needs 5 slots and so opens at
    // level 7. The search ends only if slot is below 8, the most slotsAt returns, so kSlots must
    // not grow past that alone.
    int opens = 1;
    while (slotsAt(opens) <= slot) ++opens;
    first = std::min(first, opens);
  }
  return first;
}

bool DataDonHang::drawable(const mangDonHang& order) {
  for (const Item& good : order.item) {
    // Ids count from 0, so with 6 rows the last good is 5. The good must be present both in its
    // catalogue and in the goods catalogue, and one that fails rules out the whole order.
    if (Catalogues::mmmRowCount(catalogueOfKind(good.loai)) <= good.idItem) return false;
    std::optional<Loai> kind = Inventory::fromNumber(good.loai);
    if (!kind || GoodsCatalogue::rowCount(*kind) <= good.idItem) return false;
  }
  return true;
}

std::optional<eng::DataError> DataDonHang::parse(const std::string& file, std::string_view text,
                                                 DataDonHang& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    root.allowOnly({"CapDoDH", "mangDH"});
    std::vector<eng::JsonFields> rows = root.field("mangDH").items();
    if (rows.size() < size_t(kAllTemplates) || rows.size() > size_t(kMaxTemplates))
      root.field("mangDH").fail("needs " + std::to_string(kAllTemplates) + " to " +
                                std::to_string(kMaxTemplates) + " templates");
    std::vector<mangDonHang> orders;
    for (const eng::JsonFields& row : rows) orders.push_back(readOrder(row));
    // The levels are checked against the number of templates, so the rows are read first, and the
    // size has to be taken before the list is moved out below.
    out.CapDoDH = readLevels(root, int(orders.size()));
    out.mangDH = std::move(orders);
  });
}

std::optional<eng::DataError> DataDonHang::checkGoods(const std::string& file, const DataDonHang& table,
                                                      const Catalogues& catalogues) {
  for (size_t t = 0; t < table.mangDH.size(); ++t) {
    const std::vector<Item>& goods = table.mangDH[t].item;
    for (size_t k = 0; k < goods.size(); ++k) {
      int rows = loadedRows(catalogues, catalogueOfKind(goods[k].loai));
      // A negative row count skips the check. Otherwise the error names the exact place: the first
      // good of the third template is mangDH[2].item[0].idItem.
      if (rows >= 0 && goods[k].idItem >= rows)
        return eng::DataError{file, "mangDH[" + std::to_string(t) + "].item[" + std::to_string(k) +
                                        "].idItem: no good " + std::to_string(goods[k].idItem) +
                                        " in the goods table of kind " + std::to_string(goods[k].loai)};
    }
  }
  return std::nullopt;
}

std::optional<eng::DataError> DataDonHang::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataDonHang>(
      assets, catalogues, CatalogueKind::DonHang, kFile,
      [&catalogues](const std::string& file, std::string_view text, DataDonHang& out) {
        // The goods check works on the parsed table, so a parse error returns before it.
        if (auto error = parse(file, text, out)) return error;
        return checkGoods(file, out, catalogues);
      });
}

}  // namespace game
