// The upgrade dialog every upgradable object shares: a tapped object selects itself (`Chon`), the
// dialog shows its current and next level, the prices, the rebuild time, the player level and the
// worker needed, and on payment tells the object "nangCap". Level 5 is the last.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/build/ItemBuild.h"
#include "game/core/Names.h"
#include "game/ui/Dialog.h"

namespace eng {
class Button;
class Image;
class Node;
class Scene;
class Text;
}  // namespace eng

namespace game {

class Placeable;

class DialogUpgrade final : public Dialog<DialogUpgrade> {
 public:
  static constexpr const char* kNodeName = names::kDialogUpgrade;
  static constexpr int kCanvasOrder = 55;
  static constexpr int kMaxLevel = 5;
  static constexpr int kExp = 5;
  static constexpr int kWorkers = 1;
  static constexpr int kCoinPerLevel = 2, kUsdPerLevel = 10;
  static constexpr int kStorageCoin = 10, kStorageUsd = 200;
  static constexpr const char* kStorageTime = "1:00";

  // Which catalogue the object comes from.
  enum class Loai { congtrinh = 0, vuonanqua = 1, chuongvatnuoi = 2, kho = 3 };
  // What the upgrade improves.
  enum class Loaitang { tangsanluong = 0, giamthoigian = 1, tangkho = 2, tangcongnhan = 3 };

  // What the dialog reads of a catalogue row.
  struct Row {
    std::string iconshop;
    int giamuacoin = 0, giamuausd = 0;
    int timexay = 0;
  };
  using RowSource = std::function<std::optional<Row>(int id)>;

  std::string tenOb;
  int idob = 0;
  eng::Image* icon1 = nullptr;
  eng::Image* icon2 = nullptr;
  eng::Image* icontang = nullptr;
  eng::Text *txtLevel1 = nullptr, *txtLevel2 = nullptr, *txtTime = nullptr, *txtExp = nullptr,
            *txtLevelNeed = nullptr, *txtWorker = nullptr, *txtTotalUsd = nullptr, *txtTotalCoin = nullptr,
            *txtUsd = nullptr, *txtCoin = nullptr;
  eng::Node* available = nullptr;  // shown while the player's level is too low
  std::string Kho = "emoji:🛖";
  eng::Node *tangsl = nullptr, *giamTime = nullptr, *tangkho = nullptr, *tangcongnhan = nullptr;
  eng::Button* btnCoin = nullptr;
  eng::Button* btnUsd = nullptr;
  int coin = 0, usd = 0;
  Loaitang loai1 = Loaitang::tangsanluong;
  Loai loaiob = Loai::congtrinh;

  // Builds the dialog (closed): child 0 the dimmed backdrop, child 1 the panel.
  static DialogUpgrade* mmmBuild(eng::Scene& scene);
  // Orchards and pens tell the dialog where their rows are (buildings are known already).
  static void registerRows(Loai loai, RowSource rows);
  // Rows read from the object's entries on the shop's building page (pens, orchards).
  static void registerShopRows(Loai loai, ItemBuild::Loai shopKind);

  DialogUpgrade();

  void Chon(const std::string& name, Loaitang loai2, int id, Loai loai);
  // The selection by name alone: the kind follows from the object's family word and row.
  void Chon(const std::string& name);
  void Open();
  void CLose();
  void nangcapBangCoin();
  void nangCapBangUsd();
  void ThongBaoChuaMo();

 private:
  // The selected object when it stands built and below the last level; otherwise the notice.
  Placeable* target(bool notice) const;
  int level() const;
  bool fill();
  void showImprovement();
  void pay(bool withCoin);
};

}  // namespace game
