// A broken catalogue file is refused with its path and what is wrong where, and the registry keeps
// nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/crops/catalogue_fixture.h"

namespace game {
namespace {

using nlohmann::json;

// Copies of the catalogues the loader reads, one of them to be changed.
struct BrokenData : test::CatalogueCopy {
  // Lists the three files LoadedCatalogues reads. A catalogue added to that loader must be added
  // here too, or its file would be absent from the copied folder.
  BrokenData() : CatalogueCopy({DataNongSan::kFile, DataSanPhamNhaMay::kFile, DataCongTrinh::kFile}) {}
};

// One way to break one file: change edits the parsed JSON in place, and problem is matched as a
// substring, so it may leave out the end of the message.
struct Case {
  const char* what;
  std::string_view file;
  std::function<void(json&)> change;
  const char* problem;  // part of the reported problem
};

// Row numbers refer to the authored files, so reordering or shortening those can change what a
// case breaks. Erasing crops from row 11 on leaves 11, one below the minimum of 12. Erasing good
// 26 falls below 27 only while the authored table has exactly 27 goods.
const Case kCases[] = {
    {"negative growth time", DataNongSan::kFile, [](json& d) { d["data"][3]["time"] = -5; },
     "data[3].time: must be at least 1"},
    {"crop without a ripe picture", DataNongSan::kFile, [](json& d) { d["data"][0].erase("gd3"); },
     "data[0].gd3: missing"},
    {"growth time of years", DataNongSan::kFile, [](json& d) { d["data"][3]["time"] = 999999999; },
     "data[3].time: must be at most 10000000"},
    {"price beyond 32 bits", DataSanPhamNhaMay::kFile, [](json& d) { d["data"][2]["giaban"] = 4294967296LL; },
     "data[2].giaban: is beyond the 32-bit range"},
    {"level as text", DataNongSan::kFile, [](json& d) { d["data"][2]["capmo"] = "three"; },
     "data[2].capmo: expected a whole number"},
    {"misspelt field", DataNongSan::kFile, [](json& d) { d["data"][1]["sanlong"] = 2; },
     "data[1].sanlong: unknown field"},
    {"picture without its kind", DataNongSan::kFile, [](json& d) { d["data"][4]["gd1"] = "🌱"; },
     "data[4].gd1: a sprite is"},
    {"too few crops", DataNongSan::kFile,
     [](json& d) { d["data"].erase(d["data"].begin() + 11, d["data"].end()); }, "needs at least 12 crops"},
    {"too few goods", DataSanPhamNhaMay::kFile, [](json& d) { d["data"].erase(26); },
     "needs at least 27 goods"},
    {"good without a name", DataSanPhamNhaMay::kFile, [](json& d) { d["data"][5]["eng"] = ""; },
     "data[5].eng: must not be empty"},
    {"eleventh building", DataCongTrinh::kFile,
     [](json& d) {
       // Two rows are added because the authored file may hold 9 or 10 buildings: 9 + 2 = 11 is
       // already over the limit of 10.
       d["data"].push_back(d["data"][1]);
       d["data"].push_back(d["data"][1]);
     },
     "needs 9 to 10 buildings"},
    {"recipe of a good not in the table", DataCongTrinh::kFile,
     [](json& d) { d["data"][2]["vp"][0]["idvatpham"] = 27; }, "data[2].vp[0].idvatpham: no good 27"},
    {"ingredient crop not in the catalogue", DataCongTrinh::kFile,
     [](json& d) { d["data"][5]["vp"][0]["nl"][0]["id"] = 15; }, "data[5].vp[0].nl[0].id: no row 15"},
    {"factory without recipes", DataCongTrinh::kFile, [](json& d) { d["data"][3].erase("vp"); },
     "data[3]: a factory needs at least one recipe"},
    {"unknown ingredient kind", DataCongTrinh::kFile,
     [](json& d) { d["data"][2]["vp"][1]["nl"][0]["loai"] = "fruit"; },
     "data[2].vp[1].nl[0].loai: expected nongsan"},
    {"recipe of nothing", DataCongTrinh::kFile, [](json& d) { d["data"][6]["vp"][0]["nl"] = json::array(); },
     "data[6].vp[0].nl: a recipe needs at least one ingredient"},
};

TEST(CatalogueErrors, ABrokenFileIsRefusedWithItsPathAndTheProblem) {
  for (const Case& c : kCases) {
    // A fresh copy for each case, so the changes never add up and the reported problem belongs to
    // this case.
    BrokenData data;
    data.edit(c.file, c.change);
    test::LoadedCatalogues loaded(data.root());
    // Has to be fatal, as the next checks read through the error.
    ASSERT_TRUE(loaded.error) << c.what;
    EXPECT_EQ(loaded.error->file, data.pathOf(c.file)) << c.what;
    EXPECT_NE(loaded.error->problem.find(c.problem), std::string::npos)
        << c.what << ": " << loaded.error->message();
    EXPECT_EQ(loaded.buildings(), nullptr) << c.what;  // the buildings come last and never half-load
  }
}

TEST(CatalogueErrors, TextThatIsNotJsonNamesTheLine) {
  BrokenData data;
  data.write(DataNongSan::kFile, "{\n  \"data\": [\n    {\"name\": \"wheat\",\n  ]\n}\n");
  test::LoadedCatalogues loaded(data.root());
  ASSERT_TRUE(loaded.error);
  EXPECT_EQ(loaded.error->file, data.pathOf(DataNongSan::kFile));
  EXPECT_NE(loaded.error->problem.find("line 4"), std::string::npos) << loaded.error->problem;
  EXPECT_EQ(loaded.crops(), nullptr);
}

TEST(CatalogueErrors, AMissingFileIsNamed) {
  BrokenData data;
  // The goods are loaded second, so the crops have already been read when this file is found
  // missing.
  std::filesystem::remove(data.pathOf(DataSanPhamNhaMay::kFile));
  test::LoadedCatalogues loaded(data.root());
  ASSERT_TRUE(loaded.error);
  EXPECT_EQ(loaded.error->message(), data.pathOf(DataSanPhamNhaMay::kFile) + ": missing or unreadable");
}

// A catalogue with nothing but a row count, which is enough for checking whether an ingredient id
// is in range.
class RowsOnly final : public Catalogue {
 public:
  explicit RowsOnly(int rows) : rows_(rows) {}
  int rowCount() const override { return rows_; }

