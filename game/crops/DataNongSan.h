// The crop catalogue (data/catalogues/crops.json): one row per crop, indexed by crop number, read
// once at start-up. Plots, the planting dialog, the barn, the shop and the orders index it.
//
// {"data": [{"name": "wheat", "time": 30, "capmo": 1, "giamua": 4, "giaban": 5, "exp": 1,
//            "sanluong": 2, "gd1": "emoji:🌱", "gd2": "emoji:🌿", "gd3": "emoji:🌾",
//            "HieuungThuHoach": "leaves"}, ...]}
// Left out, `product` is the `name`, `iconsanpham` and `iconShop` are the ripe picture `gd3`, and
// `iconShopLock` is a padlock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "game/world/LevelledCatalogue.h"

namespace eng {
class Assets;
}

namespace game {

struct NongSan {
  std::string name;           // translation key of the crop (planting dialog)
  std::string product;        // translation key of the harvested good (barn, shop)
  int time = 0;               // growth seconds
  int capmo = 1;              // player level that unlocks it
  int giamua = 0;             // seed price in dollars
  int giaban = 0;             // sale price of one unit
  int exp = 0;                // experience per harvest
  int sanluong = 1;           // base yield of one harvest
  std::string gd1, gd2, gd3;  // young, half grown, ripe
  std::string iconsanpham, iconShop, iconShopLock;
  std::string HieuungThuHoach;  // particle effect played at harvest
};

class DataNongSan final : public LevelledCatalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/crops.json";
  // The shop's produce page shows the first twelve crops.
  static constexpr int kMinRows = 12;

  std::vector<NongSan> data;

  int rowCount() const override { return static_cast<int>(data.size()); }
  int capmo(int row) const override { return data[size_t(row)].capmo; }
  std::string nameOf(int row) const override { return data[size_t(row)].name; }
  std::string iconOf(int row) const override { return data[size_t(row)].iconsanpham; }
  // The crop catalogue of this run; null before it is loaded.
  static const DataNongSan* mmmGet();
  // The row of a crop; null outside the catalogue or before it is loaded.
  static const NongSan* row(int crop);

  // Reads the text of a crop file; the error names the file and what is wrong where.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             DataNongSan& out);
  // Reads kFile of the data folder into the registry.
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

}  // namespace game
