// What must hold of a farm at any moment between two frames, whatever was played or however the
// game was stopped: the checks behind the driver's "check" query, one function per rule, each
// giving the reasons it fails (none when it holds).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class Prefs;
class Scene;
}  // namespace eng

namespace game {

class GameData;
class PlayerInfo;

namespace invariants {

using Reasons = std::vector<std::string>;

// "succhua" is the sum of every stock counter.
Reasons stockAddsUp(const eng::Prefs& prefs);
// No currency, worker count, experience, stock counter or barn fill below zero.
Reasons nothingNegative(const PlayerInfo& player, const eng::Prefs& prefs);
// Every placed object stands on the grid, on cells the grid marks taken.
Reasons objectsOnGrid(eng::Scene& scene);
// No two placed objects share a cell.
Reasons noOverlaps(eng::Scene& scene);
// The store's object keys and the scene's objects name the same objects, at the same cells,
// turned the same way, in the same state.
Reasons keysMatchObjects(eng::Scene& scene, const eng::Prefs& prefs);
// Every countdown an object runs or keeps in its keys is at most its full time (below zero is done).
Reasons timersWithinFull(eng::Scene& scene);
// The stored profile (and its backup) is the one in play, under the id "mus" names, and the farm's
// level-driven keys follow its level.
Reasons profileMatchesStore(const GameData& data, const eng::Prefs& prefs);

// A rule of a later subsystem for what only it knows (the order board's waits, the land's
// countdowns), run with the farm's own rules once the farm scene runs. A rule added again under
// the same name replaces the first, so installing the game in every new engine adds it once.
using Rule = std::function<Reasons(eng::Engine&)>;
void addRule(const std::string& name, Rule rule);

// Every rule that applies now: the store's in any scene, the objects' once the farm scene runs.
Reasons all(eng::Engine& engine);
// "ok", or "FAIL " and the reasons joined by "; ".
std::string checkLine(eng::Engine& engine);

}  // namespace invariants
}  // namespace game
