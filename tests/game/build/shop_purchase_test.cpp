/*
 * Buys crop plots by clicking through the shop and the placement dialog, then checks the charge,
 * the counters, the stored keys, the mission reports and the shown prices. ShopFarm's SetUp gives
 * a returning player 1000 dollars, 50 coins, 10 workers and level 3, so expected amounts are those
 * less the catalogue row. A purchase has two stages: the buy button creates a plot in move mode,
 * and btnYes charges and records it. The steps therefore run in the order open, buy, confirm.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/ui/button.h"
#include "game/build/DataCongTrinh.h"
#include "game/build/ShopBuild.h"
#include "game/build/ShopBuildRows.h"
#include "game/build/shop_world.h"
#include "game/core/report_listener.h"
#include "game/crops/Odat.h"

namespace game::test {
namespace {

// The authored catalogue and the real crop plot, bought through the interface as a player would.
using ShopPurchase = ShopFarm;

// Needs a started game, because the catalogue singleton is dereferenced here. Taking prices from
// the row keeps the checks right when the authored numbers change.
const CongTrinh& plotRow() {
  return DataCongTrinh::mmmGet()->data[DataCongTrinh::kOdat];
}

TEST_F(ShopPurchase, APlotBoughtWithDollarsIsPlacedThenChargedAndCounted) {
  ASSERT_NE(DataCongTrinh::mmmGet(), nullptr);
  int workers = amount(Items::Congnhan);
  open();
  g.click("odat");
  g.click("btnBuyUsd");
  eng::Node* plot = find("congtrinh00");
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(plot->getComponent<Odat>(), nullptr);
  EXPECT_TRUE(plot->getComponent<Odat>()->checkDiChuyen);
  EXPECT_TRUE(DialogMove::isOpen);
  EXPECT_FALSE(shopOpen());
  EXPECT_EQ(amount(Items::Usd), 1000) << "paid on placement, not on purchase";

  g.click("DialogDiChuyen/btnYes");
  EXPECT_FALSE(DialogMove::isOpen);
  EXPECT_EQ(amount(Items::Usd), 1000 - plotRow().giamuausd);
  EXPECT_EQ(amount(Items::Coin), 50);
  EXPECT_EQ(amount(Items::Congnhan), workers - plotRow().congnhan);
  EXPECT_EQ(g.prefs().getInt("slcongtrinh0"), 1);
  EXPECT_TRUE(g.prefs().hasKey("xcongtrinh00"));

  // No entry is clicked this time, so the reopened shop must already have the plot selected.
  open();
  g.click("btnBuyUsd");
  EXPECT_NE(find("congtrinh01"), nullptr) << "the next plot takes the next number";
}

// Bought while the view rests on the last plot, each new plot starts beside it on free ground, in
// view, and can be confirmed where it stands.
TEST_F(ShopPurchase, ANewPurchaseStartsOnFreeGroundInView) {
  lookAtFreeGround();
  Manager& grid = *Manager::instance;
  eng::Node* camera = g.engine().mainCamera()->node();
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("plot " + std::to_string(n));
    // Read before buying, because the camera ends up on the placed plot and the distance below is
    // measured from the earlier view.
    eng::Vec3 view = camera->position();
    open();
    g.click("odat");
    g.click("btnBuyUsd");
    g.frames(2);
    Placeable* plot = placeable("congtrinh0" + std::to_string(n));
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(g.query("visible DialogDiChuyen/btnYes") == "1");
    EXPECT_TRUE(DialogMove::instance->btnYes->interactable()) << "it starts on free ground";
    Cell at = grid.FindNodeInMaps(plot->node()->position()), centre = grid.FindNodeInMaps(view);
    // The larger of the two axis distances counts, so offsets of 5 and -9 cells make 9, which is
    // within 12.
    EXPECT_LE(std::max(std::abs(at.x - centre.x), std::abs(at.z - centre.z)), 12)
        << "near the view it was bought in";
    g.click("DialogDiChuyen/btnYes");
    g.wait(0.6);  // the camera stays on the plot just placed
  }
}

// The missions hear of the first placement only; moving the plot later is no new building.
TEST_F(ShopPurchase, TheFirstPlacementIsReportedToTheMissionsAsABuilding) {
  // Listening starts before the purchase, so a report sent too early would be caught.
  ReportListener listener(g.scene());
  open();
  g.click("odat");
  g.click("btnBuyUsd");
  EXPECT_TRUE(listener.heard().empty()) << "nothing is built before it is confirmed";
  g.click("DialogDiChuyen/btnYes");
  std::vector<HeardReport> expected = {
      {names::kDialogMission, "checknvXaydung", {DataCongTrinh::kOdat, "congtrinh", 1}}};
  EXPECT_EQ(listener.heard(), expected);
  g.run("send congtrinh00 BeginMove");
  g.click("DialogDiChuyen/btnYes");
  EXPECT_EQ(listener.heard(), expected);
}

TEST_F(ShopPurchase, ThePlotEntryShowsTheCatalogueRowAndEveryCrop) {
  open();
  // Nothing is clicked after opening, so these are the prices of the entry the shop selects by
  // itself.
  EXPECT_EQ(g.text("ShopBuild/btnBuyUsd"), std::to_string(plotRow().giamuausd));
  EXPECT_EQ(g.text("ShopBuild/btnBuyCoin"), std::to_string(plotRow().giamuacoin));
  EXPECT_EQ(g.text("odat/Price"), std::to_string(plotRow().giamuausd));
  EXPECT_EQ(int(ShopBuild::instance->mRT_Product->childCount()),
            Catalogues::mmmRowCount(CatalogueKind::NongSan));
  int entries = 0;
  for (ItemBuild::Loai loai :
       {ItemBuild::Loai::Congtrinh, ItemBuild::Loai::Chuong, ItemBuild::Loai::CayLauNam})
    entries += ShopBuildRows::mmmCount(loai);
  EXPECT_EQ(int(ShopBuild::instance->mangSelect.size()), entries);
}

}  // namespace
}  // namespace game::test
