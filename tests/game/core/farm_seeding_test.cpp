/*
 * Checks what opening the farm writes for a new player: stock counters for the catalogue rows,
 * starting capacity, land prices, settings and the tutorial flag. Two cases load the farm with
 * untilFarm, and one calls mmmFarmStart directly on a profile built by hand. Expected key names
 * are built from the loaded row counts, so the checks follow the tables when rows are added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/Catalogues.h"
#include "game/core/FarmSeeding.h"
#include "game/core/QVRSystem.h"
#include "game/core/harness_steps.h"

namespace game {
namespace {

TEST(FarmSeeding, NewFarmZeroesTheCountersOfEveryLoadedCatalogue) {
  GameHarness g;
  ASSERT_NE(Catalogues::mIns, nullptr);
  // The shipped crop, building, goods, livestock and orchard tables.
  const std::string kinds = std::to_string(Catalogues::mmmRowCount(CatalogueKind::VatNuoi));
  const std::string orchards = std::to_string(Catalogues::mmmRowCount(CatalogueKind::CayLauNam));
  // The second livestock row is checked by name below (slchuong1), so the table needs at least two
  // rows.
  ASSERT_GT(Catalogues::mmmRowCount(CatalogueKind::VatNuoi), 1);
  ASSERT_GT(Catalogues::mmmRowCount(CatalogueKind::CayLauNam), 0);
  const std::string crops = std::to_string(Catalogues::mmmRowCount(CatalogueKind::NongSan));
  // Counters are numbered from 0. With 10 crops slnongsan9 is the last key, and slnongsan10, built
  // from the count itself, must not exist.
  const std::string lastCrop = std::to_string(Catalogues::mmmRowCount(CatalogueKind::NongSan) - 1);
  const std::string buildings = std::to_string(Catalogues::mmmRowCount(CatalogueKind::CongTrinh));
  const std::string goods = std::to_string(Catalogues::mmmRowCount(CatalogueKind::SanPhamNhaMay));
  const std::string decorations = std::to_string(Catalogues::mmmRowCount(CatalogueKind::TrangTri));
  ASSERT_GT(Catalogues::mmmRowCount(CatalogueKind::TrangTri), 0);
  // With more than three crops, slnongsan2 is a middle row and differs from the last one, which is
  // checked separately.
  ASSERT_GT(Catalogues::mmmRowCount(CatalogueKind::NongSan), 3);
  g.prefs().setInt("slnongsan2", 8);  // a stale count from nowhere is overwritten
  test::untilFarm(g);

  struct Expect {
    std::string key;
    bool present;
    int value;
  } keys[] = {
      {"slnongsan0", true, 5},
      {"slnongsan2", true, 0},
      {"slnongsan" + lastCrop, true, 0},
      {"slnongsan" + crops, false, 0},
      {"slchuong1", true, 0},
      {"slsanphamvatnuoi1", true, 0},
      {"slchuong" + kinds, false, 0},
      {"slsanphamnhamay26", true, 0},
      {"slsanphamnhamay" + goods, false, 0},
      {"slqua0", true, 0},
      {"slqua" + orchards, false, 0},
      {"slcaylaunam0", true, 0},
      {"slcongtrinh0", true, 0},
      {"slcongtrinh" + buildings, false, 0},
      {"sltrangtri0", true, 0},
      {"sltrangtri" + decorations, false, 0},
      {"succhua", true, 5},
      {"mothemdat", true, 6},
      {"mothemdatmax", true, 7},
      {"levelmodat", true, 2},
      {"giamothemdatcoin", true, 10},
      {"giamothemdatusd", true, 100},
      {"music", true, 1},
      {"sound", true, 1},
      {"hangrao", true, 0},
      {"move", true, 1},
  };
  for (const Expect& e : keys) {
    // Presence is checked apart from the value, because a counter stored as 0 is not the same as a
    // missing key.
    EXPECT_EQ(g.prefs().hasKey(e.key), e.present) << e.key;
    if (e.present) {
      EXPECT_EQ(g.prefs().getInt(e.key), e.value) << e.key;
    }
  }
  EXPECT_EQ(g.prefs().getString("chon"), "a");
}

TEST(FarmSeeding, TutorialStartsOnlyForANewPlayer) {
  GameHarness g;
  g.frames(1);
  eng::Prefs& prefs = g.prefs();
  PlayerInfo fresh;
  fresh.mmmItemAdd(Items::Level, -3);  // a level below 1 also means a new player
  // Starting the farm resets experience to 0, and that has to remove this entry from arrItem
  // rather than keep it with amount 0.
  fresh.mmmItemSet(Items::KinhNghiem, 12);
  EXPECT_TRUE(FarmSeeding::mmmFarmStart(prefs, fresh));
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::HuongDan), 1);
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::Level), 1);
  for (const PlayerItem& item : fresh.arrItem)
    EXPECT_NE(item.mItems, Items::KinhNghiem) << "experience 0 is no entry";
  // The first call raised the level to 1, so this one takes the returning path and clears the
  // tutorial flag.
  EXPECT_FALSE(FarmSeeding::mmmFarmStart(prefs, fresh)) << "the same player is now returning";
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::HuongDan), 0);
  EXPECT_EQ(fresh.mmmItemGetAmount(Items::Level), 1);
}

TEST(FarmSeeding, RefreshesTheHud) {
  GameHarness g;
  int refreshes = 0;
  // Registered before the farm loads, because the single refresh happens during loading.
  QVRSystem::mmmEventEnable(QVRSystem::EVENT_UITEXT, &refreshes, [&](const eng::Arg&) { ++refreshes; });
  test::untilFarm(g);
  EXPECT_EQ(refreshes, 1);
  // The listener refers to `refreshes`, which is destroyed before the harness, so it is removed
  // first.
  QVRSystem::mmmEventDisable(QVRSystem::EVENT_UITEXT, &refreshes);
}

}  // namespace
}  // namespace game