 private:
  int rows_;
};

// The authored buildings with the bread oven's first recipe made from animal product `animal`.
std::string buildingsUsingAnimalProduct(int animal) {
  std::ifstream in(std::string(ISOFARM_DATA_DIR) + "/" + std::string(DataCongTrinh::kFile));
  json doc = json::parse(in);
  // Replaces the whole ingredient list, so the animal product is the recipe's one ingredient and
  // an error can only name nl[0].
  doc["data"][5]["vp"][0]["nl"] = json::array({json{{"loai", "spvatnuoi"}, {"id", animal}, {"sl", 1}}});
  return doc.dump();
}

TEST(CatalogueErrors, IngredientsOfCataloguesLoadedLaterAreCheckedOnceTheyAreThere) {
  test::LoadedCatalogues loaded;
  ASSERT_FALSE(loaded.error);
  DataCongTrinh table;
  // No animal catalogue is registered yet, so id 7 passes unchecked.
  EXPECT_FALSE(DataCongTrinh::parse("b.json", buildingsUsingAnimalProduct(7), loaded.registry, table));
  loaded.registry.add(CatalogueKind::VatNuoi, std::make_unique<RowsOnly>(6));
  // With six rows the valid ids are 0 to 5, so 5 is the last accepted and 6 the first refused.
  EXPECT_FALSE(DataCongTrinh::parse("b.json", buildingsUsingAnimalProduct(5), loaded.registry, table));
  auto error = DataCongTrinh::parse("b.json", buildingsUsingAnimalProduct(6), loaded.registry, table);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message(), "b.json: data[5].vp[0].nl[0].id: no row 6 in that catalogue");
}

TEST(CatalogueErrors, BuildingsAreReadAfterTheCropsAndTheGoods) {
  Catalogues empty;
  eng::Assets assets(ISOFARM_DATA_DIR);
  // Recipes point at crops and goods by id. With neither table registered the load must fail, name
  // the buildings file and register nothing.
  auto error = DataCongTrinh::load(assets, empty);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->file, std::string(ISOFARM_DATA_DIR) + "/" + std::string(DataCongTrinh::kFile));
  EXPECT_EQ(empty.get<DataCongTrinh>(CatalogueKind::CongTrinh), nullptr);
}

}  // namespace
}  // namespace game
