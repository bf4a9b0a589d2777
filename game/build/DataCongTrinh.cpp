/*
 * Reads the buildings and their recipes from a data file and answers lookups on them. parse needs
 * the crops and factory goods loaded first, then works down from rows to recipes to ingredients,
 * and stores the result only when everything has passed. Ingredients from catalogues not yet
 * loaded get through unchecked, and checkIngredients looks at them again later. A fault is
 * reported against the field or row that caused it.
 */
#include "game/build/DataCongTrinh.h"

#include <utility>

#include "game/core/CatalogueFile.h"
#include "game/core/Strings.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/world/DataFile.h"

namespace game {

namespace {

using Loai = DataCongTrinh::Loai;

// The names accepted in the file, matched exactly and with case. A new kind also needs the message
// in readLoai changed and, if it has a catalogue, a place in both row-count arrays.
constexpr std::pair<std::string_view, Loai> kLoaiNames[] = {{"nongsan", Loai::nongsan},
                                                            {"qua", Loai::qua},
                                                            {"spvatnuoi", Loai::spvatnuoi},
                                                            {"spnhamay", Loai::spnhamay},
                                                            {"tien", Loai::tien}};

// What recipes may name: the goods table, and the rows of each stock kind (-1 when its catalogue
// is not loaded, so its ids are not checked).
struct RecipeTargets {
  const DataSanPhamNhaMay& goods;
  // Indexed by the numeric value of Loai, so the order in which parse fills it matters. There is
  // no entry for tien, which must be handled before any lookup.
  int rows[4];
};

// Four upgrades take 40 s off every recipe, so a recipe must last longer than that.
constexpr int kMinRecipeSeconds = 41, kMaxRecipeSeconds = 86400;
constexpr int kMaxUnlockLevel = 200, kMaxYield = 100, kMaxAmount = 100000, kMaxExp = 10000;

int readBetween(const eng::JsonFields& row, std::string_view key, int min, int max,
                std::optional<int> fallback = std::nullopt) {
  // The fallback passes the upper limit test as well, so a default above max is refused like a
  // value from the file.
  int value = readAtLeast(row, key, min, fallback);
  if (value > max) row.field(key).fail("must be at most " + std::to_string(max));
  return value;
}

Loai readLoai(const eng::JsonFields& f) {
  const std::string name = f.asText();
  for (const auto& [text, loai] : kLoaiNames)
    if (text == name) return loai;
  // The function has no return after this point, so it relies on fail not coming back.
  f.fail("expected nongsan, qua, spvatnuoi, spnhamay or tien");
}

NguyenLieu readIngredient(const eng::JsonFields& row, const RecipeTargets& targets) {
  // A key has to be listed here as well as read below; the same holds for recipes and buildings.
  row.allowOnly({"loai", "id", "sl"});
  NguyenLieu item;
  item.loai = readLoai(row.field("loai"));
  item.sl = readBetween(row, "sl", 1, kMaxAmount);
  // Money has an amount but no catalogue row. Leaving here keeps the id at its default and avoids
  // indexing past the four counts.
  if (item.loai == Loai::tien) return item;
  item.id = readAtLeast(row, "id", 0);
  const int rows = targets.rows[static_cast<int>(item.loai)];
  // With 12 rows, ids 0 to 11 pass and 12 fails. A count of -1 skips the test.
  if (rows >= 0 && item.id >= rows)
    row.field("id").fail("no row " + std::to_string(item.id) + " in that catalogue");
  return item;
}

VatPham readRecipe(const eng::JsonFields& row, const RecipeTargets& targets) {
  row.allowOnly({"namevp", "idvatpham", "capmo", "timesanxuat", "giamua", "giaban", "sanluong", "exp",
                 "iconOpen", "iconLock", "nl"});
  VatPham recipe;
  recipe.idvatpham = readAtLeast(row, "idvatpham", 0);
  // Checked before the id is used as an index into the goods' name and sprite tables below.
  if (recipe.idvatpham >= targets.goods.rowCount())
    row.field("idvatpham")
        .fail("no good " + std::to_string(recipe.idvatpham) + " in the factory-goods table");
  const tenSPNhaMAY& good = targets.goods.mangTenSPNhaMay[size_t(recipe.idvatpham)];
  // What a recipe leaves out comes from its good: the name here, the selling price and the open
  // icon further down.
  recipe.namevp = row.has("namevp") ? readName(row, "namevp") : good.eng;
  recipe.capmo = readBetween(row, "capmo", 1, kMaxUnlockLevel);
  recipe.timesanxuat = readBetween(row, "timesanxuat", kMinRecipeSeconds, kMaxRecipeSeconds);
  // The buying price has no counterpart taken from the good; when left out it is 0.
  recipe.giamua = readAtLeast(row, "giamua", 0, 0);
  recipe.giaban = readAtLeast(row, "giaban", 0, good.giaban);
  recipe.sanluong = readBetween(row, "sanluong", 1, kMaxYield);
  recipe.exp = readBetween(row, "exp", 0, kMaxExp);
  recipe.iconOpen = row.has("iconOpen") ? readSprite(row.field("iconOpen"))
                                        : targets.goods.mangSpNhaMay[size_t(recipe.idvatpham)];
  // Falls back to the open icon, which may itself have come from the good, so a recipe with
  // neither icon shows the same sprite in both states.
  recipe.iconLock = row.has("iconLock") ? readSprite(row.field("iconLock")) : recipe.iconOpen;
  std::vector<eng::JsonFields> items = row.field("nl").items();
  if (items.empty()) row.field("nl").fail("a recipe needs at least one ingredient");
  for (const eng::JsonFields& item : items) recipe.nl.push_back(readIngredient(item, targets));
  return recipe;
}

CongTrinh readBuilding(const eng::JsonFields& row, const RecipeTargets& targets) {
  row.allowOnly(
      {"name", "capmo", "timexay", "giamuausd", "giamuacoin", "congnhan", "iconshop", "congtrinh", "vp"});
  CongTrinh building;
  building.name = readName(row, "name");
  building.capmo = readAtLeast(row, "capmo", 1);
  building.timexay = readAtLeast(row, "timexay", 1);
  building.giamuausd = readAtLeast(row, "giamuausd", 0);
  building.giamuacoin = readAtLeast(row, "giamuacoin", 0);
  building.congnhan = readAtLeast(row, "congnhan", 0);
  building.iconshop = readSprite(row.field("iconshop"));
  building.congtrinh = readName(row, "congtrinh");
  // Recipes are optional at this point, since not every building makes something; checkRoles later
  // insists on them for the factory ids.
  if (row.has("vp"))
    for (const eng::JsonFields& recipe : row.field("vp").items())
      building.vp.push_back(readRecipe(recipe, targets));
  return building;
}

// The rows the game addresses by id must be there, and every factory must make something.
void checkRoles(const eng::JsonFields& data, const std::vector<CongTrinh>& buildings) {
  // Ids count from 0, so row kManufactory exists only with at least kManufactory + 1 rows. This
  // comes first because the loop below indexes rows by fixed ids.
  if (buildings.size() <= size_t(DataCongTrinh::kManufactory) ||
      buildings.size() > size_t(DataCongTrinh::kMaxRows))
    data.fail("needs " + std::to_string(DataCongTrinh::kManufactory + 1) + " to " +
              std::to_string(DataCongTrinh::kMaxRows) + " buildings");
  for (int id = DataCongTrinh::kFirstFactory; id <= DataCongTrinh::kLastFactory; ++id)
    if (buildings[size_t(id)].vp.empty())
      data.items()[size_t(id)].fail("a factory needs at least one recipe");
}

}  // namespace

// Finds the building that makes a product by recipe name, ignoring case. When several buildings
// share a name the lowest id wins; -1 means that none makes it.
int DataCongTrinh::mmmIDCongtrinh(const std::string& mNamePro) const {
  const std::string wanted = lowerCase(mNamePro);
  for (size_t id = 0; id < data.size(); ++id)
    for (const VatPham& recipe : data[id].vp)
      if (lowerCase(recipe.namevp) == wanted) return static_cast<int>(id);
  return -1;
}

const DataCongTrinh* DataCongTrinh::mmmGet() {
  // Null while there is no Catalogues object, so callers must be ready for no data.
  return Catalogues::mIns ? Catalogues::mIns->get<DataCongTrinh>(CatalogueKind::CongTrinh) : nullptr;
}

const DataCongTrinh::CongTrinh* DataCongTrinh::row(int building) {
  return catalogueRow(mmmGet(), building);
}

std::optional<eng::DataError> DataCongTrinh::parse(const std::string& file, std::string_view text,
                                                   const Catalogues& loaded, DataCongTrinh& out) {
  const DataSanPhamNhaMay* goods = loaded.get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay);
  const int crops = loadedRows(loaded, CatalogueKind::NongSan);
  // Goods are needed for recipe defaults and crops for ingredient checks, so either one missing
  // stops the read. The other two catalogues may still be absent and then count as -1.
  if (!goods || crops < 0) return eng::DataError{file, "the crops and the factory goods must be read first"};
  // The order follows Loai: nongsan, qua, spvatnuoi, spnhamay.
  const RecipeTargets targets{*goods,
                              {crops, loadedRows(loaded, CatalogueKind::CayLauNam),
                               loadedRows(loaded, CatalogueKind::VatNuoi), goods->rowCount()}};
  return readDataFile(file, text, [&](const eng::JsonFields& root) {
    std::vector<CongTrinh> buildings =
        readRows(root, {}, [&targets](const eng::JsonFields& row) { return readBuilding(row, targets); });
    checkRoles(root.field("data"), buildings);
    // Assigned only after checkRoles has passed, so a rejected file leaves the rows already in out
    // unchanged.
    out.data = std::move(buildings);
  });
}

