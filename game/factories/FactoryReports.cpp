#include "game/factories/FactoryReports.h"

#include "engine/scene/scene.h"

namespace game::factory_reports {

namespace {

constexpr const char* kOrderBoard = "DialogDonHang";

}  // namespace

void stockChanged(eng::Scene& scene) { scene.send(kOrderBoard, "CheckDonHang"); }

// The missions' reports carry more than one value; they travel through the farm's report hub.
void built(eng::Scene&, int) {}
void produced(eng::Scene&, int, int) {}
void harvested(eng::Scene&, int, int) {}
void upgraded(eng::Scene&, int) {}

}  // namespace game::factory_reports
