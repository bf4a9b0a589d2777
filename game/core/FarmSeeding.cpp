/*
 * Decides at the start of the farm scene whether to seed a new farm, repair a profile without a
 * level, or only end the tutorial. Seeding needs both a level of 0 or less and a store without a
 * farm key. Counters get one key per catalogue row, so the catalogues have to be loaded first; a
 * kind without rows gets no zeroed counters.
 */
#include "game/core/FarmSeeding.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/LevelRules.h"
#include "game/core/QVRSystem.h"

namespace game {

namespace {

constexpr int32_t kStartCoin = 50, kStartUsd = 1000, kStartCongnhan = 10;

void zeroEach(eng::Prefs& prefs, const char* keyword, CatalogueKind kind) {
  int rows = Catalogues::mmmRowCount(kind);
  for (int i = 0; i < rows; ++i) prefs.setInt(keyword + std::to_string(i), 0);
}

}  // namespace

void FarmSeeding::awake() {
  if (PlayerInfo* player = GameData::mPlayer()) mmmFarmStart(engine().prefs(), *player);
}

bool FarmSeeding::mmmFarmStart(eng::Prefs& prefs, PlayerInfo& player) {
  bool newPlayer = player.mmmItemGetAmount(Items::Level) <= 0;
  if (newPlayer && !hasFarm(prefs)) {
    mmmSeedNewFarm(prefs, player);
  } else {
    // The repair comes before the tutorial is cleared and runs only for a lost level; a profile
    // that still has one keeps its amounts as they are.
    if (newPlayer) mmmRepairProfile(prefs, player);
    player.mmmItemSet(Items::HuongDan, 0);
  }
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
  prefs.setInt("move", 1);
  prefs.setString("chon", "a");
  // The other branch has just set HuongDan to 0, so this is true only after seeding.
  return player.mmmItemGetAmount(Items::HuongDan) > 0;
}

// Seeding writes both; no later step deletes them.
bool FarmSeeding::hasFarm(const eng::Prefs& prefs) {
  // One key is enough, so a store that lost some of them still counts as a farm.
  return prefs.hasKey("succhuamax") || prefs.hasKey("levelmodat") || prefs.hasKey("mothemdatmax");
}

int FarmSeeding::levelOfFarm(const eng::Prefs& prefs) {
  constexpr int kHighestLevel = 999;
  // Seeded at 2 and 7 on level 1.
  long long fromLand =
      std::max<long long>(prefs.getInt("levelmodat") - 1LL, prefs.getInt("mothemdatmax") - 6LL);
  // Example: levelmodat 5 and mothemdatmax 10 both tell level 4. The larger result wins, so one
  // key that lags behind does not lower the level.
  return int(std::clamp<long long>(fromLand, 1, kHighestLevel));
}

void FarmSeeding::mmmRepairProfile(const eng::Prefs& prefs, PlayerInfo& player) {
  // The level is only ever raised here, and the amounts below are filled only when they are 0 or
  // less, so whatever survived in the profile stays.
  int level = std::max(player.mmmItemGetAmount(Items::Level), levelOfFarm(prefs));
  player.mmmItemSet(Items::Level, level);
  if (player.mmmItemGetAmount(Items::KinhNghiemMax) <= 0)
    player.mmmItemSet(Items::KinhNghiemMax, kinhNghiemMaxAt(level));
  if (player.mmmItemGetAmount(Items::Usd) <= 0) player.mmmItemSet(Items::Usd, kStartUsd);
  if (player.mmmItemGetAmount(Items::Coin) <= 0) player.mmmItemSet(Items::Coin, kStartCoin);
  if (player.mmmItemGetAmount(Items::Congnhan) <= 0) player.mmmItemSet(Items::Congnhan, kStartCongnhan);
}

void FarmSeeding::mmmSeedNewFarm(eng::Prefs& prefs, PlayerInfo& player) {
  player.mmmItemSet(Items::HuongDan, 1);
  player.mmmItemSet(Items::Level, 1);
  player.mmmItemSet(Items::Coin, kStartCoin);
  player.mmmItemSet(Items::Usd, kStartUsd);
  player.mmmItemSet(Items::Congnhan, kStartCongnhan);
  player.mmmItemSet(Items::KinhNghiem, 0);
  player.mmmItemSet(Items::KinhNghiemMax, kFirstKinhNghiemMax);
  prefs.setInt("succhuamax", 200);
  prefs.setInt("succhua", 0);
  prefs.setInt("hangrao", 0);
  prefs.setString("name", "Nhập tên");
  // Has to follow the reset of "succhua" above, because the counters add the starting crops to it
  // and a later reset would lose them.
  mmmSeedCounters(prefs);
  prefs.setInt("mothemdat", 6);
  // levelOfFarm relies on this start value and on levelmodat: 7 - 6 and 2 - 1 both give level 1.
  // Changing either one means changing its offset there.
  prefs.setInt("mothemdatmax", 7);
  prefs.setInt("levelmodat", 2);
  prefs.setInt("giamothemdatcoin", 10);
  prefs.setInt("giamothemdatusd", 100);
  prefs.setInt("music", 1);
  prefs.setInt("sound", 1);
}

// The five starting crops count against storage.
void FarmSeeding::mmmSeedCounters(eng::Prefs& prefs) {
  zeroEach(prefs, "slnongsan", CatalogueKind::NongSan);
  // Has to follow zeroEach, which would set row 0 back to 0.
  prefs.setInt("slnongsan0", 5);
  prefs.setInt("succhua", prefs.getInt("succhua") + 5);
  zeroEach(prefs, "slqua", CatalogueKind::CayLauNam);
  zeroEach(prefs, "slcongtrinh", CatalogueKind::CongTrinh);
  zeroEach(prefs, "slchuong", CatalogueKind::VatNuoi);
  zeroEach(prefs, "slsanphamvatnuoi", CatalogueKind::VatNuoi);
  zeroEach(prefs, "sltrangtri", CatalogueKind::TrangTri);
  zeroEach(prefs, "slcaylaunam", CatalogueKind::CayLauNam);
  zeroEach(prefs, "slsanphamnhamay", CatalogueKind::SanPhamNhaMay);
}

}  // namespace game
