#include "game/factories/DataSanPhamNhaMay.h"

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {

const DataSanPhamNhaMay* DataSanPhamNhaMay::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay) : nullptr;
}

std::optional<eng::DataError> DataSanPhamNhaMay::parse(const std::string& file, std::string_view text,
                                                       DataSanPhamNhaMay& out) {
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    root.allowOnly({"data"});
    std::vector<eng::JsonFields> rows = root.field("data").items();
    if (rows.size() < size_t(kMinRows))
      root.field("data").fail("needs at least " + std::to_string(kMinRows) + " goods");
    DataSanPhamNhaMay table;
    for (const eng::JsonFields& row : rows) {
      row.allowOnly({"eng", "giaban", "sprite"});
      table.mangTenSPNhaMay.push_back({readName(row, "eng"), readAtLeast(row, "giaban", 0)});
      table.mangSpNhaMay.push_back(readSprite(row.field("sprite")));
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
