/*
 * Builds chains of nodes and compares two routes to the same world values: a transform composed
 * from the top down, and each node's own helpers. The two are compared after every added node, so
 * a failure shows at the depth where they first part.
 */
#include "engine/scene/world_transform.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

struct Local {
  Vec3 position;
  Vec3 scale;
  float rotation;
};

// The two routes round differently in float, so equality is taken within 1e-4.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The map composed down a chain of nodes must say what the node's own helpers say, walking up.
TEST(WorldTransformTest, ComposedDownAChainAgreesWithTheNodesWorldHelpers) {
  const struct {
    const char* name;
    std::vector<Local> chain;  // from the top node down
  } cases[] = {
      {"plain offsets", {{{1, 2, 0}, {1, 1, 1}, 0}, {{3, -1, 0.5f}, {1, 1, 1}, 0}}},
      {"scaled parent", {{{1, 2, 0}, {2, 0.5f, 3}, 0}, {{3, -1, 1}, {1, 1, 1}, 0}}},
      {"turned parent", {{{0, 0, 0}, {1, 1, 1}, 90}, {{1, 0, 0}, {1, 1, 1}, 30}}},
      {"non-uniform scale under a turn",
       {{{2, 1, 0}, {1, 1, 1}, 45}, {{1, 1, 0}, {2, 0.5f, 1}, -20}, {{0.5f, -1, 0}, {1, 1, 1}, 10}}},
      {"mirrored parent turns the child the other way",
       {{{0, 0, 0}, {-1, 1, 1}, 15}, {{1, 2, 0}, {1, 1, 1}, 25}, {{1, 0, 0}, {0.5f, 0.5f, 1}, 0}}},
      {"two mirrors cancel",
       {{{0, 0, 0}, {-1, 1, 1}, 0}, {{1, 0, 0}, {1, -2, 1}, 40}, {{1, 1, 0}, {1, 1, 1}, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    // An offset on the root makes a composition that leaves the root out fail in every case.
    scene.root()->setLocalPosition({0.25f, -0.5f, 0});
    Node* node = scene.root();
    WorldTransform world = WorldTransform().child(*scene.root());
    for (const Local& l : c.chain) {
      node = node->createChild("n");
      node->setLocalPosition(l.position);
      node->setLocalScale(l.scale);
      node->setLocalRotation(l.rotation);
      // Composed after the setters, since it needs the node's final local values.
      world = world.child(*node);
      expectNear(world.position(), node->position());
      expectNear(world.scale(), node->worldScale());
      EXPECT_NEAR(world.rotation(), node->worldRotation(), 1e-4f);
      // A point away from the origin also tests scale and turn, which position() alone would not
      // show for the last node.
      expectNear(world.apply({0.3f, -0.7f, 2}), node->localToWorld({0.3f, -0.7f, 2}));
    }
  }
}

}  // namespace
}  // namespace eng
