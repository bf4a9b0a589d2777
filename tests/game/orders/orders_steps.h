// Steps the order board and delivery tests share: a returning player's farm with the whole game
// installed, and quick ways to stock goods, read slots and drive the board.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/GameData.h"
#include "game/core/harness_steps.h"
#include "game/orders/ControlXe.h"
#include "game/orders/DataDonHang.h"
#include "game/orders/DialogDonHang.h"
#include "game/orders/DonHang.h"
#include "game/storage/Inventory.h"
#include "support/game_harness.h"

namespace game::test {

class OrdersGame : public GameHarness {
 public:
  PlayerInfo& player() { return *GameData::mPlayer(); }
  int amount(Items kind) { return player().mmmItemGetAmount(kind); }
  int pref(const std::string& key) { return prefs().getInt(key); }
  int count(Loai kind, int id) { return Inventory::goodsCount(prefs(), kind, id); }
  void store(Loai kind, int id, int n) { Inventory::storeGoods(prefs(), kind, id, n); }
  DialogDonHang& board() { return *DialogDonHang::instance; }
  DonHang& slot(int id) { return *board().dsDH[size_t(id)]; }
  ControlXe& truck() { return *ControlXe::instance; }
  const mangDonHang& order(int id) { return *DataDonHang::mmmGet()->row(id); }
  // Puts what slot's order asks for in the barn.
  void cover(int slotId) {
    for (const Item& good : order(slot(slotId).iddh).item) {
      Loai kind = *Inventory::fromNumber(good.loai);
      store(kind, good.idItem, good.soluong);
    }
    board().CheckDonHang();
  }
  void setLevel(int level) {
    player().mmmItemSet(Items::Level, level);
    board().CheckDonHang();
  }
  // Whether a notice on show now holds the text.
  bool noticeShown(const std::string& text) {
    for (const std::string& shown : noticesShown(*this))
      if (shown.find(text) != std::string::npos) return true;
    return false;
  }
  // Waits until the truck is back (its trip and a margin).
  void waitForTruck() { wait(double(truck().tripLength()) + 3); }
};

}  // namespace game::test
