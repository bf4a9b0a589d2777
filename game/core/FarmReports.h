// The one place that tells the order board and the missions what happened on the farm. Every stock
// change, building, harvest, production, upgrade and opened land goes through here, so the board and
// the missions hear of it by name as soon as they exist, and a new listener changes this file only.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/arg.h"

namespace eng {
class Scene;
}

namespace game::report {

// Mission kind words: what was built, upgraded or harvested.
inline constexpr const char* kCongTrinh = "congtrinh";    // buildings (plots, factories, houses)
inline constexpr const char* kKho = "kho";                // the barn
inline constexpr const char* kTrangTri = "trangtri";      // decorations
inline constexpr const char* kCayAnQua = "cayanqua";      // orchards
inline constexpr const char* kVatNuoi = "vatnuoi";        // pens
inline constexpr const char* kNongSan = "nongsan";        // crops harvested
inline constexpr const char* kSpCayAnQua = "spcayanqua";  // fruit picked
inline constexpr const char* kSpVatNuoi = "spvatnuoi";    // animal products
inline constexpr const char* kSpNhaMay = "spnhamay";      // factory goods collected

// The operations by name the reports invoke.
inline constexpr const char* kCheckDonHang = "CheckDonHang";
inline constexpr const char* kBuilt = "checknvXaydung";
inline constexpr const char* kHarvested = "checknvThuHoach";
inline constexpr const char* kProduced = "checknvSanXuat";
inline constexpr const char* kUpgraded = "checknvnangcap";
inline constexpr const char* kLandOpened = "checknvmodat";

// What a mission operation receives: the catalogue row or goods id, the kind word and the amount.
// It travels as the operation's one argument; missionReport reads it back.
struct MissionReport {
  int id = 0;
  std::string kind;
  int amount = 1;
  bool operator==(const MissionReport&) const = default;
};
eng::Arg toArg(const MissionReport& report);
// An argument that is not a report reads as id 0, no kind, amount 0.
MissionReport missionReport(const eng::Arg& arg);

// The stock changed: the order board re-checks its orders (and the boats their requests).
void stockChanged(eng::Scene& scene);
// First confirmed placement of a bought object.
void built(eng::Scene& scene, int id, std::string_view kind);
// Goods went into the stock from a harvest or a collection.
void harvested(eng::Scene& scene, int id, std::string_view kind, int amount);
// A factory finished goods.
void produced(eng::Scene& scene, int id, int amount);
// An upgrade started.
void upgraded(eng::Scene& scene, int id, std::string_view kind);
// A land parcel was opened.
void landOpened(eng::Scene& scene);

}  // namespace game::report
