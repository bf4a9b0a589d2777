// The factory-goods table (data/catalogues/factory_goods.json): name key, sale price and picture of
// every good a factory makes or a pen or orchard leaves behind, indexed by the good's id as used in
// "slsanphamnhamay" + id, recipes, missions and orders. The manager holds its two arrays.
//
// {"data": [{"eng": "bread", "giaban": 28, "sprite": "emoji:🍞"}, ...]}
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

struct tenSPNhaMAY {
  std::string eng;  // translation key of the good's name
  int giaban = 0;   // sale price in dollars per unit
};

class DataSanPhamNhaMay final : public ShownCatalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/factory_goods.json";

  // Goods that other objects use by id.
  static constexpr int kFeedOfKind0 = 12;  // livestock kind k eats good kFeedOfKind0 + k, k = 0..5
  static constexpr int kOrchardFertiliser = 18;
  static constexpr int kFertilisePicture = 19;  // shown when a plot is fertilised
  static constexpr int kPlotFertiliser = 22;
  static constexpr int kManure = 25;     // left by pens
  static constexpr int kDryLeaves = 26;  // left by orchards
  static constexpr int kMinRows = kDryLeaves + 1;

  std::vector<tenSPNhaMAY> mangTenSPNhaMay;
  std::vector<std::string> mangSpNhaMay;  // the good's picture, same index

  int rowCount() const override { return static_cast<int>(mangTenSPNhaMay.size()); }
  std::string nameOf(int row) const override { return mangTenSPNhaMay[size_t(row)].eng; }
  std::string iconOf(int row) const override { return mangSpNhaMay[size_t(row)]; }
  // The goods table of this run; null before it is loaded.
  static const DataSanPhamNhaMay* mmmGet();
  // The picture of a good; "" outside the table or before it is loaded.
  static std::string spriteOf(int good);

  // Reads the text of a goods file; the error names the file and what is wrong where.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             DataSanPhamNhaMay& out);
  // Reads kFile of the data folder into the registry.
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

}  // namespace game
