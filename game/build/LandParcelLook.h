// Builds what a land parcel looks like, as children in the order the parcel addresses them:
// 0 the closed look (overgrown ground and scrub), 1 the look while it is being cleared (turned soil
// and machines; also where the timer bubble points), 2 the open look (the fence), 3 the buyable
// marker (a sign with the price); then, on the tutorial's parcel, the markers "mTutorial51" (where
// to tap) and "mTutorial52" (where the camera looks from). The parcel's node gets colliders over its
// footprint so presses reach it.
#pragma once

#include <vector>

#include "game/build/LandData.h"
#include "game/build/LandFootprint.h"

namespace eng {
class Node;
}

namespace game {

namespace land_child {
inline constexpr size_t kClosed = 0, kOpening = 1, kOpen = 2, kBuyable = 3;
}  // namespace land_child

inline constexpr const char* kTutorialTapMarker = "mTutorial51";
inline constexpr const char* kTutorialViewMarker = "mTutorial52";

// Builds the children under the parcel's node (already at its place) and returns the fence sides.
std::vector<eng::Node*> buildParcelLook(eng::Node& parcel, const LandParcel& authored, const LandLook& look,
                                        const LandFootprint& footprint);

}  // namespace game
