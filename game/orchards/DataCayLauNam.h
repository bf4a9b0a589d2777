// The orchard catalogue (data/catalogues/orchards.json): one row per kind of fruit garden, indexed by
// kind as orchard names, counters and the fruit stock "slqua" + kind use it.
//
// {"data": [{"name": "appleorchard", "product": "apple", "time": 600, "timexay": 120, "capmo": 3,
//            "congnhan": 1, "giamuavuonusd": 300, "giamuavuoncoin": 15, "giaban": 18, "exp": 6,
//            "sanluong": 3, "slLaKho": 1, "gd1": "emoji:🍃", "gd2": "emoji:🌸", "gd3": "emoji:🍎",
//            "HieuungThuHoach": "leaves"}, ...]}
// The stage pictures hang in the garden's trees. Left out, `iconsanpham` and `iconshop` are the ripe
// picture `gd3`, `iconSilo` is the fertiliser pack's picture, and `giamua` and `slSpSilo` are 0.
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

struct CayLauNamRow {
  std::string name;     // translation key of the orchard
  std::string product;  // translation key of its fruit
  int time = 0;         // growth seconds of one cycle
  int timexay = 0;      // construction seconds, also of each upgrade
  int capmo = 1;
  int congnhan = 0;
  int giamua = 0;  // kept with the row, not read
  int giamuavuonusd = 0;
  int giamuavuoncoin = 0;
  int giaban = 0;  // sale price of one fruit
  int exp = 0;
  int sanluong = 1;  // fruit per harvest at level 1 without fertiliser
  int slSpSilo = 0;  // kept with the row, not read
  int slLaKho = 0;   // dry leaves per harvest at level 1
  std::string gd1, gd2, gd3;
  std::string iconsanpham, iconSilo, iconshop;
  std::string HieuungThuHoach;
};

class DataCayLauNam final : public LevelledCatalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/orchards.json";
  // The shop's produce page shows rows 0 to 6; names join kind and instance, so at most 10.
  static constexpr int kMinRows = 7, kMaxRows = 10;

  std::vector<CayLauNamRow> data;

  int rowCount() const override { return static_cast<int>(data.size()); }
  int capmo(int row) const override { return data[size_t(row)].capmo; }
  std::string nameOf(int row) const override { return data[size_t(row)].name; }
  std::string iconOf(int row) const override { return data[size_t(row)].iconshop; }
  static const DataCayLauNam* mmmGet();
  static const CayLauNamRow* row(int kind);

  // The first row whose fruit key, lower-cased, contains product lower-cased; -1 when none does.
  int mmmIDCayLauNam(const std::string& product) const;

  // Reads the text of an orchard file against the factory goods already read. Fruit keys must be
  // unique and none may hold another, so mmmIDCayLauNam finds each fruit's own row.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             const Catalogues& loaded, DataCayLauNam& out);
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

}  // namespace game
