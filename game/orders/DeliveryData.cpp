/*
 * Turns the delivery scene's JSON into grid cells, checking every position as it is read, and
 * keeps the pointer through which other code finds the result. parse hands single cells to
 * readCell and the two roads to readRoad, which uses readCell for each waypoint.
 */
#include "game/orders/DeliveryData.h"

#include "game/world/DataFile.h"

namespace game {

namespace {

const DeliveryData* gCurrent = nullptr;

// Cells beyond the drawn ground would put the vehicles in the void.
constexpr int kGridCells = 60;

// Both ends of the range are allowed: with a margin of 5, each coordinate may run from -5 to 65,
// and -5.5 fails.
eng::Vec2 readCell(const eng::JsonFields& f, int margin) {
  std::vector<eng::JsonFields> parts = f.items();
  if (parts.size() != 2) f.fail("expected [i, j]");
  eng::Vec2 cell{parts[0].asNumber(), parts[1].asNumber()};
  float low = -float(margin), high = float(kGridCells + margin);
  if (cell.x < low || cell.x > high || cell.y < low || cell.y > high)
    f.fail("must lie on the drawn ground, " + std::to_string(-margin) + " to " +
           std::to_string(kGridCells + margin));
  return cell;
}

// The number of waypoints is checked before any is read, and the road keeps the order of the file.
std::vector<eng::Vec2> readRoad(const eng::JsonFields& truck, std::string_view key, int least, int margin) {
  std::vector<eng::JsonFields> points = truck.field(key).items();
  if (points.size() < size_t(least) || points.size() > size_t(DeliveryData::kMaxWaypoints))
    truck.field(key).fail("needs " + std::to_string(least) + " to " +
                          std::to_string(DeliveryData::kMaxWaypoints) + " waypoints");
  std::vector<eng::Vec2> road;
  for (const eng::JsonFields& point : points) road.push_back(readCell(point, margin));
  return road;
}

}  // namespace

std::optional<eng::DataError> DeliveryData::parse(const std::string& file, std::string_view text, int margin,
                                                  DeliveryData& out) {
  // The fields of out are filled one after another, so after an error it may be half written; use
  // it only when no error comes back.
  return readDataFile(file, text, [&out, margin](const eng::JsonFields& root) {
    root.allowOnly({"truck", "pier"});
    eng::JsonFields truck = root.field("truck");
    truck.allowOnly({"parking", "posChuyenHang", "PosCHuyenTien"});
    out.parking = readCell(truck.field("parking"), margin);
    out.posChuyenHang = readRoad(truck, "posChuyenHang", kMinOutbound, margin);
    out.PosCHuyenTien = readRoad(truck, "PosCHuyenTien", kMinReturn, margin);
    eng::JsonFields pier = root.field("pier");
    pier.allowOnly({"cell", "crates"});
    out.pier = readCell(pier.field("cell"), margin);
    std::vector<eng::JsonFields> crates = pier.field("crates").items();
    if (crates.size() != size_t(kCrates)) pier.field("crates").fail("needs exactly 5 crates");
    // Crates are appended, so an out that was used before must be emptied first; the roads are
    // assigned whole.
    out.crates.clear();
    for (const eng::JsonFields& crate : crates) out.crates.push_back(readCell(crate, margin));
  });
}

const DeliveryData* DeliveryData::current() {
  return gCurrent;
}

// Only the pointer is kept, so the data must outlive its use as current.
void DeliveryData::setCurrent(const DeliveryData* data) {
  gCurrent = data;
}

}  // namespace game
