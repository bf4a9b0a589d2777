// The update pass leaves out behaviours whose class has no update of its own; every behaviour that
// has one must still be updated every frame, in the order they joined, whatever leaves the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

std::vector<std::string> journal;

struct Plain : Behaviour {};  // no update of its own

struct Direct : Behaviour {
  std::string tag;
  explicit Direct(std::string t) : tag(std::move(t)) {}
  void update(float) override { journal.push_back(tag); }
};

// The update comes from a class between the leaf and Behaviour.
struct Middle : Behaviour {
  std::string tag;
  explicit Middle(std::string t) : tag(std::move(t)) {}
  void update(float) override { journal.push_back(tag); }
};
struct Leaf : Middle {
  using Middle::Middle;
};

// The middle class has none; the leaf does.
struct Bare : Behaviour {};
struct Late : Bare {
  std::string tag;
  explicit Late(std::string t) : tag(std::move(t)) {}
  void update(float) override { journal.push_back(tag); }
};

Time frameAt(uint64_t n) {
  return Time{1.f / 60, 1.f / 60, n / 60.0, n / 60.0, n, 1};
}

TEST(UpdatePassTest, EveryBehaviourWithAnUpdateRunsEachFrameInOrderWhateverComesAndGoes) {
  journal.clear();
  Scene scene;
  Node* plainFirst = scene.createNode("plain");
  plainFirst->addComponent<Plain>();
  scene.createNode("a")->addComponent<Direct>("a");
  scene.createNode("plain2")->addComponent<Plain>();
  Node* b = scene.createNode("b");
  b->addComponent<Leaf>("b");
  scene.createNode("c")->addComponent<Late>("c");
  uint64_t n = 0;
  auto frame = [&] {
    journal.clear();
    scene.frame(frameAt(++n));
    return journal;
  };
  const std::vector<std::string> all{"a", "b", "c"};
  EXPECT_EQ(frame(), all);
  EXPECT_EQ(frame(), all);
  // Slots move when a behaviour leaves: what is left out must move with them.
  scene.destroyNow(plainFirst);
  EXPECT_EQ(frame(), all);
  EXPECT_EQ(frame(), all);
  b->setActive(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
  b->setActive(true);
  EXPECT_EQ(frame(), all);
  // A behaviour that joins later runs after the others, a plain one beside it changes nothing.
  scene.createNode("plain3")->addComponent<Plain>();
  scene.createNode("d")->addComponent<Direct>("d");
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d"}));
  scene.destroyNow(scene.find("a"));
  EXPECT_EQ(frame(), (std::vector<std::string>{"b", "c", "d"}));
}

}  // namespace
}  // namespace eng
