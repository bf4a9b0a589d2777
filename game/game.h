// Sets the game up in a new engine: the scene builders (0 loading, 1 farm), the process-wide
// objects, the end-of-frame profile save and the driver's queries. Called once per Engine.
#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

void install(eng::Engine& engine);

// Creates the objects that live for the whole run (profile, clock, language, catalogues,
// services). Every scene holds them; a copy made while they already exist removes itself.
void createProcessObjects(eng::Scene& scene);

}  // namespace game
