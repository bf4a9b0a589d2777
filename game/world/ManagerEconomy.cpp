// Manager: currencies, experience and levels, the level-up dialog and the flying rewards.
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/Catalogues.h"
#include "game/core/FarmReports.h"
#include "game/core/GameData.h"
#include "game/core/LevelRules.h"
#include "game/core/Names.h"
#include "game/core/QVRSystem.h"
#include "game/meta/QVRLanguage.h"
#include "game/meta/btnSetting.h"
#include "game/world/DialogLenLV.h"
#include "game/world/LevelledCatalogue.h"
#include "game/world/Manager.h"
#include "game/world/RecieveCoin.h"
#include "game/world/Templates.h"
#include "game/world/TutorialSteps.h"
#include "game/world/WorldData.h"

namespace game {

namespace {

// Changes the amount before raising EVENT_UITEXT, so a listener reads the new total. Without a
// player nothing is added, but the event is still raised.
void addItem(Items kind, int n) {
  if (PlayerInfo* player = GameData::mPlayer()) player->mmmItemAdd(kind, n);
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
}

// Reads 0 when there is no player, so tests such as "level is 10" simply fail and callers need no
// null check.
int amountOf(Items kind) {
  PlayerInfo* player = GameData::mPlayer();
  return player ? player->mmmItemGetAmount(kind) : 0;
}

// Factory products given at a level: 10 units each, whatever the storage holds.
constexpr std::array<std::pair<int, int>, 7> kLevelGifts{
    {{2, 12}, {3, 18}, {6, 13}, {8, 14}, {15, 15}, {17, 16}, {25, 17}}};

// Used for the product's stock, the storage counter and the number shown in the dialog, so the
// three agree.
constexpr int kGiftUnits = 10;
// The catalogues whose rows a level unlocks, in the order the level-up dialog lists them.
constexpr CatalogueKind kUnlockingKinds[] = {CatalogueKind::NongSan, CatalogueKind::CayLauNam,
                                             CatalogueKind::VatNuoi, CatalogueKind::CongTrinh,
                                             CatalogueKind::TrangTri};

// Boat cargo: the catalogue of each goods kind and the least quantity drawn (ten values from it).
struct CargoKind {
  CatalogueKind catalogue;
  int leastQuantity;
};
// The index in this table is what fillBoatCargo saves under "loaihang", so changing the order of
// the rows changes the meaning of cargo already saved.
constexpr std::array<CargoKind, 3> kCargoKinds{
    {{CatalogueKind::NongSan, 10}, {CatalogueKind::CayLauNam, 20}, {CatalogueKind::VatNuoi, 5}}};
// Slots are numbered 0 to 4 in the saved keys. unlockPier takes the presence of "loaihang0" as the
// sign that cargo was already drawn.
constexpr int kCargoSlots = 5;

// Collects the rows open at this level, including those opened at lower levels, whereas
// showUnlocks lists just the rows opened at exactly the new level. A catalogue that is not loaded
// gives an empty list.
std::vector<int> rowsUnlockedAt(CatalogueKind kind, int level) {
  std::vector<int> rows;
  const auto* catalogue = Catalogues::mIns ? Catalogues::mIns->get<LevelledCatalogue>(kind) : nullptr;
  if (!catalogue) return rows;
  for (int row = 0; row < catalogue->rowCount(); ++row)
    if (catalogue->capmo(row) <= level) rows.push_back(row);
  return rows;
}

}  // namespace

void Manager::TangUsd(int n) {
  addItem(Items::Usd, n);
}
void Manager::TangCoin(int n) {
  addItem(Items::Coin, n);
}
void Manager::tangCongNhan(int n) {
  addItem(Items::Congnhan, n);
}

// Kept in the saved settings rather than with the player's items. The sum stops at the integer
// limit instead of wrapping round.
void Manager::tangKho(int n) {
  eng::Prefs& prefs = engine().prefs();
  prefs.setInt("succhua", eng::saturatingAdd(prefs.getInt("succhua"), n));
}

void Manager::tangEnergy(int) {
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
}

// One level at most per call: a surplus beyond the new requirement waits for the next call.
void Manager::TangKinhNghiem(int n) {
  PlayerInfo* player = GameData::mPlayer();
  if (!player) return;
  // With 90 experience, a requirement of 100 and a gain of 130, the total of 220 passes the
  // requirement: 100 is taken off, 120 stays, and the level rises by one.
  player->mmmItemAdd(Items::KinhNghiem, n);
  int max = player->mmmItemGetAmount(Items::KinhNghiemMax);
  if (player->mmmItemGetAmount(Items::KinhNghiem) >= max) {
    player->mmmItemAdd(Items::KinhNghiem, -max);
    // The rise is worked out from the level being left, so this must come before the level is
    // raised.
    player->mmmItemAdd(Items::KinhNghiemMax, requirementRise(player->mmmItemGetAmount(Items::Level)));
    player->mmmItemAdd(Items::Level, 1);
    // Called after the raise because the dialog code reads the level again from the player.
    hienDialogLenLevel();
  }
  QVRSystem::mmmEventCall(QVRSystem::EVENT_UITEXT);
}

// Closes the mission dialog, gives the level's goods, and only then asks for new missions, so
// these are made with the gift already in stock. The dialog is shown before its list of unlocks is
// filled in.
void Manager::hienDialogLenLevel() {
  int level = amountOf(Items::Level);
  scene().send(names::kDialogMission, "Close");
  levelGift(level);
  scene().send(names::kDialogMission, "sinhNhiemvutrongGame");
  if (dialogLenLV) dialogLenLV->Show(level);
  eng::Prefs& prefs = engine().prefs();
  prefs.setInt("mothemdatmax", eng::saturatingAdd(prefs.getInt("mothemdatmax"), 1));
  prefs.setInt("levelmodat", eng::saturatingAdd(prefs.getInt("levelmodat"), 1));
  // Paid at each level-up, besides the goods that levelGift gives at certain levels.
  TangCoin(5);
  TangUsd(200);
  if (btnSetting::instance) btnSetting::instance->quaLevel();
  // From level 32 on, the dialog gets no new list of unlocks.
  if (level < 32) showUnlocks(level);
}

// At level 6, for example, the table gives product 13: "slsanphamnhamay13" and the storage counter
// both rise by 10. A level that is not in the table gives nothing.
void Manager::levelGift(int level) {
  for (auto [giftLevel, product] : kLevelGifts) {
    if (giftLevel != level) continue;
    eng::Prefs& prefs = engine().prefs();
    std::string key = "slsanphamnhamay" + std::to_string(product);
    prefs.setInt(key, eng::saturatingAdd(prefs.getInt(key), kGiftUnits));
    tangKho(kGiftUnits);
    report::stockChanged(scene());  // the gift may cover an order
  }
}

// The gift and every catalogue row this level unlocks, each with its own picture and name, then
// what the authored list adds that no catalogue describes.
void Manager::showUnlocks(int level) {
  if (!dialogLenLV) return;
  std::vector<ItemLv> entries;
  const Catalogues* catalogues = Catalogues::mIns;
  // The gift is listed only if its product has a row in this catalogue, since the picture and name
  // come from there. The goods themselves were given by levelGift either way.
  const auto* goods = catalogues ? catalogues->get<ShownCatalogue>(CatalogueKind::SanPhamNhaMay) : nullptr;
  for (auto [giftLevel, product] : kLevelGifts)
    if (giftLevel == level && goods && product < goods->rowCount())
      entries.push_back({goods->iconOf(product), kGiftUnits, goods->nameOf(product)});
  // Unlocked rows carry 0 where the gift carries its units. A row without a picture is left out of
  // the list.
  for (CatalogueKind kind : kUnlockingKinds) {
    const auto* rows = catalogues ? catalogues->get<LevelledCatalogue>(kind) : nullptr;
    for (int row = 0; rows && row < rows->rowCount(); ++row)
      if (rows->capmo(row) == level && !rows->iconOf(row).empty())
        entries.push_back({rows->iconOf(row), 0, rows->nameOf(row)});
  }
  const WorldData* data = WorldData::current();
  if (const mangLenLevel* authored = data ? data->levels.of(level) : nullptr)
    entries.insert(entries.end(), authored->items.begin(), authored->items.end());
  // Passed on even when empty.
  dialogLenLV->setUnlocks(entries);
}

void Manager::dongDialogLenLv() {
  if (dialogLenLV) dialogLenLV->Hide();
  // The hand pointing at the shop button appears only if the tutorial stands at the step that
  // waits for this dialog to close.
  if (amountOf(Items::HuongDan) == tutorial_step::kLevelUpClosed)
    node()->send("SinhBanTayCanvas", std::string(names::kBtnShop));
  // The pier comes with its own part of the farm; until it stands there is nothing to unlock.
  if (amountOf(Items::Level) == 10 && scene().find(names::kBenTau)) unlockPier();
}

// Cargo is drawn only if none was saved, so a repeated call keeps the existing load. The 10 passed
// here matches the level tested in dongDialogLenLv.
void Manager::unlockPier() {
  if (!engine().prefs().hasKey("loaihang0")) fillBoatCargo(10);
  scene().send(names::kBenTau, "bat");
  if (eng::Node* control = scene().find(names::kControlThuyen))
    MoveCam(control->position().x, control->position().y);
  // ThongBaoCanvas reads the camera position when it runs, so after this second the notice appears
  // wherever the camera has got to.
  scene().tweens().delayedCall(node(), 1.f,
                               [this] { ThongBaoCanvas(QVRLanguage::mmmTranslation("Unlocked Pier")); });
}

// Each slot draws a goods kind, then an entry of it unlocked at the level, then a quantity.
void Manager::fillBoatCargo(int level) {
  std::array<std::vector<int>, kCargoKinds.size()> unlocked;
  bool any = false;
  for (size_t a = 0; a < kCargoKinds.size(); ++a) {
    unlocked[a] = rowsUnlockedAt(kCargoKinds[a].catalogue, level);
    any = any || !unlocked[a].empty();
  }
  // Must come before the draw below, which repeats until it hits a kind with unlocked rows and
  // would never end if all were empty.
  if (!any) return;
  eng::Prefs& prefs = engine().prefs();
  for (int i = 0; i < kCargoSlots; ++i) {
    size_t a = 0;
    do a = std::uniform_int_distribution<size_t>(0, kCargoKinds.size() - 1)(engine().random());
    while (unlocked[a].empty());
    // The kind drawn has at least one row, so the upper bound cannot fall below zero.
    int c = unlocked[a][std::uniform_int_distribution<size_t>(0, unlocked[a].size() - 1)(engine().random())];
    // Kind 1 starts at 20 and adds 0 to 9, giving 20 to 29 units.
    int b = kCargoKinds[a].leastQuantity + std::uniform_int_distribution<int>(0, 9)(engine().random());
    // The three keys of a slot belong together: the kind's index, the row in that kind's
    // catalogue, and the quantity.
    prefs.setInt("loaihang" + std::to_string(i), int(a));
    prefs.setInt("idhang" + std::to_string(i), c);
    prefs.setInt("slhang" + std::to_string(i), b);
  }
}

// --- flying rewards ---------------------------------------------------------------------------

void Manager::IconFlyExp(int n, float px, float py) {
  spawnReward(RecieveCoin::kExp, n, px, py);
}
void Manager::IconFlyUsd(int n, float px, float py) {
  spawnReward(RecieveCoin::kUsd, n, px, py);
}
void Manager::IconFlyCoin(int n, float px, float py) {
  spawnReward(RecieveCoin::kCoin, n, px, py);
}
void Manager::IconFlyEnergy(int n, float px, float py) {
  spawnReward(RecieveCoin::kEnergy, n, px, py);
}
// Differs from the other flights in bringing its own picture, which replaces the one in the
// template.
void Manager::IconFlyKho(const std::string& sprite, int n, float px, float py) {
  spawnReward(RecieveCoin::kKho, n, px, py, sprite);
}

// The credit flag is cleared before control returns to the caller. If no reward could be made
// there is nothing to clear, and the caller's earlier payment stands.
void Manager::IconFlyPaid(int kind, int n, float px, float py) {
  if (RecieveCoin* reward = spawnReward(kind, n, px, py)) reward->credit = false;
}

// Gives null when the template cannot be made or has no RecieveCoin, so callers that go on to
// change the reward must test the result.
RecieveCoin* Manager::spawnReward(int kind, int n, float px, float py, const std::string& sprite) {
  eng::Node* made = instantiateAt("RecieveCoin", scene(), nullptr, "RecieveCoin", {px, py, 0});
  auto* reward = made ? made->getComponent<RecieveCoin>() : nullptr;
  if (!reward) return nullptr;
  reward->id = kind;
  reward->numberCoin = n;
  // An empty name keeps the template's picture. A template used with a name must have a sprite
  // renderer on `appear`.
  if (!sprite.empty()) reward->appear->getComponent<eng::SpriteRenderer>()->setSprite(sprite);
  return reward;
}

}  // namespace game
