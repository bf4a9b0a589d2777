/*
 * Reads the livestock table from JSON into rows and answers lookups by kind. load hands parse to
 * the shared catalogue loader; parse needs the factory goods already registered, because readKind
 * takes a feed's missing name and picture from them. Each field is checked against a range while
 * it is read, so the pens and dialogs can use the values without testing them again. Afterwards
 * the static lookups go through the registry and give null while nothing is loaded.
 */
#include "game/livestock/DataVatNuoi.h"

#include "game/core/CatalogueFile.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

// Stands for a locked feed, and also for a feed that has neither its own picture nor an entry in
// the goods.
const std::string kPadlock = "emoji:🔒";
// Seven days, 604800 seconds, is the longest meal or construction a row may ask for.
constexpr int kMaxSeconds = 7 * 86400;
constexpr int kMaxLevel = 100, kMaxWorkers = 50, kMaxPrice = 1'000'000, kMaxExp = 10'000, kMaxYield = 100;

std::string spriteOr(const eng::JsonFields& row, std::string_view key, const std::string& fallback) {
  return row.has(key) ? readSprite(row.field(key)) : fallback;
}

VatNuoi readKind(const eng::JsonFields& row, int kind, const DataSanPhamNhaMay& goods) {
  row.allowOnly({"name",       "product",        "nameThucan",   "time",       "timexay",
                 "capmo",      "congnhan",       "giamuausd",    "giamuacoin", "giaban",
                 "exp",        "sanluong",       "sanluongphan", "iconshop",   "iconsanpham",
                 "iconThucAn", "iconThucanLock", "rig",          "animals",    "hieuung"});
  // Kind 2 eats good 12 + 2 = 14. A feed beyond the goods table is accepted only if the row names
  // it itself, which is checked before the table is indexed.
  size_t feed = size_t(DataVatNuoi::feedOf(kind));
  bool feedKnown = feed < goods.mangTenSPNhaMay.size();
  VatNuoi v;
  v.name = readName(row, "name");
  v.product = readName(row, "product");
  if (!row.has("nameThucan") && !feedKnown)
    row.fail("kind " + std::to_string(kind) + " has no feed in the goods");
  v.nameThucan = row.has("nameThucan") ? readName(row, "nameThucan") : goods.mangTenSPNhaMay[feed].eng;
  v.time = readBetween(row, "time", 1, kMaxSeconds);
  v.timexay = readBetween(row, "timexay", 0, kMaxSeconds);
  v.capmo = readBetween(row, "capmo", 1, kMaxLevel);
  v.congnhan = readBetween(row, "congnhan", 0, kMaxWorkers);
  v.giamuausd = readBetween(row, "giamuausd", 0, kMaxPrice);
  v.giamuacoin = readBetween(row, "giamuacoin", 0, kMaxPrice);
  v.giaban = readBetween(row, "giaban", 0, kMaxPrice);
  v.exp = readBetween(row, "exp", 0, kMaxExp);
  // The lower bounds differ: a level 1 collection has at least one product, but may have no
  // manure.
  v.sanluong = readBetween(row, "sanluong", 1, kMaxYield);
  v.sanluongphan = readBetween(row, "sanluongphan", 0, kMaxYield);
  v.iconshop = readSprite(row.field("iconshop"));
  v.iconsanpham = readSprite(row.field("iconsanpham"));
  v.iconThucAn = spriteOr(row, "iconThucAn", feedKnown ? goods.mangSpNhaMay[feed] : kPadlock);
  v.iconThucanLock = spriteOr(row, "iconThucanLock", kPadlock);
  v.rig = readName(row, "rig");
  v.animals = readBetween(row, "animals", 1, DataVatNuoi::kMaxAnimals, 3);
  v.hieuung = readName(row, "hieuung");
  return v;
}

}  // namespace

const DataVatNuoi* DataVatNuoi::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataVatNuoi>(CatalogueKind::VatNuoi) : nullptr;
}

const VatNuoi* DataVatNuoi::row(int kind) {
  return catalogueRow(mmmGet(), kind);
}

// Plain arithmetic without a range check; readKind compares the result with the goods table
// itself.
int DataVatNuoi::feedOf(int kind) {
  return DataSanPhamNhaMay::kFeedOfKind0 + kind;
}

std::optional<eng::DataError> DataVatNuoi::parse(const std::string& file, std::string_view text,
                                                 const Catalogues& loaded, DataVatNuoi& out) {
  const DataSanPhamNhaMay* goods = loaded.get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay);
  if (!goods) return eng::DataError{file, "the factory goods must be read first"};
  return readDataFile(file, text, [&](const eng::JsonFields& root) {
    // The position in the file is the kind. Inserting a row in the middle would shift the feeds,
    // voices and saved pens of those behind it, so new kinds belong at the end.
    int k = 0;  // readKind also takes the row's index
    out.data = readRows(root, {.min = kMinRows, .max = kMaxRows, .what = "livestock kinds"},
                        [&k, goods](const eng::JsonFields& row) { return readKind(row, k++, *goods); });
  });
}

std::optional<eng::DataError> DataVatNuoi::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataVatNuoi>(assets, catalogues, CatalogueKind::VatNuoi, kFile, &DataVatNuoi::parse);
}

}  // namespace game
