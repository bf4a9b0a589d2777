// The rows of the building catalogue the game addresses by id.
#pragma once

namespace game::building_row {

inline constexpr int kOdat = 0;
inline constexpr int kSmallHouse = 1;
inline constexpr int kFirstFactory = 2;
inline constexpr int kLastFactory = 7;
inline constexpr int kManufactory = 8;
// Object names join building id and instance number without a separator: ids stay one digit.
inline constexpr int kMaxRows = 10;

}  // namespace game::building_row
