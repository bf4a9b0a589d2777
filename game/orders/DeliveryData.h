// Where the deliveries go, as authored in data/scenes/delivery.json: the truck's parking place and
// its two roads (waypoints on the drawn road, outbound and back, in grid cells that may reach into
// the margin), and the pier with its five crates. Read and checked once per engine at install.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/data_error.h"
#include "engine/core/math.h"

namespace game {

struct DeliveryData {
  static constexpr std::string_view kFile = "scenes/delivery.json";
  static constexpr int kMinOutbound = 7, kMinReturn = 6, kMaxWaypoints = 64;
  static constexpr int kCrates = 5;

  // Cells as (i, j), fractions allowed: (2.5, 4.5) is the middle of cell (2, 4).
  eng::Vec2 parking{};
  std::vector<eng::Vec2> posChuyenHang;
  std::vector<eng::Vec2> PosCHuyenTien;
  eng::Vec2 pier{};
  std::vector<eng::Vec2> crates;

  static std::optional<eng::DataError> parse(const std::string& file, std::string_view text, int margin,
                                             DeliveryData& out);
  // The data this engine installed; null before.
  static const DeliveryData* current();
  static void setCurrent(const DeliveryData* data);
};

}  // namespace game
