// The order templates and their level table: a broken file is refused with its path and field, and
// the shipped table asks each level only for what it can make and pays better than the warehouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/crops/catalogue_fixture.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/orchards/DataCayLauNam.h"
#include "game/orders/DataDonHang.h"
#include "game/world/LevelledCatalogue.h"

namespace game {
namespace {

using nlohmann::json;

// The file is read afresh on each call, so a caller can edit its copy without affecting another
// case. A missing or malformed file makes json::parse throw, which fails the test instead of
// yielding an empty document.
json shippedOrders() {
  std::ifstream in(std::string(ISOFARM_DATA_DIR) + "/" + std::string(DataDonHang::kFile));
  return json::parse(in);
}

// One way to break a valid document. change edits the parsed file in place, and problem is looked
// for as a substring, so it may stop before a limit the test does not want to pin down, as "must
// be at most" does for the fortune.
struct Case {
  const char* what;
  std::function<void(json&)> change;
  const char* problem;
};

// Indices in the expected text must match the element edited by the same row, since the path is
// part of what is tested. Edits rely on the shipped file: CapDoDH[20] = 40 is a fault only while
// the level before offers more than 40.
const Case kCases[] = {
    {"too few templates", [](json& d) { d["mangDH"].erase(d["mangDH"].begin() + 76); },
     "needs 77 to 400 templates"},
    {"no goods", [](json& d) { d["mangDH"][4]["item"] = json::array(); },
     "mangDH[4].item: asks for 1 to 6 goods"},
    {"seven goods",
     [](json& d) {
       // Six copies of the first good bring the list to at least seven, one over the limit,
       // however many goods the template already had.
       for (int k = 0; k < 6; ++k) d["mangDH"][9]["item"].push_back(d["mangDH"][9]["item"][0]);
     },
     "mangDH[9].item: asks for 1 to 6 goods"},
    {"dollars and coins", [](json& d) { d["mangDH"][3]["coin"] = 2; },
     "mangDH[3]: pays either dollars or coins"},
    {"no reward", [](json& d) { d["mangDH"][3]["usd"] = 0; }, "mangDH[3]: pays either dollars or coins"},
    {"unknown kind", [](json& d) { d["mangDH"][1]["item"][0]["loai"] = 4; },
     "mangDH[1].item[0].loai: must be at most 3"},
    {"nothing asked", [](json& d) { d["mangDH"][1]["item"][0]["soluong"] = 0; },
     "mangDH[1].item[0].soluong: must be at least 1"},
    {"too many units", [](json& d) { d["mangDH"][1]["item"][0]["soluong"] = 100; },
     "mangDH[1].item[0].soluong: must be at most 99"},
    {"a fortune", [](json& d) { d["mangDH"][2]["usd"] = 5'000'000; }, "mangDH[2].usd: must be at most"},
    {"short level table", [](json& d) { d["CapDoDH"].erase(d["CapDoDH"].begin() + 28); },
     "CapDoDH: needs 29"},
    // With as many templates as slots a new order could never be drawn.
    {"no template to spare", [](json& d) { d["CapDoDH"][12] = 8; },
     "CapDoDH[12]: must offer more templates than the 8 slots"},
    {"fewer than the level before", [](json& d) { d["CapDoDH"][20] = 40; },
     "CapDoDH[20]: must not offer fewer"},
    {"more than there are", [](json& d) { d["CapDoDH"][28] = 500; }, "CapDoDH[28]: must be a whole number"},
    {"misspelt field", [](json& d) { d["mangDH"][0]["exps"] = 1; }, "mangDH[0].exps: unknown field"},
};

TEST(OrderCatalogue, ABrokenFileIsRefusedWithTheProblem) {
  for (const Case& c : kCases) {
    // Each case starts from the intact file, so the reported problem can come only from its own
    // edit.
    json doc = shippedOrders();
    c.change(doc);
    DataDonHang table;
    auto error = DataDonHang::parse("orders.json", doc.dump(), table);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->file, "orders.json");
    EXPECT_NE(error->problem.find(c.problem), std::string::npos) << c.what << ": " << error->message();
  }
}

// Goods are checked in two stages: parse looks at the document alone, and checkGoods then looks up
// each id in the tables held by the registry.
TEST(OrderCatalogue, EveryRequestedGoodMustBeInItsTableOnceTheTableIsLoaded) {
  test::LoadedCatalogues loaded;
  ASSERT_FALSE(loaded.error);
  // The crop ids 14 and 15 and the factory ids 26 and 27 straddle the ends of their tables, so one
  // step too far is refused. Kinds 1 and 2 pass because their tables are not among the loaded
  // ones, and an id cannot be checked against an absent table.
  const struct {
    int loai, id;
    bool refused;
  } cases[] = {{0, 14, false}, {0, 15, true}, {3, 26, false}, {3, 27, true}, {1, 9, false}, {2, 9, false}};
  for (const auto& c : cases) {
    json doc = shippedOrders();
    doc["mangDH"][5]["item"][0] = {{"loai", c.loai}, {"idItem", c.id}, {"soluong", 1}};
    DataDonHang table;
    // Parsing must succeed even for crop 15, because an id without a row is a matter for
    // checkGoods.
    ASSERT_FALSE(DataDonHang::parse("orders.json", doc.dump(), table));
    auto error = DataDonHang::checkGoods("orders.json", table, loaded.registry);
    EXPECT_EQ(bool(error), c.refused) << c.loai << "/" << c.id;
    if (error) {
      EXPECT_NE(error->problem.find("mangDH[5].item[0].idItem: no good"), std::string::npos);
    }
  }
}

// Every goods table and the orders, in start-up order.
struct AllTables {
  test::LoadedCatalogues loaded;
  // Points into the registry held by loaded, so it is valid only as long as this object. It may be
  // null after a failed load, which is why the tests assert on loaded.error before using it.
  const DataDonHang* orders = nullptr;
  AllTables() {
    eng::Assets assets(ISOFARM_DATA_DIR);
    // The orders come last because their goods refer to the other tables. Once a load fails the
    // remaining ones are skipped, so the first error is the one reported.
    for (auto load : {&DataVatNuoi::load, &DataCayLauNam::load, &DataDonHang::load})
      if (!loaded.error) loaded.error = load(assets, loaded.registry);
    orders = loaded.registry.get<DataDonHang>(CatalogueKind::DonHang);
  }
};

// Warehouse price of one unit. idItem indexes the table directly without a range check, so the
// good must already be known to have a row; a kind other than 0, 1 or 2 is read as a factory good.
int salePrice(const test::LoadedCatalogues& loaded, const Item& good) {
  switch (good.loai) {
    case 0:
      return loaded.crops()->data[size_t(good.idItem)].giaban;
    case 1:
      return loaded.registry.get<DataCayLauNam>(CatalogueKind::CayLauNam)->data[size_t(good.idItem)].giaban;
    case 2:
      return loaded.registry.get<DataVatNuoi>(CatalogueKind::VatNuoi)->data[size_t(good.idItem)].giaban;
    default:
      return loaded.goods()->mangTenSPNhaMay[size_t(good.idItem)].giaban;
  }
}

// The level from which a player can have the good in stock: crops by their own level, factory goods
// by the first recipe and factory that make them; -1 when its table is not loaded yet.
int unlockLevel(const test::LoadedCatalogues& loaded, const Item& good) {
  if (good.loai == 0) return loaded.crops()->data[size_t(good.idItem)].capmo;
  if (good.loai == 3) {
    // A recipe is usable once both it and its building are open, hence the larger of the two
    // levels; the smallest such value wins. With a building at 5 and recipe at 8, and another pair
    // at 6 and 7, the result is 7. A good that no recipe makes keeps 1000, which then fails the
    // comparison with the template's first level.
    int best = 1000;
    for (const auto& building : loaded.buildings()->data)
      for (const auto& recipe : building.vp)
        if (recipe.idvatpham == good.idItem) best = std::min(best, std::max(building.capmo, recipe.capmo));
    return best;
  }
  // Kinds 1 and 2 are read through the interface their tables share, so no switch on the concrete
  // table is needed here.
  auto* table = loaded.registry.get<LevelledCatalogue>(catalogueOfKind(good.loai));
  return table ? table->capmo(good.idItem) : -1;
}

TEST(OrderCatalogue, EachTemplateAsksOnlyForWhatItsFirstLevelCanMake) {
  AllTables all;
  ASSERT_FALSE(all.loaded.error) << all.loaded.error->message();
  for (int t = 0; t < DataDonHang::kAllTemplates; ++t) {
    // This is the earliest level at which the template can be drawn, so goods open by then are
    // open at later levels too.
    int first = all.orders->firstLevelOf(t);
    for (const Item& good : all.orders->mangDH[size_t(t)].item) {
      int unlock = unlockLevel(all.loaded, good);
      // Catches the -1 of an absent table, which would otherwise pass the upper bound below
      // unnoticed.
      EXPECT_GE(unlock, 1) << "template " << t << " asks for " << good.loai << "/" << good.idItem;
      EXPECT_LE(unlock, first) << "template " << t << " asks for " << good.loai << "/" << good.idItem;
    }
  }
}

TEST(OrderCatalogue, OrdersPayMoreThanTheWarehouseWould) {
  AllTables all;
  ASSERT_FALSE(all.loaded.error) << all.loaded.error->message();
  for (size_t t = 0; t < all.orders->mangDH.size(); ++t) {
    const mangDonHang& order = all.orders->mangDH[t];
    if (order.usd == 0) continue;  // a few orders pay coins, which no sale gives
    int value = 0;
    // Three units at 10 and two at 25 are worth 80, so such an order must pay at least 81: equal
    // pay fails.
    for (const Item& good : order.item) value += salePrice(all.loaded, good) * good.soluong;
    EXPECT_GT(order.usd, value) << "template " << t;
  }
}

}  // namespace
}  // namespace game
