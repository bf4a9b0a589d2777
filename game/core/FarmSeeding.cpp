#include "game/core/FarmSeeding.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "game/core/Catalogues.h"
#include "game/core/GameData.h"
#include "game/core/QVRSystem.h"

namespace game {

namespace {

void zeroEach(eng::Prefs& prefs, const char* keyword, CatalogueKind kind) {
  int rows = Catalogues::mmmRowCount(kind);
  for (int i = 0; i < rows; ++i) prefs.setInt(keyword + std::to_string(i), 0);
}

}  // namespace

void FarmSeeding::awake() {
  if (PlayerInfo* player = GameData::mPlayer()) mmmFarmStart(engine().prefs(), *player);
}

bool FarmSeeding::mmmFarmStart(eng::Prefs& prefs, PlayerInfo& player) {
  if (player.mmmItemGetAmount(Items::Level) <= 0)
    mmmSeedNewFarm(prefs, player);
  else
    player.mmmItemSet(Items::HuongDan, 0);
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
  prefs.setInt("move", 1);
  prefs.setString("chon", "a");
  return player.mmmItemGetAmount(Items::HuongDan) > 0;
}

void FarmSeeding::mmmSeedNewFarm(eng::Prefs& prefs, PlayerInfo& player) {
  player.mmmItemSet(Items::HuongDan, 1);
  player.mmmItemSet(Items::Level, 1);
  player.mmmItemSet(Items::Coin, 50);
  player.mmmItemSet(Items::Usd, 1000);
  player.mmmItemSet(Items::Congnhan, 10);
  player.mmmItemSet(Items::KinhNghiem, 0);
  player.mmmItemSet(Items::KinhNghiemMax, 30);
  prefs.setInt("succhuamax", 200);
  prefs.setInt("succhua", 0);
  prefs.setInt("hangrao", 0);
  prefs.setString("name", "Nhập tên");
  mmmSeedCounters(prefs);
  prefs.setInt("mothemdat", 6);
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
