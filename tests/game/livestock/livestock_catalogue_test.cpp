// The livestock and orchard catalogues: the shipped rows fit the game's rules, and a broken file is
// refused with its path and what is wrong where.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/assets.h"
#include "game/core/Catalogues.h"
#include "game/crops/DataNongSan.h"
#include "game/crops/catalogue_fixture.h"
#include "game/factories/DataSanPhamNhaMay.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/orchards/DataCayLauNam.h"

namespace game {
namespace {

using nlohmann::json;

// Fills one registry with four catalogues by running their loaders in turn, as a game start would
// need them, but without a game. After a refusal `error` is set and the catalogues from the
// refused one onwards are absent, so a test checks `error` before it dereferences `livestock()` or
// `orchards()`.
struct Loaded {
  Catalogues registry;
  std::optional<eng::DataError> error;

  explicit Loaded(const std::string& dir = ISOFARM_DATA_DIR) {
    eng::Assets assets(dir);
    // Each pass overwrites `error`: an empty result lets the loop go on, a set one ends it with
    // the refusal kept. The orchards come last, which the broken-file test relies on.
    for (auto load : {&DataNongSan::load, &DataSanPhamNhaMay::load, &DataVatNuoi::load, &DataCayLauNam::load})
      if ((error = load(assets, registry))) return;
  }
  const DataVatNuoi* livestock() const { return registry.get<DataVatNuoi>(CatalogueKind::VatNuoi); }
  const DataCayLauNam* orchards() const { return registry.get<DataCayLauNam>(CatalogueKind::CayLauNam); }
};

TEST(LivestockCatalogue, TheShippedRowsFitTheGame) {
  Loaded loaded;
  ASSERT_FALSE(loaded.error) << loaded.error->message();
  const DataVatNuoi& kinds = *loaded.livestock();
  const DataCayLauNam& orchards = *loaded.orchards();
  // These two are ASSERTs because the loops and the `data[0]` reads below index rows without a
  // check of their own.
  ASSERT_GE(kinds.rowCount(), DataVatNuoi::kMinRows);
  ASSERT_GE(orchards.rowCount(), DataCayLauNam::kMinRows);
  const DataSanPhamNhaMay& goods = *loaded.registry.get<DataSanPhamNhaMay>(CatalogueKind::SanPhamNhaMay);
  // Feed is tied to a kind by position, not by a stored reference: kind 0 eats goods row 12 and
  // kind 2 eats row 14. Inserting a goods row before the feeds, or reordering the kinds, breaks
  // this pairing.
  for (int k = 0; k < DataVatNuoi::kMinRows; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(kinds.data[size_t(k)].nameThucan, goods.mangTenSPNhaMay[size_t(12 + k)].eng)
        << "kind k eats good 12 + k";
  }
  // The tutorial's pen: bought at level 2 with the dollars a new farm has left by then.
  EXPECT_LE(kinds.data[0].capmo, 2);
  EXPECT_LE(kinds.data[0].giamuausd, 300);
  EXPECT_LE(kinds.capmo(0), 10);
  // The start value has to lie above the limit of 10, so that a catalogue whose orchards all
  // unlock later still fails.
  int earliest = 100;
  for (int r = 0; r < orchards.rowCount(); ++r) earliest = std::min(earliest, orchards.capmo(r));
  EXPECT_LE(earliest, 10) << "the level-10 boats need an orchard unlocked by then";
  // `insert` reports false in `second` when the key is already in the set, so the second of two
  // kinds sharing a product fails and is named.
  std::set<std::string> names;
  for (const VatNuoi& kind : kinds.data) EXPECT_TRUE(names.insert(kind.product).second) << kind.product;
}

// The search text may be a part of the fruit key, and case is ignored. Several keys can hold the
// same part; the empty text is part of all of them and gives row 0. A text that no key holds gives
// -1.
TEST(LivestockCatalogue, AFruitIsFoundByAnyPartOfItsKeyInAnyCase) {
  Loaded loaded;
  ASSERT_FALSE(loaded.error);
  const DataCayLauNam& orchards = *loaded.orchards();
  // The cases are built from the shipped keys, except for "APPLE", which ties row 0 to a key
  // containing that word. With the key "apple", `substr(1, 3)` searches for "ppl".
  const std::string apple = orchards.data[0].product, last = orchards.data.back().product;
  struct Case {
    std::string search;
    int row;
  } cases[] = {{apple, 0}, {apple.substr(1, 3), 0}, {"APPLE", 0}, {last, orchards.rowCount() - 1},
               {"", 0},    {"banana", -1}};
  for (const Case& c : cases) EXPECT_EQ(orchards.mmmIDCayLauNam(c.search), c.row) << c.search;
  // A full key must not stop at another fruit's row. That could happen if an earlier key contained
  // it, which is why the loader refuses such a pair in the cases further down.
  for (int r = 0; r < orchards.rowCount(); ++r)
    EXPECT_EQ(orchards.mmmIDCayLauNam(orchards.data[size_t(r)].product), r) << "each fruit finds its own row";
}

// Copies of the catalogues the pens and orchards read, one of them to be changed.
struct BrokenData : test::CatalogueCopy {
  // The four files are the ones `Loaded` reads, so `root()` can stand in for the whole data
  // directory. A loader added to `Loaded` needs its file added here too.
  BrokenData()
      : CatalogueCopy(
            {DataNongSan::kFile, DataSanPhamNhaMay::kFile, DataVatNuoi::kFile, DataCayLauNam::kFile}) {}
};

// One spoilt file: `change` edits the parsed JSON of `file`, and `problem` is a part of the
// message expected back. `what` labels the case in a failure.
struct Case {
  const char* what;
  std::string_view file;
  std::function<void(json&)> change;
  const char* problem;
};

// Each change starts from the shipped rows, so the cases depend on them. `erase(5)` leaves five
// kinds because six are shipped, and `erase(6)` leaves six orchards out of seven; a further
// shipped row would leave enough rows and the file would load. Messages that end in "at most" omit
// the limit, so the limit can move without touching the case.
const Case kCases[] = {
    {"meal of no time", DataVatNuoi::kFile, [](json& d) { d["data"][1]["time"] = 0; },
     "data[1].time: must be at least 1"},
    {"meal of a month", DataVatNuoi::kFile, [](json& d) { d["data"][2]["time"] = 2'600'000; },
     "data[2].time: must be at most"},
    {"yield beyond the barn", DataVatNuoi::kFile, [](json& d) { d["data"][0]["sanluong"] = 5000; },
     "data[0].sanluong: must be at most"},
    {"five kinds", DataVatNuoi::kFile, [](json& d) { d["data"].erase(5); },
     "needs at least 6 livestock kinds"},
    {"pen without animals", DataVatNuoi::kFile, [](json& d) { d["data"][3]["rig"] = ""; },
     "data[3].rig: must not be empty"},
    {"too many animals", DataVatNuoi::kFile, [](json& d) { d["data"][3]["animals"] = 40; },
     "data[3].animals: must be at most"},
    {"misspelt field", DataVatNuoi::kFile, [](json& d) { d["data"][4]["sanluongphân"] = 1; },
     "unknown field"},
    {"negative leaves", DataCayLauNam::kFile, [](json& d) { d["data"][2]["slLaKho"] = -1; },
     "data[2].slLaKho: must be at least 0"},
    {"fruit key inside another", DataCayLauNam::kFile, [](json& d) { d["data"][4]["product"] = "pineapple"; },
     "data[4].product: holds the fruit key of row 0"},
    {"the same fruit twice", DataCayLauNam::kFile,
     [](json& d) { d["data"][6]["product"] = d["data"][1]["product"]; }, "holds the fruit key of row"},
    {"six orchards", DataCayLauNam::kFile, [](json& d) { d["data"].erase(6); }, "needs at least 7 orchards"},
    {"ripe picture missing", DataCayLauNam::kFile, [](json& d) { d["data"][0].erase("gd3"); },
     "data[0].gd3: missing"},
};

TEST(LivestockCatalogue, ABrokenFileIsRefusedWithItsPathAndTheProblem) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one change from adding to the next, and the loader stops at
    // the first problem it meets.
    BrokenData data;
    data.edit(c.file, c.change);
    Loaded loaded(data.root());
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(loaded.error->file, data.pathOf(c.file));
    EXPECT_NE(loaded.error->problem.find(c.problem), std::string::npos) << loaded.error->message();
    // This holds for both files in the table: the orchards are either the refused catalogue or the
    // one that would have loaded after the livestock.
    EXPECT_EQ(loaded.orchards(), nullptr) << "nothing after the broken file is loaded";
  }
}

}  // namespace
}  // namespace game
