// The mission table is checked at start: a bad row is refused with its place and field, and the
// authored table gives the tutorial its four first missions.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/crops/catalogue_fixture.h"
#include "game/meta/QVRLanguage.h"
#include "game/missions/DataMission.h"

namespace game {
namespace {

using nlohmann::json;

// Must pass the parser as it stands: each case below breaks one thing in a copy of it, and the
// error has to come from that change alone.
json goodRow() {
  return {{"Name", "mnBuild"},
          {"detail", "mdBuildField"},
          {"id", 0},
          {"soluong", 1},
          {"capmo", 1},
          {"exp", 2},
          {"usd", 20},
          {"coin", 0},
          {"icon", "emoji:🏠"},
          {"loainv", "nvxaydung"},
          {"loai", "congtrinh"}};
}

// Turns the rows back into text because the parser takes the file's text. An empty result means
// the table was accepted.
std::optional<eng::DataError> parseRows(const json& rows, DataMission& out) {
  test::LoadedCatalogues loaded;
  // The catalogues have to load first, since ids in the rows are checked against their registry.
  EXPECT_FALSE(loaded.error);
  // The file name given here is only a label, and comes back in the error's file field.
  return DataMission::parse("missions.json", json{{"listNV", rows}}.dump(), loaded.registry, out);
}

TEST(DataMission, ABadRowIsRefusedWithItsPlaceAndField) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    // A fragment to be found in the message, not the whole of it, so the wording after the
    // fragment may change.
    const char* problem;
  } cases[] = {
      {"unknown kind", [](json& r) { r["loainv"] = "nvfly"; }, "listNV[1].loainv: expected one of"},
      {"a category its kind never reports", [](json& r) { r["loainv"] = "nvmorongdat"; },
       "listNV[1].loai: no nvmorongdat report"},
      {"a building that is not in the catalogue", [](json& r) { r["id"] = 9; }, "listNV[1].id: no row 9"},
      {"a crop that is not in the catalogue",
       [](json& r) {
         // Kind and category are changed along with the id so that they agree with each other; the
         // unknown row 40 is then the only thing left to refuse.
         r["loainv"] = "nvthuhoach";
         r["loai"] = "nongsan";
         r["id"] = 40;
       },
       "listNV[1].id: no row 40"},
      {"a good that is not in the table",
       [](json& r) {
         // Again a matching kind and category, so that the id alone is wrong, this time looked up
         // among the goods.
         r["loainv"] = "nvsanxuat";
         r["loai"] = "spnhamay";
         r["id"] = 27;
       },
       "listNV[1].id: no row 27"},
      {"no target", [](json& r) { r["soluong"] = 0; }, "listNV[1].soluong: must be at least 1"},
      {"a target beyond reach", [](json& r) { r["soluong"] = 100001; }, "listNV[1].soluong: must be at most"},
      {"a level beyond the game", [](json& r) { r["capmo"] = 101; }, "listNV[1].capmo: must be at most 100"},
      {"a negative reward", [](json& r) { r["usd"] = -5; }, "listNV[1].usd: must be at least 0"},
      {"a huge reward", [](json& r) { r["coin"] = 10001; }, "listNV[1].coin: must be at most"},
      {"no title", [](json& r) { r.erase("Name"); }, "listNV[1].Name: missing"},
      {"an empty description", [](json& r) { r["detail"] = ""; }, "listNV[1].detail: must not be empty"},
      {"a misspelt field", [](json& r) { r["soluon"] = 3; }, "listNV[1].soluon: unknown field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json bad = goodRow();
    c.change(bad);
    // A new table for each case, so that the emptiness check below cannot be upset by an earlier
    // case.
    DataMission table;
    // The good row comes first. The bad one is then index 1, which shows that the message counts
    // rows from zero and names the right one.
    std::optional<eng::DataError> error = parseRows(json::array({goodRow(), bad}), table);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "missions.json");
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << error->problem;
    // Even row 0, which was valid, must be gone: a file is taken whole or not at all.
    EXPECT_TRUE(table.listNV.empty()) << "nothing of a refused file is kept";
  }
}

TEST(DataMission, AnEmptyTableIsRefused) {
  DataMission table;
  std::optional<eng::DataError> error = parseRows(json::array(), table);
  ASSERT_TRUE(error);
  // Only the start of the allowed range is compared, so the upper limit can change without
  // touching this test.
  EXPECT_NE(error->problem.find("needs 1 to"), std::string::npos) << error->problem;
}

