// The building catalogue (data/catalogues/buildings.json): what the build shop sells, indexed by
// building id as used in object names and "slcongtrinh" counters, with each factory's recipes.
// Row 0 is the crop plot, 1 the small house, 2 to 7 the factories, 8 the manufactory.
//
// {"data": [{"name": "Feed mill", "capmo": 1, "timexay": 60, "giamuausd": 300, "giamuacoin": 15,
//            "congnhan": 2, "iconshop": "emoji:🏭", "congtrinh": "NhaMay2",
//            "vp": [{"idvatpham": 12, "capmo": 1, "timesanxuat": 60, "sanluong": 5, "exp": 2,
//                    "nl": [{"loai": "nongsan", "id": 0, "sl": 3}]}]}, ...]}
// `congtrinh` is the object template kind built for the row. Left out, a recipe's `namevp`,
// `giaban` and `iconOpen` are those of its good in the factory-goods table, `iconLock` is
// `iconOpen`, `giamua` is 0 and `vp` is empty; a `tien` ingredient needs no `id`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "game/core/BuildingRows.h"
#include "game/world/LevelledCatalogue.h"

namespace eng {
class Assets;
}

namespace game {

class DataCongTrinh final : public LevelledCatalogue {
 public:
  // What a recipe ingredient is taken from.
  enum class Loai { nongsan = 0, qua = 1, spvatnuoi = 2, spnhamay = 3, tien = 4 };

  struct NguyenLieu {
    Loai loai = Loai::nongsan;
    int id = 0;  // row of the kind's catalogue; unused for tien
    int sl = 1;  // amount used per item
  };

  struct VatPham {
    std::string namevp;   // translation key of the product
    int idvatpham = 0;    // the good made: "slsanphamnhamay" + id
    int capmo = 1;        // player level that unlocks the recipe
    int timesanxuat = 0;  // seconds at factory level 1
    int giamua = 0, giaban = 0;
    int sanluong = 1;  // units one item yields
    int exp = 0;       // experience shown in the dialog
    std::string iconOpen, iconLock;
    std::vector<NguyenLieu> nl;
  };

  struct CongTrinh {
    std::string name;  // translation key
    int capmo = 1;     // player level needed to buy it
    int timexay = 0;   // construction seconds
    int giamuausd = 0, giamuacoin = 0;
    int congnhan = 0;  // workers taken
    std::string iconshop;
    std::string congtrinh;  // template kind
    std::vector<VatPham> vp;
  };

  static constexpr std::string_view kFile = "catalogues/buildings.json";
  static constexpr int kOdat = building_row::kOdat;
  static constexpr int kSmallHouse = building_row::kSmallHouse;
  static constexpr int kFirstFactory = building_row::kFirstFactory;
  static constexpr int kLastFactory = building_row::kLastFactory;
  static constexpr int kManufactory = building_row::kManufactory;
  static constexpr int kMaxRows = building_row::kMaxRows;

  std::vector<CongTrinh> data;

  int rowCount() const override { return static_cast<int>(data.size()); }
  int capmo(int row) const override { return data[size_t(row)].capmo; }
  std::string nameOf(int row) const override { return data[size_t(row)].name; }
  std::string iconOf(int row) const override { return data[size_t(row)].iconshop; }
  // The first building with a recipe whose `namevp` equals mNamePro ignoring case; -1 when none.
  int mmmIDCongtrinh(const std::string& mNamePro) const;
  // The building catalogue of this run; null before it is loaded.
  static const DataCongTrinh* mmmGet();
  // The row of a building; null outside the catalogue or before it is loaded.
  static const CongTrinh* row(int building);

  // Reads the text of a building file. Recipes are checked against the crop catalogue and the
  // factory-goods table, which must be in `loaded`, and against the orchard and livestock
  // catalogues when those are. The error names the file and what is wrong where.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             const Catalogues& loaded, DataCongTrinh& out);
  // Every ingredient names a row of its catalogue, for each catalogue loaded by now; run once all
  // are read, whatever order they were read in.
  std::optional<eng::DataError> checkIngredients(const Catalogues& loaded) const;
  // Reads kFile of the data folder into the registry, after the crops and the goods table.
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

using CongTrinh = DataCongTrinh::CongTrinh;
using VatPham = DataCongTrinh::VatPham;
using NguyenLieu = DataCongTrinh::NguyenLieu;

}  // namespace game
