// Object templates by kind ("MainHouse", "odat", ...) and the parts every farm scene gets (dialogs,
// HUD pieces), registered by each subsystem's install function and used by the farm scene builder
// and the world restoration.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace game {

// Builds a copy of a template under parent (the scene root when null), named name.
using Template = std::function<eng::Node*(eng::Scene& scene, eng::Node* parent, const std::string& name)>;
// Adds something to every farm scene (called in registration order, after the world itself).
using ScenePart = std::function<void(eng::Scene& scene)>;

// Registering a kind again replaces it (every new engine installs the game again).
void registerTemplate(std::string kind, Template make);
// Null (with a log line) when the kind is unknown.
eng::Node* instantiate(std::string_view kind, eng::Scene& scene, eng::Node* parent, const std::string& name);
// The same, already at a world point when its behaviours first wake (they may read their place).
eng::Node* instantiateAt(std::string_view kind, eng::Scene& scene, eng::Node* parent, const std::string& name,
                         eng::Vec3 worldPoint);
bool hasTemplate(std::string_view kind);
// Every registered kind, in name order (the all-parts test builds each).
std::vector<std::string> templateKinds();
// The kind under which a catalogue row's object template is registered: the family word and the row
// ("congtrinh0" is building row 0, "chuong2" livestock row 2); the farm rebuilder looks them up.
std::string rowTemplate(std::string_view familyWord, int row);
// Builds a copy of a family's object for one catalogue row.
using RowTemplate =
    std::function<eng::Node*(eng::Scene& scene, eng::Node* parent, const std::string& name, int row)>;
// Registers the family's templates for rows 0 to rows - 1.
void registerRowTemplates(std::string_view familyWord, int rows, const RowTemplate& make);

void registerFarmPart(std::string id, ScenePart part);
void buildFarmParts(eng::Scene& scene);

}  // namespace game
