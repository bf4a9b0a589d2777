/*
 * Turns the text of a goods file into two parallel arrays and answers picture lookups by id.
 * load() hands parse() to the shared catalogue loader, and mmmGet() later fetches the table from
 * the registry. A good's id is its row number, so the order of the rows in the file matters.
 */
#include "game/factories/DataSanPhamNhaMay.h"

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

struct GoodRow {
  tenSPNhaMAY good;
  std::string sprite;
};

GoodRow readGood(const eng::JsonFields& row) {
  row.allowOnly({"eng", "giaban", "sprite"});
  return {{readName(row, "eng"), readAtLeast(row, "giaban", 0)}, readSprite(row.field("sprite"))};
}

}  // namespace

const DataSanPhamNhaMay* DataSanPhamNhaMay::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay) : nullptr;
}

std::string DataSanPhamNhaMay::spriteOf(int good) {
  const DataSanPhamNhaMay* goods = mmmGet();
  return goods && good >= 0 && size_t(good) < goods->mangSpNhaMay.size() ? goods->mangSpNhaMay[size_t(good)]
                                                                         : "";
}

std::optional<eng::DataError> DataSanPhamNhaMay::parse(const std::string& file, std::string_view text,
                                                       DataSanPhamNhaMay& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    // The rows gather in a local table and out is assigned after the loop, so a loop left early on
    // a bad row would not leave out half filled.
    DataSanPhamNhaMay table;
    // The minimum is 27 rows, which covers ids 0 to 26, the last being kDryLeaves.
    for (auto& [good, sprite] : readRows(root, {.min = kMinRows, .what = "goods"}, readGood)) {
      table.mangTenSPNhaMay.push_back(std::move(good));
      table.mangSpNhaMay.push_back(std::move(sprite));
    }
    out.mangTenSPNhaMay = std::move(table.mangTenSPNhaMay);
    out.mangSpNhaMay = std::move(table.mangSpNhaMay);
  });
}

std::optional<eng::DataError> DataSanPhamNhaMay::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataSanPhamNhaMay>(assets, catalogues, CatalogueKind::SanPhamNhaMay, kFile,
                                          &DataSanPhamNhaMay::parse);
}

}  // namespace game
