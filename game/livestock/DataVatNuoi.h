// The livestock catalogue (data/catalogues/livestock.json): one row per kind of animal, indexed by
// kind as pen names, counters and feeds use it. Kind k eats factory good 12 + k and speaks with
// animal voice k.
//
// {"data": [{"name": "cowshed", "product": "milk", "time": 120, "timexay": 60, "capmo": 2,
//            "congnhan": 1, "giamuausd": 200, "giamuacoin": 10, "giaban": 15, "exp": 3,
//            "sanluong": 2, "sanluongphan": 1, "iconshop": "emoji:🐄", "iconsanpham": "emoji:🥛",
//            "rig": "cow", "animals": 3, "hieuung": "sparkles"}, ...]}
// Left out, `nameThucan` and `iconThucAn` are the feed's own name and picture in the factory-goods
// table, and `iconThucanLock` is a padlock.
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

struct VatNuoi {
  std::string name;        // translation key of the pen
  std::string product;     // translation key of the animal product
  std::string nameThucan;  // translation key of the feed
  int time = 0;            // eating seconds of one meal
  int timexay = 0;         // construction seconds, also of each upgrade
  int capmo = 1;           // level that unlocks the pen and its feed
  int congnhan = 0;        // workers taken at the first placement
  int giamuausd = 0;
  int giamuacoin = 0;
  int giaban = 0;        // sale price of one product
  int exp = 0;           // experience per collection
  int sanluong = 1;      // products per collection at level 1
  int sanluongphan = 1;  // manure per collection at level 1
  std::string iconshop, iconsanpham, iconThucAn, iconThucanLock;
  std::string rig;      // the animals' skeleton in data/anim/rigs.json
  int animals = 1;      // how many stand in the pen
  std::string hieuung;  // particle effect of a collection
};

class DataVatNuoi final : public LevelledCatalogue {
 public:
  static constexpr std::string_view kFile = "catalogues/livestock.json";
  // The feeding dialog shows the feeds of kinds 0 to 5; names join kind and instance, so at most 10.
  static constexpr int kMinRows = 6, kMaxRows = 10;
  static constexpr int kMealFeed = 5;  // feed eaten per meal
  static constexpr int kMaxAnimals = 6;

  std::vector<VatNuoi> data;

  int rowCount() const override { return static_cast<int>(data.size()); }
  int capmo(int row) const override { return data[size_t(row)].capmo; }
  std::string nameOf(int row) const override { return data[size_t(row)].name; }
  std::string iconOf(int row) const override { return data[size_t(row)].iconshop; }
  // The livestock catalogue of this run; null before it is loaded.
  static const DataVatNuoi* mmmGet();
  // The row of a kind; null outside the catalogue or before it is loaded.
  static const VatNuoi* row(int kind);
  // The factory good kind k eats.
  static int feedOf(int kind);

  // Reads the text of a livestock file against the factory goods already read.
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             const Catalogues& loaded, DataVatNuoi& out);
  // Reads kFile of the data folder into the registry (after the factory goods).
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

}  // namespace game
