/*
 * Reads the orchard catalogue into rows and answers lookups by kind or fruit key. load passes
 * parse to the common catalogue loader; parse turns the items into rows with readKind, compares
 * their fruit keys and only then hands the rows over. The factory goods must be loaded before,
 * because a row without its own `iconSilo` borrows the fertiliser's picture from them.
 */
#include "game/orchards/DataCayLauNam.h"

#include <algorithm>
#include <cctype>

#include "game/core/CatalogueFile.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

// Seven days, 604800 seconds, is the longest growth or construction time a row may give.
constexpr int kMaxSeconds = 7 * 86400;
constexpr int kMaxLevel = 100, kMaxWorkers = 50, kMaxPrice = 1'000'000, kMaxExp = 10'000, kMaxYield = 100;

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The fallback applies only to a key that is left out; one that is present is read as a sprite
// like the required ones.
std::string spriteOr(const eng::JsonFields& row, std::string_view key, const std::string& fallback) {
  return row.has(key) ? readSprite(row.field(key)) : fallback;
}

CayLauNamRow readKind(const eng::JsonFields& row, const DataSanPhamNhaMay& goods) {
  // The full set of accepted keys. A new column has to be added here as well as read below.
  row.allowOnly({"name",     "product",       "time",
                 "timexay",  "capmo",         "congnhan",
                 "giamua",   "giamuavuonusd", "giamuavuoncoin",
                 "giaban",   "exp",           "sanluong",
                 "slSpSilo", "slLaKho",       "gd1",
                 "gd2",      "gd3",           "iconsanpham",
                 "iconSilo", "iconshop",      "HieuungThuHoach"});
  CayLauNamRow r;
  r.name = readName(row, "name");
  r.product = readName(row, "product");
  // Growth takes at least one second, while construction may take 0.
  r.time = readBetween(row, "time", 1, kMaxSeconds);
  r.timexay = readBetween(row, "timexay", 0, kMaxSeconds);
  r.capmo = readBetween(row, "capmo", 1, kMaxLevel);
  r.congnhan = readBetween(row, "congnhan", 0, kMaxWorkers);
  // The last argument is the value for a row that leaves the key out; the calls without it have no
  // such default.
  r.giamua = readBetween(row, "giamua", 0, kMaxPrice, 0);
  r.giamuavuonusd = readBetween(row, "giamuavuonusd", 0, kMaxPrice);
  r.giamuavuoncoin = readBetween(row, "giamuavuoncoin", 0, kMaxPrice);
  r.giaban = readBetween(row, "giaban", 0, kMaxPrice);
  r.exp = readBetween(row, "exp", 0, kMaxExp);
  r.sanluong = readBetween(row, "sanluong", 1, kMaxYield);
  r.slSpSilo = readBetween(row, "slSpSilo", 0, kMaxYield, 0);
  r.slLaKho = readBetween(row, "slLaKho", 0, kMaxYield);
  r.gd1 = readSprite(row.field("gd1"));
  r.gd2 = readSprite(row.field("gd2"));
  r.gd3 = readSprite(row.field("gd3"));
  // The stage pictures are read before this because `gd3` stands in for a missing product or shop
  // icon.
  r.iconsanpham = spriteOr(row, "iconsanpham", r.gd3);
  r.iconshop = spriteOr(row, "iconshop", r.gd3);
  r.iconSilo = spriteOr(row, "iconSilo", goods.mangSpNhaMay[size_t(DataSanPhamNhaMay::kOrchardFertiliser)]);
  r.HieuungThuHoach = readName(row, "HieuungThuHoach");
  return r;
}

// Compares each pair in both directions, since "pineapple" holds "apple" but not the other way
// round. With apple in row 0 and pineapple in row 3, the error is put on the product of row 3 and
// names row 0. Equal keys hold each other, so duplicates are caught too, whatever their case.
void checkFruitKeys(const eng::JsonFields& data, const std::vector<CayLauNamRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows.size(); ++j)
      if (i != j && lowerCase(rows[j].product).find(lowerCase(rows[i].product)) != std::string::npos)
        data.items()[j].field("product").fail("holds the fruit key of row " + std::to_string(i));
}

}  // namespace

// Null while there is no catalogue set, so callers must expect it.
const DataCayLauNam* DataCayLauNam::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataCayLauNam>(CatalogueKind::CayLauNam) : nullptr;
}

const CayLauNamRow* DataCayLauNam::row(int kind) {
  return catalogueRow(mmmGet(), kind);
}

// A part of a key is enough: "app" finds "apple". The reverse does not hold, so a text longer than
// the key finds nothing. An empty product matches the first row.
int DataCayLauNam::mmmIDCayLauNam(const std::string& product) const {
  const std::string wanted = lowerCase(product);
  for (size_t id = 0; id < data.size(); ++id)
    if (lowerCase(data[id].product).find(wanted) != std::string::npos) return int(id);
  return -1;
}

std::optional<eng::DataError> DataCayLauNam::parse(const std::string& file, std::string_view text,
                                                   const Catalogues& loaded, DataCayLauNam& out) {
  // Fetched here so that readKind can rely on the goods being there; without them the file is
  // refused with an error instead of being read.
  const DataSanPhamNhaMay* goods = loaded.get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay);
  if (!goods) return eng::DataError{file, "the factory goods must be read first"};
  return readDataFile(file, text, [&](const eng::JsonFields& root) {
    std::vector<CayLauNamRow> rows =
        readRows(root, {.min = kMinRows, .max = kMaxRows, .what = "orchards"},
                 [goods](const eng::JsonFields& item) { return readKind(item, *goods); });
    checkFruitKeys(root.field("data"), rows);
    // The output is filled last, after the rows have been read and their fruit keys compared.
    out.data = std::move(rows);
  });
}

std::optional<eng::DataError> DataCayLauNam::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataCayLauNam>(assets, catalogues, CatalogueKind::CayLauNam, kFile,
                                      &DataCayLauNam::parse);
}

}  // namespace game