// The second look at ingredient ids, for use once the catalogues that parse may have missed are
// loaded. It changes nothing and stops at the first bad id.
std::optional<eng::DataError> DataCongTrinh::checkIngredients(const Catalogues& loaded) const {
  // Must keep the same order as the counts in RecipeTargets, because it is indexed by Loai in the
  // same way.
  const int rows[] = {
      loadedRows(loaded, CatalogueKind::NongSan), loadedRows(loaded, CatalogueKind::CayLauNam),
      loadedRows(loaded, CatalogueKind::VatNuoi), loadedRows(loaded, CatalogueKind::SanPhamNhaMay)};
  for (size_t b = 0; b < data.size(); ++b)
    for (size_t r = 0; r < data[b].vp.size(); ++r)
      for (const NguyenLieu& item : data[b].vp[r].nl) {
        if (item.loai == Loai::tien) continue;
        int available = rows[static_cast<int>(item.loai)];
        // A catalogue that is still not loaded is passed over, not reported as an error.
        if (available < 0 || item.id < available) continue;
        // Both positions count from 0: data[3].vp[1] is the second recipe of the fourth building.
        return eng::DataError{std::string(kFile), "data[" + std::to_string(b) + "].vp[" + std::to_string(r) +
                                                      "]: no row " + std::to_string(item.id) +
                                                      " in the catalogue of its ingredient"};
      }
  return std::nullopt;
}

std::optional<eng::DataError> DataCongTrinh::load(const eng::Assets& assets, Catalogues& catalogues) {
  // Hands parse over as the reader, so the crops and factory goods must already be in the
  // catalogues when this is called.
  return loadCatalogue<DataCongTrinh>(assets, catalogues, CatalogueKind::CongTrinh, kFile,
                                      &DataCongTrinh::parse);
}

}  // namespace game
