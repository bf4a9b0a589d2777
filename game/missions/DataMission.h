// The mission table (data/catalogues/missions.json): fixed goals unlocked by player level and paid
// in experience, coins and dollars when collected. The index of a row is the mission id that the
// progress keys "nhiemvu" + id and "hoanthanhnhiemvu" + id carry.
//
// {"listNV": [{"Name": "mnBuild", "detail": "mdBuildField", "id": 0, "soluong": 1, "capmo": 1,
//              "exp": 2, "usd": 50, "coin": 0, "icon": "shape:soil", "loainv": "nvxaydung",
//              "loai": "congtrinh"}, ...]}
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

// What a mission counts.
enum class LoaiNV { nvxaydung = 0, nvthuhoach = 1, nvmorongdat = 2, nvnangcap = 3, nvsanxuat = 4 };

class DataMission final : public Catalogue {
 public:
  // The category of a mission's target; reports name it by the enumerator's name.
  enum class Loai {
    nongsan = 0,
    cayanqua = 1,
    vatnuoi = 2,
    trangtri = 3,
    modat = 4,
    congtrinh = 5,
    spnhamay = 6,
    spvatnuoi = 7,
    spcayanqua = 8,
    kho = 9
  };

  struct mangNhiemVu {
    std::string Name;    // translation key of the title
    std::string detail;  // translation key of the description
    int id = 0;          // building, catalogue row or good, by kind
    int soluong = 1;     // target count
    int capmo = 1;       // player level from which it is listed
    int exp = 0, usd = 0, coin = 0;
    std::string icon;
    LoaiNV loainv = LoaiNV::nvxaydung;
    Loai loai = Loai::congtrinh;
  };

  static constexpr std::string_view kFile = "catalogues/missions.json";
  static constexpr int kMaxMissions = 500;
  static constexpr int kMaxCount = 100000, kMaxLevel = 100, kMaxExp = 100000, kMaxUsd = 1000000,
                       kMaxCoin = 10000;

  std::vector<mangNhiemVu> listNV;

  int rowCount() const override { return static_cast<int>(listNV.size()); }
  // The mission table of this run; null before it is loaded.
  static const DataMission* mmmGet();
  static const mangNhiemVu* mmmMission(int id);

  static std::string_view name(LoaiNV kind);
  static std::string_view name(Loai category);

  // Reads the text of a mission file. Targets are checked against the catalogues already in
  // `loaded` (buildings, crops, factory goods; orchards and livestock when present).
  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text,
                                             const Catalogues& loaded, DataMission& out);
  // Reads kFile of the data folder into the registry, after the building catalogue.
  static std::optional<eng::DataError> load(const eng::Assets& assets, Catalogues& catalogues);
};

using mangNhiemVu = DataMission::mangNhiemVu;

}  // namespace game
