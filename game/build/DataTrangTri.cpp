/*
 * Turns the JSON text of the decoration list into checked rows and hands them out by kind. parse
 * passes readRow to readRows, and readRow goes down through readPicture to readPiece, so a row
 * comes together from the inside out. Values outside their limits are reported on the field that
 * holds them. load files the result in the registry under CatalogueKind::TrangTri, the slot mmmGet
 * and row read from later.
 */
#include "game/build/DataTrangTri.h"

#include <cmath>

#include "game/core/CatalogueFile.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

constexpr int kMaxSeconds = 7 * 86400;
constexpr int kMaxLevel = 100, kMaxPrice = 1'000'000, kMaxExp = 10'000, kMaxEnergy = 1'000;

// The fallback goes through the same range check as a value from the file, so it has to lie within
// min and max. NaN compares false with both bounds, which is why isfinite is asked first.
float readFloatBetween(const eng::JsonFields& f, std::string_view key, float min, float max, float fallback) {
  float v = f.has(key) ? f.number(key) : fallback;
  if (!std::isfinite(v) || v < min || v > max)
    f.field(key).fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

// One pair of bounds serves both components: a piece's size runs from 0.05 to 5 in width and in
// height. Zero and negative sizes are refused, so mirroring is left to "flip".
eng::Vec2 readVec2Between(const eng::JsonFields& f, std::string_view key, float min, float max) {
  eng::Vec2 v = f.vec2(key);
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.x < min || v.x > max || v.y < min || v.y > max)
    f.field(key).fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

DecoPiece readPiece(const eng::JsonFields& f) {
  f.allowOnly({"sprite", "at", "size", "sort", "flip"});
  DecoPiece p;
  p.sprite = readSprite(f.field("sprite"));
  p.at = readVec2Between(f, "at", -DataTrangTri::kMaxReach, DataTrangTri::kMaxReach);
  p.size = readVec2Between(f, "size", 0.05f, DataTrangTri::kMaxPieceSize);
  p.sort = readFloatBetween(f, "sort", -DataTrangTri::kMaxReach, DataTrangTri::kMaxReach, 0);
  p.flip = f.flag("flip", false);
  return p;
}

DecoPicture readPicture(const eng::JsonFields& f) {
  f.allowOnly({"size", "pieces", "twitch"});
  DecoPicture picture;
  eng::Vec2 size = f.vec2("size");
  // The floor test makes the casts below exact: [1.5, 2] fails because floor(1.5) is 1, while [2,
  // 3] gives sizeX 2 and sizeZ 3. NaN differs from its own floor and infinity exceeds kMaxSize, so
  // neither reaches the casts.
  if (size.x != std::floor(size.x) || size.y != std::floor(size.y) || size.x < 1 || size.y < 1 ||
      size.x > DataTrangTri::kMaxSize || size.y > DataTrangTri::kMaxSize)
    f.field("size").fail("must be whole cells from 1 to " + std::to_string(DataTrangTri::kMaxSize));
  picture.sizeX = int(size.x);
  picture.sizeZ = int(size.y);
  picture.twitch = f.flag("twitch", false);
  eng::JsonFields pieces = f.field("pieces");
  std::vector<eng::JsonFields> items = pieces.items();
  checkRowCount(pieces, items.size(), {.min = 1, .max = DataTrangTri::kMaxPieces, .what = "pieces"});
  for (const eng::JsonFields& item : items) picture.pieces.push_back(readPiece(item));
  return picture;
}

Trangtri readRow(const eng::JsonFields& row) {
  row.allowOnly(
      {"name", "capmo", "giamuausd", "giamuacoin", "timexay", "exp", "energy", "iconshop", "trangtri"});
  Trangtri r;
  r.name = readName(row, "name");
  r.capmo = readBetween(row, "capmo", 1, kMaxLevel);
  r.giamuausd = readBetween(row, "giamuausd", 0, kMaxPrice);
  r.giamuacoin = readBetween(row, "giamuacoin", 0, kMaxPrice);
  r.timexay = readBetween(row, "timexay", 0, kMaxSeconds);
  r.exp = readBetween(row, "exp", 0, kMaxExp);
  r.energy = readBetween(row, "energy", 0, kMaxEnergy);
  r.iconshop = readSprite(row.field("iconshop"));
  r.trangtri = readPicture(row.field("trangtri"));
  return r;
}

}  // namespace

const DataTrangTri* DataTrangTri::mmmGet() {
  return Catalogues::mIns ? Catalogues::mIns->get<DataTrangTri>(CatalogueKind::TrangTri) : nullptr;
}

const Trangtri* DataTrangTri::row(int kind) {
  return catalogueRow(mmmGet(), kind);
}

std::optional<eng::DataError> DataTrangTri::parse(const std::string& file, std::string_view text,
                                                  DataTrangTri& out) {
  return readDataFile(file, text, [&](const eng::JsonFields& root) {
    // The rows in `out` are replaced as a whole, after readRows has returned.
    out.data = readRows(root, {.min = kMinRows, .max = kMaxRows, .what = "decorations"}, readRow);
  });
}

std::optional<eng::DataError> DataTrangTri::load(const eng::Assets& assets, Catalogues& catalogues) {
  return loadCatalogue<DataTrangTri>(assets, catalogues, CatalogueKind::TrangTri, kFile,
                                     &DataTrangTri::parse);
}

}  // namespace game
