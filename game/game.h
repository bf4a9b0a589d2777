// Sets the game up in a new engine: the scene builders (0 loading, 1 farm), the process-wide
// objects, the end-of-frame profile save and the driver's queries. Called once per Engine.
#pragma once

#include <string>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game {

void install(eng::Engine& engine);

// The text of key for a message shown when the game cannot start (no profile, no scene): in the
// language of the device's region, or English.
std::string startMessage(eng::Engine& engine, const std::string& key);

// Creates the objects that live for the whole run (profile, clock, language, catalogues,
// services). Every scene holds them; a copy made while they already exist removes itself.
void createProcessObjects(eng::Scene& scene);

}  // namespace game
