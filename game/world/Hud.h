// The farm's heads-up display: level star and experience bar, the dollar, coin and worker
// counters, and the round buttons (storage "btnKho", daily "btnDaily", online "btnOnline", shop
// "btnShop", missions "btnMisssion", settings "btnSettingOpen", home "btnHome"). Building it hands
// the manager its references.
#pragma once

namespace eng {
class Scene;
}

namespace game {

class Manager;

inline constexpr int kHudSortingOrder = 5;

void buildHud(eng::Scene& scene, Manager& manager);

}  // namespace game
