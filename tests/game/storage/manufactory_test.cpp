/*
 * Follows one manufactory from its purchase through construction to a tap, a drag and its
 * demolition, reading money, workers and prefs around each step. Prices and workers come from the
 * DataCongTrinh row, so the tests hold when the table changes. buildAndReveal starts with
 * buyAndConfirm and leaves a finished building, which the drag and demolition tests need first. A
 * last suite checks that the shop cards are for sale.
 */
#include "game/storage/ManuFactory.h"

#include <gtest/gtest.h>

#include <string>

#include "game/build/DataCongTrinh.h"
#include "game/build/ItemBuild.h"
#include "game/factories/factory_steps.h"

namespace game::test {
namespace {

// The name is the tail of the building's own keys, as in lvcongtrinh80, while slcongtrinh8 counts
// the buildings of the kind.
constexpr const char* kName = "congtrinh80";

class ManufactoryFarm : public FactoryFarm {
 protected:
  const CongTrinh& row() { return DataCongTrinh::mmmGet()->data[size_t(DataCongTrinh::kManufactory)]; }

  void buyAndConfirm() {
    buyLikeTheShop(ManuFactory::kKind, kName);
    g.click("DialogDiChuyen/btnYes");
  }
  // Ends the construction by a message instead of waiting for it, then taps the building and lets
  // the reveal run out. A failed ASSERT here leaves only this helper, and the calling test goes
  // on.
  void buildAndReveal() {
    buyAndConfirm();
    ASSERT_TRUE(g.run(std::string("send ") + kName + " xaynhanh"));
    g.wait(1.5);
    tap(kName);
    g.wait(3);
  }
};

TEST_F(ManufactoryFarm, FirstPlacementPaysTakesWorkersAndWritesANewFactorysKeys) {
  int usd = factoryPlayer().mmmItemGetAmount(Items::Usd),
      workers = factoryPlayer().mmmItemGetAmount(Items::Congnhan);
  buyAndConfirm();
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Usd), usd - row().giamuausd);
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Congnhan), workers - row().congnhan);
  EXPECT_EQ(pref("slcongtrinh8"), 1);
  for (auto [keyword, value] : {std::pair{"lv", 1}, {"lvupgrade", 1}, {"slosanxuat", 1}, {"quay", 1}})
    EXPECT_EQ(pref(keyword + std::string(kName)), value) << keyword;
  // For these two only the presence of the key is checked, not its value.
  for (const char* keyword : {"dangsanxuat", "hoanthanh"})
    EXPECT_TRUE(prefs().hasKey(keyword + std::string(kName)));
}

TEST_F(ManufactoryFarm, UnderConstructionATapDoesNothingOnceBuiltItIsComingSoon) {
  buyAndConfirm();
  tap(kName);
  EXPECT_FALSE(g.visible("DialogTimeXay/0")) << "the manufactory never opens the construction timer";
  EXPECT_FALSE(noticeShown("comingsoon"));
  buildAndReveal();
  g.wait(3);
  tap(kName);
  EXPECT_TRUE(noticeShown("comingsoon"));
}

// Moving it ends with a release over it; that is no tap.
TEST_F(ManufactoryFarm, ReleasingADragIsNoTap) {
  buildAndReveal();
  g.wait(3);
  ASSERT_TRUE(g.run(std::string("hold ") + kName + " 1.2"));
  // Proves that the hold picked the building up; without this the missing notice below would say
  // nothing about drags.
  ASSERT_TRUE(g.visible("DialogDiChuyen/btnYes"));
  ASSERT_TRUE(g.run(std::string("drag ") + kName + " 1.5 0.8"));
  g.frames(2);
  EXPECT_FALSE(noticeShown("comingsoon"));
}

TEST_F(ManufactoryFarm, DemolitionRefundsAndGivesTheWorkersBack) {
  buildAndReveal();
  int usd = factoryPlayer().mmmItemGetAmount(Items::Usd),
      workers = factoryPlayer().mmmItemGetAmount(Items::Congnhan);
  ASSERT_TRUE(g.run(std::string("hold ") + kName + " 1.2"));
  g.click("DialogDiChuyen/btnDelete");
  g.click("DialogPhaHuy/Panel/btnYes");
  g.frames(2);
  // The refund is the price less 10, so buying and demolishing costs 10 dollars in all, while the
  // workers come back in full.
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Usd), usd + row().giamuausd - 10);
  EXPECT_EQ(factoryPlayer().mmmItemGetAmount(Items::Congnhan), workers + row().congnhan);
  EXPECT_FALSE(prefs().hasKey("x" + std::string(kName)));
  EXPECT_EQ(g.scene().find(kName), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using ShopCards = FactoryFarm;

// Every factory and the manufactory can be bought: their shop cards no longer say "comingsoon".
TEST_F(ShopCards, FactoryCardsAreForSale) {
  // Both ends are included, which counts on the manufactory's row coming after those of the
  // factories.
  for (int row = DataCongTrinh::kFirstFactory; row <= DataCongTrinh::kManufactory; ++row) {
    eng::Node* card = g.scene().find(ItemBuild::entryName(ItemBuild::Loai::Congtrinh, row));
    ASSERT_NE(card, nullptr) << row;
    EXPECT_TRUE(card->getComponent<ItemBuild>()->available()) << row;
  }
}

}  // namespace
}  // namespace game::test
