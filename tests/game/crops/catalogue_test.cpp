// The authored catalogues load and hold what the game relies on by id, and their numbers make a
// playable economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/crops/catalogue_fixture.h"

namespace game {
namespace {

using Loai = DataCongTrinh::Loai;

class AuthoredCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(loaded.error) << loaded.error->message();
    crops = &loaded.crops()->data;
    goods = loaded.goods();
    buildings = &loaded.buildings()->data;
  }

  // The building whose recipes make good id; -1 when none does.
  int makerOf(int good) const {
    for (size_t b = 0; b < buildings->size(); ++b)
      for (const VatPham& recipe : (*buildings)[b].vp)
        if (recipe.idvatpham == good) return int(b);
    return -1;
  }

  test::LoadedCatalogues loaded;
  const std::vector<NongSan>* crops = nullptr;
  const DataSanPhamNhaMay* goods = nullptr;
  const std::vector<CongTrinh>* buildings = nullptr;
};

TEST_F(AuthoredCatalogue, EveryTableLoadsWithTheRowsTheGameAddresses) {
  EXPECT_GE(crops->size(), 12u);
  EXPECT_GE(goods->mangTenSPNhaMay.size(), 27u);
  EXPECT_EQ(goods->mangSpNhaMay.size(), goods->mangTenSPNhaMay.size());
  EXPECT_GE(buildings->size(), 9u);
  EXPECT_LE(buildings->size(), 10u);
  // Each scene builds the process objects again; the tables read first stay.
  eng::Assets assets(ISOFARM_DATA_DIR);
  ASSERT_FALSE(DataNongSan::load(assets, loaded.registry));
  EXPECT_EQ(&loaded.crops()->data, crops);
}

TEST_F(AuthoredCatalogue, EachFactoryMakesItsOwnGoods) {
  const std::map<int, std::set<int>> makes = {
      {2, {12, 13, 14, 15, 16, 17}}, {3, {18}},   {4, {22}},
      {5, {0, 1, 2, 3, 4}},          {6, {5, 6}}, {7, {7, 8, 9, 10, 11}}};
  for (size_t b = 0; b < buildings->size(); ++b) {
    std::set<int> made;
    for (const VatPham& recipe : (*buildings)[b].vp) made.insert(recipe.idvatpham);
    auto expected = makes.find(int(b));
    EXPECT_EQ(made, expected == makes.end() ? std::set<int>{} : expected->second) << "building " << b;
  }
}

TEST_F(AuthoredCatalogue, ManureAndDryLeavesComeFromPensAndOrchardsAndFeedFromCrops) {
  EXPECT_EQ(makerOf(DataSanPhamNhaMay::kManure), -1);
  EXPECT_EQ(makerOf(DataSanPhamNhaMay::kDryLeaves), -1);
  for (const VatPham& recipe : (*buildings)[2].vp)
    for (const NguyenLieu& item : recipe.nl) EXPECT_EQ(item.loai, Loai::nongsan) << recipe.namevp;
}

// The tutorial buys a plot, a small house and the feed mill at level 1, then makes the first feed
// from the five starting crops of kind 0.
TEST_F(AuthoredCatalogue, TheTutorialCanBuyAndProduceAtLevelOne) {
  int dollars = 0;
  for (int b : {DataCongTrinh::kOdat, DataCongTrinh::kSmallHouse, DataCongTrinh::kFirstFactory}) {
    EXPECT_EQ((*buildings)[size_t(b)].capmo, 1) << b;
    dollars += (*buildings)[size_t(b)].giamuausd;
  }
  EXPECT_LE(dollars, 600);  // of the 1000 a new farm starts with; the pen and seeds need the rest
  const VatPham& first = (*buildings)[2].vp.at(0);
  EXPECT_EQ(first.idvatpham, DataSanPhamNhaMay::kFeedOfKind0);
  EXPECT_EQ(first.capmo, 1);
  ASSERT_EQ(first.nl.size(), 1u);
  EXPECT_EQ(first.nl[0].loai, Loai::nongsan);
  EXPECT_EQ(first.nl[0].id, 0);
  EXPECT_LE(first.nl[0].sl, 5);
}

