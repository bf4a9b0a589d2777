/*
 * Turns the crop file into checked rows and gives access to them by crop number. Loading goes
 * through parse, which reads each row with readCrop, and places the catalogue in the shared
 * registry; mmmGet and row then look it up there.
 */
#include "game/crops/DataNongSan.h"

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

const std::string kPadlock = "emoji:🔒";

// A key that is present is still read as a sprite; the fallback serves only a missing key.
std::string spriteOr(const eng::JsonFields& row, std::string_view key, const std::string& fallback) {
  return row.has(key) ? readSprite(row.field(key)) : fallback;
}

// Order matters here: name is read before product and gd3 before the icons, since they serve as
// the fallbacks. A new member must also be listed in allowOnly.
NongSan readCrop(const eng::JsonFields& row) {
  row.allowOnly({"name", "product", "time", "capmo", "giamua", "giaban", "exp", "sanluong", "gd1", "gd2",
                 "gd3", "iconsanpham", "iconShop", "iconShopLock", "HieuungThuHoach"});
  NongSan crop;
  crop.name = readName(row, "name");
  crop.product = row.has("product") ? readName(row, "product") : crop.name;
  crop.time = readAtLeast(row, "time", 1);
  // At least 1, so a player level of 0 unlocks no crop.
  crop.capmo = readAtLeast(row, "capmo", 1);
  crop.giamua = readAtLeast(row, "giamua", 0);
  crop.giaban = readAtLeast(row, "giaban", 0);
  crop.exp = readAtLeast(row, "exp", 0);
  crop.sanluong = readAtLeast(row, "sanluong", 1);
  crop.gd1 = readSprite(row.field("gd1"));
  crop.gd2 = readSprite(row.field("gd2"));
  crop.gd3 = readSprite(row.field("gd3"));
  crop.iconsanpham = spriteOr(row, "iconsanpham", crop.gd3);
  crop.iconShop = spriteOr(row, "iconShop", crop.gd3);
  crop.iconShopLock = spriteOr(row, "iconShopLock", kPadlock);
  crop.HieuungThuHoach = readName(row, "HieuungThuHoach");
  return crop;
}

}  // namespace

const DataNongSan* DataNongSan::mmmGet() {
  // Looked up on each call, so callers must handle null until the catalogue is registered.
  return Catalogues::mIns ? Catalogues::mIns->get<DataNongSan>(CatalogueKind::NongSan) : nullptr;
}

const NongSan* DataNongSan::row(int crop) {
  return catalogueRow(mmmGet(), crop);
}

std::optional<eng::DataError> DataNongSan::parse(const std::string& file, std::string_view text,
                                                 DataNongSan& out) {
  // The rows reach out.data only after readRows has returned the whole list.
  return readDataFile(file, text, [&out](const eng::JsonFields& root) {
    out.data = readRows(root, {.min = kMinRows, .what = "crops"}, readCrop);
  });
}

std::optional<eng::DataError> DataNongSan::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataNongSan>(assets, catalogues, CatalogueKind::NongSan, kFile, &DataNongSan::parse);
}

}  // namespace game
