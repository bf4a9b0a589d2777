// The active state each node keeps for itself must always agree with a walk up its parents.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

// The expected answer for the cached state: it reads each node's own flag from the node itself up
// to the top, so one off ancestor is enough for false. A null node takes no step and gives true.
bool activeByWalk(const Node* n) {
  for (; n; n = n->parent())
    if (!n->activeSelf()) return false;
  return true;
}

class Ticks : public Behaviour {
 public:
  void update(float) override { ++count; }
  int count = 0;
};

// a > b > c, b > d (off by itself); e (a sibling of a) and e > f.
struct Tree {
  Scene scene;
  Node *a, *b, *c, *d, *e, *f;
  Ticks* onC;
  Tree() {
    a = scene.createNode("a");
    b = a->createChild("b");
    c = b->createChild("c");
    d = b->createChild("d");
    // With d off while a and b are on, the cases can tell a node's own flag from the state it gets
    // from above.
    d->setActive(false);
    e = scene.createNode("e");
    f = e->createChild("f");
    onC = c->addComponent<Ticks>();
  }
  std::vector<Node*> nodes() const { return {a, b, c, d, e, f}; }
};

struct ActiveCase {
  const char* name;
  std::function<void(Tree&)> change;
};

TEST(ActiveCacheTest, AgreesWithTheWalkUpTheParentsAfterEveryChange) {
  const ActiveCase cases[] = {
      {"an ancestor switched off", [](Tree& t) { t.a->setActive(false); }},
      {"the node itself off", [](Tree& t) { t.c->setActive(false); }},
      {"a child off by itself stays off as its ancestor returns",
       [](Tree& t) { t.a->setActive(false), t.a->setActive(true); }},
      {"the off child switched on under an off ancestor",
       [](Tree& t) { t.a->setActive(false), t.d->setActive(true); }},
      {"moved under an inactive parent", [](Tree& t) { t.e->setActive(false), t.b->setParent(t.f); }},
      {"moved from under an inactive parent to an active one",
       [](Tree& t) { t.a->setActive(false), t.c->setParent(t.f); }},
      {"an inactive parent switched on after a move under it",
       [](Tree& t) { t.e->setActive(false), t.b->setParent(t.f), t.e->setActive(true); }},
      {"the off child moved out from under an active parent", [](Tree& t) { t.d->setParent(t.e); }},
      {"kept across loads from under an inactive parent",
       [](Tree& t) { t.a->setActive(false), t.scene.keepAcrossLoads(t.c); }},
      {"a built subtree, off at its top, added and switched on",
       [](Tree& t) {
         // The subtree is built outside any scene and joins while off at its top. It ends under f
         // with e off, so top and inner must both read inactive although their own flags are on.
         auto top = std::make_unique<Node>("top");
         top->setActive(false);
         top->createChild("inner");
         Node* added = t.c->addChild(std::move(top));
         added->setActive(true);
         t.e->setActive(false);
         added->setParent(t.f);
       }},
      {"a sibling destroyed beside the node", [](Tree& t) { t.scene.destroyNow(t.d); }},
      {"the same parent asked again moves to the end",
       [](Tree& t) { t.a->setActive(false), t.c->setParent(t.b); }},
  };
  for (const ActiveCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets a fresh tree, so no change carries over into the next.
    Tree t;
    const int before = t.onC->count;
    test.change(t);
    std::vector<Node*> nodes;
    // Nodes come from the scene, not from the Tree's pointers, because one case destroys d and
    // another adds nodes. Destroying d leaves five of the six. The count also fails if the visit
    // passes over inactive nodes, as just e and f of the six stay active in the first case.
    t.scene.visit([&nodes](Node& n) { nodes.push_back(&n); }, false);
    ASSERT_GE(nodes.size(), 5u);
    for (Node* n : nodes) EXPECT_EQ(n->activeInHierarchy(), activeByWalk(n)) << n->path();
    // The behaviour updates exactly when its node is active by the walk.
    t.scene.frame(Time{1.f / 60, 1.f / 60, 1.0 / 60, 1.0 / 60, 1, 1});
    t.scene.frame(Time{1.f / 60, 1.f / 60, 2.0 / 60, 2.0 / 60, 2, 1});
    // Two frames have run, so an active c adds exactly 2. Moved from under the off a to f it gives
    // 2; under b, moved below the off e, it gives 0.
    EXPECT_EQ(t.onC->count - before, activeByWalk(t.c) ? 2 : 0);
    EXPECT_EQ(t.onC->isActiveAndEnabled(), activeByWalk(t.c));
  }
}

TEST(ActiveCacheTest, ANodeTakenOutOfTheTreeAnswersByItsOwnFlag) {
  Tree t;
  t.a->setActive(false);
  std::unique_ptr<Node> owned = std::make_unique<Node>("apart");
  Node* inner = owned->createChild("inner");
  // Nothing stands above "apart", so its flag and inner's own decide the answer.
  EXPECT_TRUE(inner->activeInHierarchy());
  owned->setActive(false);
  EXPECT_FALSE(inner->activeInHierarchy());
  // The move leaves `owned` empty, so the node is reached through `added` from here on; `inner`
  // still points to the same child.
  Node* added = t.b->addChild(std::move(owned));
  added->setActive(true);
  EXPECT_FALSE(inner->activeInHierarchy());  // a is off
  t.a->setActive(true);
  EXPECT_TRUE(inner->activeInHierarchy());
}

}  // namespace
}  // namespace eng
