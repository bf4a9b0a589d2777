// The settings-store keys of land expansion that belong to no single parcel.
#pragma once

namespace game::land_keys {

inline constexpr const char* kOpened = "mothemdat";        // parcels opened, the start land included
inline constexpr const char* kAllowance = "mothemdatmax";  // how many may be open; +1 a level
inline constexpr const char* kLevel = "levelmodat";        // the level shown on the lock
inline constexpr const char* kCoinPrice = "giamothemdatcoin";
inline constexpr const char* kUsdPrice = "giamothemdatusd";
inline constexpr const char* kFence = "hangrao";  // 1 once the fence is upgraded

}  // namespace game::land_keys
