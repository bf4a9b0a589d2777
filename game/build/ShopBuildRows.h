// What the building page shows and checks of one catalogue row, whichever catalogue holds it, and
// where each kind of entry finds its rows: buildings come with the shop; pens and orchards add
// theirs with their own subsystems.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/build/ItemBuild.h"

namespace game {

struct ShopRow {
  std::string name;  // translation key
  int capmo = 1;     // level that unlocks it
  int timexay = 0;   // construction seconds
  int giamuausd = 0;
  int giamuacoin = 0;
  int congnhan = 0;  // workers it takes
  std::string iconshop;
  std::string templateKind;           // the object a purchase creates
  std::vector<std::string> products;  // icons of what it makes
  bool addsWorkers = false;           // shows the plus-worker marker instead of a worker cost
};

// The entry of a catalogue row bought as one object making one product (a pen, an orchard); the
// catalogues name their prices differently.
template <class Kind>
ShopRow producerShopRow(const Kind& kind, int usd, int coin, std::string templateKind) {
  return {.name = kind.name,
          .capmo = kind.capmo,
          .timexay = kind.timexay,
          .giamuausd = usd,
          .giamuacoin = coin,
          .congnhan = kind.congnhan,
          .iconshop = kind.iconshop,
          .templateKind = std::move(templateKind),
          .products = {kind.iconsanpham}};
}

class ShopBuildRows {
 public:
  using Count = std::function<int()>;
  using Row = std::function<ShopRow(int id)>;

  // Registering a kind again replaces it (every new engine installs the game again).
  static void mmmRegister(ItemBuild::Loai loai, Count count, Row row);
  // 0 for a kind nobody registered.
  static int mmmCount(ItemBuild::Loai loai);
  // None for an unregistered kind or an id outside its rows.
  static std::optional<ShopRow> mmmRow(ItemBuild::Loai loai, int id);
};

}  // namespace game