TEST(DataMission, LandAndStorageTargetsNeedNoId) {
  json land = goodRow();
  // Opening land has no catalogue row to point at, so the id may be left out and reads as 0. For a
  // building an id is looked up in the catalogue, as the refused row 9 above shows.
  land.erase("id");
  land["loainv"] = "nvmorongdat";
  land["loai"] = "modat";
  DataMission table;
  ASSERT_FALSE(parseRows(json::array({land}), table));
  EXPECT_EQ(table.listNV[0].id, 0);
  EXPECT_EQ(table.listNV[0].loainv, LoaiNV::nvmorongdat);
}

// Loads the real mission file before each test, so these tests guard the data and not the parser.
class AuthoredMissions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/" + std::string(DataMission::kFile));
    std::stringstream text;
    text << file.rdbuf();
    std::optional<eng::DataError> error =
        DataMission::parse("missions.json", text.str(), loaded.registry, table);
    // A fatal failure in SetUp keeps the test body from running, so the tests below can index the
    // table without checking that it loaded.
    ASSERT_FALSE(error) << error->message();
  }
  test::LoadedCatalogues loaded;
  DataMission table;
};

TEST_F(AuthoredMissions, FortyMissionsOfEveryKindFromLevelOneToThirty) {
  // More missions may be added freely, but the highest level is fixed at exactly 30 below.
  EXPECT_GE(table.rowCount(), 40);
  std::set<LoaiNV> kinds;
  int highest = 0;
  for (const mangNhiemVu& m : table.listNV) {
    kinds.insert(m.loainv);
    highest = std::max(highest, m.capmo);
  }
  EXPECT_EQ(kinds.size(), 5u);
  EXPECT_EQ(highest, 30);
}

// The tutorial builds a field, opens land, harvests, builds a house, then collects these four.
TEST_F(AuthoredMissions, TheFirstFourAreTheTutorialsAndOnlyTheLastReachesLevelTwo) {
  struct Expected {
    LoaiNV kind;
    DataMission::Loai loai;
    int id;
  } first[] = {{LoaiNV::nvxaydung, DataMission::Loai::congtrinh, 0},
               {LoaiNV::nvmorongdat, DataMission::Loai::modat, 0},
               {LoaiNV::nvthuhoach, DataMission::Loai::nongsan, 0},
               {LoaiNV::nvxaydung, DataMission::Loai::congtrinh, 1}};
  // Sums the experience of all four, for the check that the last one completes level 2.
  int exp = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("mission " + std::to_string(i));
    const mangNhiemVu& m = table.listNV[size_t(i)];
    EXPECT_EQ(m.loainv, first[i].kind);
    EXPECT_EQ(m.loai, first[i].loai);
    EXPECT_EQ(m.id, first[i].id);
    EXPECT_EQ(m.capmo, 1);
    exp += m.exp;
  }
  // The first three may give 6 at most and all four must give 30 or more, so the fourth has to
  // bring at least 24. Raising an early reward could let the player reach level 2 too soon.
  EXPECT_LE(table.listNV[0].exp + table.listNV[1].exp + table.listNV[2].exp, 6);
  EXPECT_GE(exp, 30) << "level 2 with the last collect, whatever the tutorial gave before";
  EXPECT_EQ(table.listNV[2].soluong, 2) << "the tutorial's one harvest of wheat";
}

TEST_F(AuthoredMissions, EveryTextIsInTheLanguageFiles) {
  std::ifstream file(std::string(ISOFARM_DATA_DIR) + "/lg/en");
  std::stringstream text;
  text << file.rdbuf();
  QVRLanguage english;
  english.mmmParse(text.str());
  for (const mangNhiemVu& m : table.listNV)
    for (const std::string& key : {m.Name, m.detail}) {
      // The keys are looked up in lower case: "mnBuild" in the table is searched for as "mnbuild".
      std::string lower;
      // The cast matters because std::tolower is undefined for negative values, which a plain char
      // can hold.
      for (char c : key) lower += char(std::tolower(static_cast<unsigned char>(c)));
      // Prints the key as the table spells it, which is easier to find there than the lowered
      // form.
      EXPECT_EQ(english.mLanguage.count(lower), 1u) << key;
    }
}

}  // namespace
}  // namespace game
