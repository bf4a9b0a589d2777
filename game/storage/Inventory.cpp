/*
 * Keeps the stock as integers in the settings store, with nothing cached here, so each query reads
 * the present value. A kind's number picks a row of names that gives the counter's key and the
 * strings used elsewhere. storeGoods and takeGoods write the counter, then pass the same change to
 * tangKho for the barn's fill.
 */
#include "game/storage/Inventory.h"

#include <iterator>

#include "engine/core/math.h"
#include "engine/prefs/prefs.h"

namespace game {

namespace {

struct KindNames {
  std::string_view counter, kho, mission;
};

// By kind number.
constexpr KindNames kNames[] = {{"slnongsan", "nongsan", "nongsan"},
                                {"slqua", "caylaunam", "spcayanqua"},
                                {"slsanphamvatnuoi", "spvatnuoi", "spvatnuoi"},
                                {"slsanphamnhamay", "spnhamay", "spnhamay"}};

// Indexes without a check, so the rows must follow the order of Loai; an integer from outside goes
// through fromNumber first.
const KindNames& namesOf(Loai kind) {
  return kNames[static_cast<int>(kind)];
}

}  // namespace

std::string Inventory::counterKey(Loai kind, int id) {
  return std::string(namesOf(kind).counter) + std::to_string(id);
}

std::string_view Inventory::khoKind(Loai kind) {
  return namesOf(kind).kho;
}

std::string_view Inventory::missionKind(Loai kind) {
  return namesOf(kind).mission;
}

std::optional<Loai> Inventory::fromKhoKind(std::string_view text) {
  for (int number = 0; number < static_cast<int>(std::size(kNames)); ++number)
    if (kNames[number].kho == text) return static_cast<Loai>(number);
  return std::nullopt;
}

std::optional<Loai> Inventory::fromNumber(int number) {
  if (number < 0 || number > static_cast<int>(Loai::spnhamay)) return std::nullopt;
  return static_cast<Loai>(number);
}

int Inventory::goodsCount(const eng::Prefs& prefs, Loai kind, int id) {
  return prefs.getInt(counterKey(kind, id));
}

bool Inventory::hasRoom(const eng::Prefs& prefs, int n) {
  // Widened before adding, because a fill near the integer limit plus n would overflow an int.
  return static_cast<long long>(prefs.getInt(kUsed)) + n <= prefs.getInt(kCapacity);
}

bool Inventory::storeGoods(eng::Prefs& prefs, Loai kind, int id, int n) {
  if (n < 0) return false;
  const std::string key = counterKey(kind, id);
  prefs.setInt(key, eng::saturatingAdd(prefs.getInt(key), n));
  tangKho(prefs, n);
  return true;
}

// Taking 0 units succeeds even with none in stock. Taking 5 of 12 leaves 7 and lowers the fill by
// 5.
bool Inventory::takeGoods(eng::Prefs& prefs, Loai kind, int id, int n) {
  const std::string key = counterKey(kind, id);
  const int count = prefs.getInt(key);
  if (n < 0 || count < n) return false;
  prefs.setInt(key, count - n);
  tangKho(prefs, -n);
  return true;
}

void Inventory::tangKho(eng::Prefs& prefs, int n) {
  prefs.setInt(kUsed, eng::saturatingAdd(prefs.getInt(kUsed), n));
}

}  // namespace game
