/*
 * Checks that goods made in a factory can be spent by another object on the farm. Each test writes
 * a factory and a consumer into prefs, reopens the game so that both are rebuilt from those keys,
 * makes one item of the factory's first recipe through the dialog and taps the factory to collect
 * it. The consumer is then used, and the shared stock counter is compared with its value just
 * before. The saves must come before reopenAfter, because the farm is rebuilt there.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/factories/DataSanPhamNhaMay.h"
#include "game/factories/factory_steps.h"
#include "game/livestock/ChuongVatNuoi.h"
#include "game/livestock/DataVatNuoi.h"
#include "game/storage/Inventory.h"

namespace game::test {
namespace {

// What the factories make is what the other objects use: feed for the pens, fertiliser for plots.
class FactoryGoodsUse : public FactoryFarm {
 protected:
  // A building saved in an earlier session at cell (i, j): its position keys and level.
  void savePlaced(const std::string& name, const std::string& counter, int i, int j) {
    // Writing 1 outright covers only an instance whose name ends in 0, as in the tests below;
    // saveFactory derives the count from that digit and keeps a larger one.
    prefs().setInt(counter, 1);
    // The qualifier is required, since this member hides the namespace function of the same name.
    game::test::savePlaced(prefs(), name, i, j);
  }

  void lookAt(const std::string& name) {
    eng::Node* node = g.scene().find(name);
    ASSERT_NE(node, nullptr) << name;
    eng::Vec3 at = node->child(1)->position();
    Manager::instance->MoveCam(at.x, at.y);
    g.wait(1);
  }

  // One item of the factory's first recipe, made and collected through the interface.
  void makeFirstRecipe(const std::string& factoryName, int row) {
    lookAt(factoryName);
    openDialog(factoryName);
    produce(0);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on and checks
    // the stock itself.
    ASSERT_EQ(pref("dangsanxuat" + factoryName), 1) << "the first recipe was not queued";
    g.click("DialogNhaMay/Panel/btnClose");
    // The catalogue time holds for level 1, which saveFactory writes by default; the mill's 60 s
    // recipe gives a 61 s wait.
    g.wait(DataCongTrinh::mmmGet()->data[size_t(row)].vp[0].timesanxuat + 1);
    g.frames(2);
    tap(factoryName);
  }
};

TEST_F(FactoryGoodsUse, FeedFromTheFeedMillFeedsAPen) {
  saveFactory(kMill, kMillRow, 20, 12);
  savePlaced("chuong00", "slchuong0", 14, 12);
  prefs().setString("trangthaichuong00", "doi");
  reopenAfter(1);
  g.run("send UIDaily mmmClose");
  int feed = DataVatNuoi::feedOf(0);
  ASSERT_EQ(DataCongTrinh::mmmGet()->data[kMillRow].vp[0].idvatpham, feed)
      << "the mill's first recipe feeds pen 0";
  makeFirstRecipe(kMill, kMillRow);
  int made = Inventory::goodsCount(prefs(), Loai::spnhamay, feed);
  ASSERT_GE(made, DataVatNuoi::kMealFeed);
  ASSERT_TRUE(g.run("send chuong00 choVatNuoiAn")) << g.takeErrors();
  EXPECT_EQ(Inventory::goodsCount(prefs(), Loai::spnhamay, feed), made - DataVatNuoi::kMealFeed);
  EXPECT_NE(prefs().getString("trangthaichuong00"), "doi") << "the pen ate";
}

TEST_F(FactoryGoodsUse, FertiliserFromTheComposterFertilisesAPlot) {
  // The name is row then instance, so congtrinh40 is instance 0 of row 4 and the row constant must
  // agree with it.
  const std::string composter = "congtrinh40", plot = "congtrinh00";
  constexpr int kComposterRow = 4;
  saveFactory(composter, kComposterRow, 20, 12);
  savePlaced(plot, "slcongtrinh0", 14, 12);
  for (const NguyenLieu& need : DataCongTrinh::mmmGet()->data[kComposterRow].vp[0].nl)
    setStock(Inventory::counterKey(Loai(int(need.loai)), need.id), need.sl);
  reopenAfter(1);
  g.run("send UIDaily mmmClose");
  makeFirstRecipe(composter, kComposterRow);
  int fertiliser = DataSanPhamNhaMay::kPlotFertiliser;
  ASSERT_GE(Inventory::goodsCount(prefs(), Loai::spnhamay, fertiliser), 1);
  int before = Inventory::goodsCount(prefs(), Loai::spnhamay, fertiliser);
  ASSERT_TRUE(g.run("send " + plot + " trongCay 0")) << g.takeErrors();
  lookAt(plot);
  tap(plot);
  g.wait(0.5);
  g.click("DialogXemTime/bg/bg/Actions/btnPhanBon");
  g.click("btnDungPhanBon");
  EXPECT_EQ(pref("dungphanbon" + plot), 1);
  EXPECT_EQ(Inventory::goodsCount(prefs(), Loai::spnhamay, fertiliser), before - 1);
}

TEST_F(FactoryGoodsUse, FertiliserFromTheSiloFertilisesAnOrchard) {
  const std::string silo = "congtrinh30", orchard = "caylaunam00";
  constexpr int kSiloRow = 3;
  saveFactory(silo, kSiloRow, 20, 12);
  savePlaced(orchard, "slcaylaunam0", 14, 12);
  prefs().setInt("dungphanbon" + orchard, 0);
  for (const NguyenLieu& need : DataCongTrinh::mmmGet()->data[kSiloRow].vp[0].nl)
    setStock(Inventory::counterKey(Loai(int(need.loai)), need.id), need.sl);
  reopenAfter(1);
  g.run("send UIDaily mmmClose");
  ASSERT_NE(g.scene().find(orchard), nullptr);
  makeFirstRecipe(silo, kSiloRow);
  int fertiliser = DataSanPhamNhaMay::kOrchardFertiliser;
  int made = Inventory::goodsCount(prefs(), Loai::spnhamay, fertiliser);
  ASSERT_GE(made, 1);
  // The message goes straight to the orchard, so no dialog is involved here, unlike the plot's
  // test.
  ASSERT_TRUE(g.run("send " + orchard + " DungPhanBon")) << g.takeErrors();
  EXPECT_EQ(pref("dungphanbon" + orchard), 1);
  EXPECT_EQ(Inventory::goodsCount(prefs(), Loai::spnhamay, fertiliser), made - 1);
}

}  // namespace
}  // namespace game::test
