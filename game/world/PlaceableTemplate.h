// Builds the node of a placeable object with its children in the order the machinery addresses
// them: 0 footprint markers, 1 main picture (its own sprite is the ground under the object, the art
// stands on it as its child), 2 construction scaffold, 3 finished-construction marker, 4 floating
// done icon. Kinds append their own children (5, 6, ...). The node gets colliders over its footprint
// and its art, so presses reach the object's behaviour.
#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace eng {
class Scene;
}

namespace game {

class Manager;

struct PlaceableLook {
  int sizeX = 1, sizeZ = 1;             // footprint in cells
  std::string ground = "shape:shadow";  // empty for none: the picture node then has no sprite
  float groundScale = 0.9f;             // of the footprint's diamond
  std::string art;                      // empty for none (a plot draws its own spots under child 1)
  eng::Vec2 artSize{1, 1};              // world units
  float artDrop = 0.3f;      // how far below the footprint's centre the art stands, in footprint heights
  bool construction = true;  // children 2 to 4
};

namespace placeable_child {
inline constexpr size_t kFootprint = 0, kPicture = 1, kScaffold = 2, kBuilt = 3, kDone = 4;
inline constexpr size_t kNone = size_t(-1);  // a kind without such a child
}  // namespace placeable_child

// The object's node under parent (the scene root when null); the grid geometry is the manager's.
eng::Node* makePlaceableNode(eng::Scene& scene, eng::Node* parent, const std::string& name,
                             const PlaceableLook& look);

// The look of a square patch of cells (a plot, a paddock, an orchard): its ground and its art's size.
PlaceableLook patchLook(int cells, std::string ground, float groundScale, eng::Vec2 artSize);

// A point of the grid in cells from the footprint's corner (fractions allowed), in the object's own space.
eng::Vec2 footprintPoint(const Manager& grid, float u, float v);

// A sign over the object (a bubble, a marker) on the back sprite, with the glyph on it unless that is
// empty; drawn above the farm, hidden until the object shows it.
eng::Node* addOverheadSign(eng::Node& owner, const char* name, eng::Vec2 at, eng::Vec2 size,
                           const std::string& back, const std::string& glyph, float glyphSize);

// The node with the kind's behaviour on it, its footprint size set.
template <class Kind, class... A>
Kind* makePlaceable(eng::Scene& scene, eng::Node* parent, const std::string& name, const PlaceableLook& look,
                    A&&... args) {
  eng::Node* node = makePlaceableNode(scene, parent, name, look);
  Kind* kind = node->addComponent<Kind>(std::forward<A>(args)...);
  kind->sizeX = look.sizeX;
  kind->sizeZ = look.sizeZ;
  return kind;
}

}  // namespace game
