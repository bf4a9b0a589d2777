// What the factories tell the order board and the missions: stock changes, buildings, goods made and
// collected, upgrades. The listeners are reached by name; until they exist the reports go nowhere.
#pragma once

namespace eng {
class Scene;
}

namespace game::factory_reports {

void stockChanged(eng::Scene& scene);
void built(eng::Scene& scene, int buildingRow);
void produced(eng::Scene& scene, int product, int amount);
void harvested(eng::Scene& scene, int product, int amount);
void upgraded(eng::Scene& scene, int buildingRow);

}  // namespace game::factory_reports
