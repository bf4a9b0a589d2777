// The order templates and their level table (data/catalogues/orders.json), read once at start-up.
// A template asks for one to six goods and pays dollars or coins, and experience; the level table
// `CapDoDH` says how many templates (ids 0 up to that count - 1) a player of each level may be given.
//
// {"CapDoDH": [3, 3, 5, ...],
//  "mangDH": [{"name": "donhang0", "usd": 25, "coin": 0, "exp": 2,
//              "item": [{"loai": 0, "idItem": 0, "soluong": 2}]}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "game/core/Catalogues.h"

namespace eng {
class Assets;
}

namespace game {

struct Item {
  int loai = 0;     // goods kind: 0 crops, 1 fruit, 2 animal products, 3 factory goods
  int idItem = 0;   // the good's row in its kind's table
  int soluong = 1;  // units asked for
};

struct mangDonHang {
  std::string name;  // translation key of the customer's note
  int usd = 0, coin = 0, exp = 0;
  std::vector<Item> item;
};

class DataDonHang final : public Catalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/orders.json";
  static constexpr int kSlots = 8;
  static constexpr int kMaxGoods = 6;
  // From this level on every one of the first kAllTemplates templates may be drawn.
  static constexpr int kFullTableLevel = 29;
  static constexpr int kAllTemplates = 77;
  // Template ids the eight slots of a new farm hold.
  static constexpr int kSeeds[kSlots] = {0, 2, 15, 22, 28, 29, 36, 39};

  std::vector<mangDonHang> mangDH;
  std::vector<int> CapDoDH;

  int rowCount() const override { return static_cast<int>(mangDH.size()); }
  const mangDonHang* row(int id) const;
  // The order table of this run; null before it is loaded.
  static const DataDonHang* mmmGet();

  // How many templates a player of that level may be given.
  int templatesAt(int level) const;
  // Active order slots at a level: 1 at level 1 up to 8 from level 12.
  static int slotsAt(int level);
  // The first level whose slots may show the template (drawn, or seeded into a slot that opens then).
  int firstLevelOf(int id) const;
  // Whether every good the template asks for has its table loaded and is stocked by the barn in
  // this run (goods whose producers arrive later are never asked for before).
  static bool drawable(const mangDonHang& order);

  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             DataDonHang& out);
  // Every requested good must be a row of its kind's table, when that table is loaded.
  static std::optional<eng::DataError> checkGoods(const std::string& file, const DataDonHang& table,
                                                  const Catalogues& catalogues);
  // Reads kFile into the registry, after the goods tables.
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

// The catalogue holding the goods of a kind.
CatalogueKind catalogueOfKind(int loai);

}  // namespace game