TEST_F(AuthoredCatalogue, CropsGrowLongerAndUnlockLaterDownTheList) {
  EXPECT_EQ(crops->front().capmo, 1);
  EXPECT_LE(crops->front().time, 60);
  EXPECT_GE(crops->back().time, 3600);
  EXPECT_GE(crops->back().capmo, 25);
  EXPECT_LE(crops->back().capmo, 30);
  for (size_t i = 1; i < crops->size(); ++i) {
    const NongSan& before = (*crops)[i - 1];
    const NongSan& crop = (*crops)[i];
    EXPECT_GE(crop.capmo, before.capmo) << crop.name;
    EXPECT_GT(crop.time, before.time) << crop.name;
    EXPECT_GE(crop.exp, before.exp) << crop.name;
  }
}

// A level-1 plot yields sanluong units: selling them must pay more than the seed cost.
TEST_F(AuthoredCatalogue, EveryHarvestSellsForMoreThanItsSeed) {
  for (const NongSan& crop : *crops) EXPECT_GT(crop.sanluong * crop.giaban, crop.giamua) << crop.name;
}

TEST_F(AuthoredCatalogue, RecipesUnlockNoEarlierThanTheirFactoryAndTheirIngredients) {
  std::map<int, int> goodUnlock;
  for (const CongTrinh& building : *buildings)
    for (const VatPham& recipe : building.vp) goodUnlock[recipe.idvatpham] = recipe.capmo;
  for (const CongTrinh& building : *buildings) {
    for (const VatPham& recipe : building.vp) {
      EXPECT_GE(recipe.capmo, building.capmo) << recipe.namevp;
      EXPECT_LE(recipe.capmo, 30) << recipe.namevp;
      for (const NguyenLieu& item : recipe.nl) {
        int unlock = 1;
        if (item.loai == Loai::nongsan) unlock = (*crops)[size_t(item.id)].capmo;
        if (item.loai == Loai::spnhamay && goodUnlock.count(item.id)) unlock = goodUnlock[item.id];
        EXPECT_GE(recipe.capmo, unlock) << recipe.namevp;
      }
    }
  }
}

// What a factory makes must sell for more than the crops, goods and dollars it used (animal
// products and fruit only add to the cost, so this is the least a recipe must earn).
TEST_F(AuthoredCatalogue, MadeGoodsSellForMoreThanTheirKnownIngredients) {
  for (const CongTrinh& building : *buildings) {
    for (const VatPham& recipe : building.vp) {
      int cost = 0;
      for (const NguyenLieu& item : recipe.nl) {
        if (item.loai == Loai::nongsan) cost += item.sl * (*crops)[size_t(item.id)].giaban;
        if (item.loai == Loai::spnhamay) cost += item.sl * goods->mangTenSPNhaMay[size_t(item.id)].giaban;
        if (item.loai == Loai::tien) cost += item.sl;
      }
      EXPECT_GT(recipe.sanluong * goods->mangTenSPNhaMay[size_t(recipe.idvatpham)].giaban, cost)
          << recipe.namevp;
    }
  }
}

TEST_F(AuthoredCatalogue, RecipesShowTheirGoodUnlessTheySayOtherwise) {
  for (const CongTrinh& building : *buildings) {
    for (const VatPham& recipe : building.vp) {
      EXPECT_EQ(recipe.namevp, goods->mangTenSPNhaMay[size_t(recipe.idvatpham)].eng);
      EXPECT_EQ(recipe.iconOpen, goods->mangSpNhaMay[size_t(recipe.idvatpham)]);
      EXPECT_EQ(recipe.giaban, goods->mangTenSPNhaMay[size_t(recipe.idvatpham)].giaban);
    }
  }
}

TEST_F(AuthoredCatalogue, FindsTheFactoryOfAProductByNameIgnoringCase) {
  const DataCongTrinh& table = *loaded.buildings();
  const struct {
    const char* name;
    int building;
  } cases[] = {{"cowfeed", 2},  {"COWFEED", 2}, {"Humus", 4}, {"humus", 4}, {"bread", 5},
               {"doughnut", 7}, {"manure", -1}, {"cow", -1},  {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(table.mmmIDCongtrinh(c.name), c.building) << c.name;
}

}  // namespace
}  // namespace game
