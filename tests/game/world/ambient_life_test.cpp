// The draw-order rule and the scenery components that sort by it, and the ambient effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/core/harness_steps.h"
#include "game/world/AmbientLife.h"
#include "game/world/DrawOrder.h"
#include "support/game_harness.h"

namespace game::test {
namespace {

// (40 - y) x 100 to the nearest integer, halves to even, in single precision: 2.005 as a float
// times 100 is 3799.5 and goes to 3800; in double precision it would be 3799.4999... and 3799.
TEST(DrawOrder, TheRuleInSinglePrecision) {
  // The order falls as the height grows and drops below zero above 40. The halves show the
  // rounding to even: 0.005 gives 3999.5 and goes up to 4000, while 0.015 gives 3998.5 and goes
  // down to 3998.
  const std::vector<std::pair<float, int>> cases = {
      {0.f, 4000}, {1.2345f, 3877}, {2.005f, 3800}, {2.015f, 3798}, {39.99f, 1},
      {40.f, 0},   {40.5f, -50},    {-3.f, 4300},   {0.005f, 4000}, {0.015f, 3998},
  };
  for (auto [y, order] : cases) EXPECT_EQ(drawOrder(y), order) << y;
  EXPECT_EQ(int(std::nearbyint((40.0 - double(2.005f)) * 100.0)), 3799) << "why the rule stays in floats";
}

// Runs the components inside a whole game, so that g.wait and g.frames drive their updates as in
// play. The nodes are made after the farm is reached.
class AmbientLife : public ::testing::Test {
 protected:
  void SetUp() override { untilFarm(g); }
  // The height is a world height even under a parent, since setPosition comes after the node is
  // attached. Without a sprite the node only groups its children, and order must not be called on
  // it.
  eng::Node* node(const std::string& name, eng::Node* parent, float y, bool sprite = true) {
    eng::Node* n = g.scene().createNode(name, parent);
    n->setPosition({0, y, 0});
    if (sprite) n->addComponent<eng::SpriteRenderer>("emoji:🌲");
    return n;
  }
  static int order(eng::Node* n) { return n->getComponent<eng::SpriteRenderer>()->sortingOrder(); }
  GameHarness g;
};

TEST_F(AmbientLife, FencesSortEachSpriteByItsOwnHeightASecondAfterCreation) {
  eng::Node* fence = g.scene().createNode("HangRao");
  eng::Node* a = node("a", fence, 2.005f);
  eng::Node* b = node("b", fence, 2.015f);
  eng::Node* post = node("post", b, 3.f);
  fence->addComponent<SetOderHangRao>();
  // The two waits lie on either side of the second: 0.5 s is too early and 1.1 s is past it.
  g.wait(0.5);
  EXPECT_EQ(order(a), 0) << "not before the second";
  g.wait(0.6);
  EXPECT_EQ(order(a), 3800);
  EXPECT_EQ(order(b), 3798);
  // The post hangs under b, not directly under the fence: deeper sprites are sorted too, by their
  // own height and not by their parent's.
  EXPECT_EQ(order(post), 3700);
}

TEST_F(AmbientLife, ATreeOfTwoPartsDrawsItsTopOverItsTrunk) {
  eng::Node* forest = g.scene().createNode("Rung");
  eng::Node* pine = node("pine", forest, 1.f);
  // The oak has no sprite of its own; its height of 2 gives 3800 for both parts, and the top gets
  // one more. By its own height of 3 the top would get 3700 and fall behind the trunk.
  eng::Node* oak = node("oak", forest, 2.f, false);
  eng::Node* top = node("top", oak, 3.f);
  eng::Node* trunk = node("trunk", oak, 2.f);
  forest->addComponent<SetOderRung>();
  g.wait(1.1);
  EXPECT_EQ(order(pine), 3900);
  EXPECT_EQ(order(top), 3801) << "the tree's height, not the part's";
  EXPECT_EQ(order(trunk), 3800);
}

TEST_F(AmbientLife, TheYardSkipsItsWorkersAndSignsAndShowsOneWorkerAtATime) {
  eng::Node* yard = g.scene().createNode("Xay");
  std::vector<eng::Node*> children;
  for (int i = 0; i < 16; ++i) children.push_back(node(std::to_string(i), yard, float(i) * 0.1f));
  // Both workers start hidden, so the component itself has to bring one of them out.
  children[13]->setActive(false);
  children[14]->setActive(false);
  // No height used here gives -7, so a child that still has it was left alone.
  for (eng::Node* c : children) c->getComponent<eng::SpriteRenderer>()->setSortingOrder(-7);
  auto* xay = yard->addComponent<SetOderXay>();
  g.frames(2);
  for (size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(order(children[i]), SetOderXay::ordered(i) ? drawOrder(children[i]->position().y) : -7) << i;
  children[3]->setPosition({0, 5, 0});
  g.wait(1.6);
  EXPECT_EQ(order(children[3]), 3500) << "ordered again 1.5 s later";
  for (int t = 0; t < 60; ++t) {
    g.wait(0.5);
    EXPECT_EQ(int(children[13]->activeSelf()) + int(children[14]->activeSelf()), 1) << t;
    // id is the index of the worker on show among the yard's children, so it has to follow each
    // change.
    EXPECT_TRUE(children[size_t(xay->id)]->activeSelf());
  }
}

TEST_F(AmbientLife, AMovingVehicleFollowsItsHeightAndAParkedOneDoesNot) {
  eng::Node* truck = node("truck", nullptr, 1.f);
  eng::Node* parked = node("parked", nullptr, 1.f);
  truck->addComponent<setOderXe>();
  // With id 1 the vehicle is ordered once, at its start, and then keeps that order wherever it is
  // put.
  parked->addComponent<setOderXe>()->id = 1;
  g.frames(1);
  EXPECT_EQ(order(truck), 3900);
  EXPECT_EQ(order(parked), 3900);
  truck->setPosition({0, 3, 0});
  parked->setPosition({0, 3, 0});
  g.frames(1);
  EXPECT_EQ(order(truck), 3700);
  EXPECT_EQ(order(parked), 3900);
}

TEST_F(AmbientLife, ACharacterSortsWithItsPartsInOrderAndAHiddenOneKeepsItsLastOrder) {
  eng::Node* walker = node("walker", nullptr, 1.f, false);
  eng::Node* body = node("body", walker, 1.f);
  eng::Node* head = node("head", walker, 1.5f);
  // The order a part starts with becomes its offset from the character: the body has 0 and gets
  // 3900, the head has 2 and gets 3902. By its own height of 1.5 the head would get 3850 and be
  // drawn behind the body.
  head->getComponent<eng::SpriteRenderer>()->setSortingOrder(2);
  walker->addComponent<setOderChar>();
  g.frames(2);
  EXPECT_EQ(order(body), 3900);
  EXPECT_EQ(order(head), 3902) << "the head stays over the body";
  // Zero scale is what counts as hidden here; the node stays active.
  walker->setLocalScale({0, 0, 0});
  walker->setPosition({0, 4, 0});
  g.frames(2);
  EXPECT_EQ(order(body), 3900) << "hidden: the last order stays";
  walker->setLocalScale({1, 1, 1});
  g.frames(1);
  EXPECT_EQ(order(body), 3600);
}

// Idle life is marked ambient (a window may show it at a lower rate); what answers the player or
// carries the game (a moving vehicle, a short-lived effect) is not.
TEST_F(AmbientLife, IdleLifeIsAmbientAndVehiclesAndEffectsAreNot) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*add)(eng::Node*);
    bool ambient;
  };
  const std::vector<Case> cases = {
      {"twitching flowers", [](eng::Node* n) { n->addComponent<RandomAnim>(); }, true},
      {"a walking character", [](eng::Node* n) { n->addComponent<setOderChar>(); }, true},
      {"a moving vehicle", [](eng::Node* n) { n->addComponent<setOderXe>(); }, false},
      {"an effect", [](eng::Node* n) { n->addComponent<tuHuy>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* n = node(c.name, nullptr, 1.f);
    c.add(n);
    g.frames(1);
    EXPECT_EQ(n->ambient(), c.ambient);
  }
}

TEST_F(AmbientLife, AnEffectIsGoneThreeSecondsAfterItWasMade) {
  eng::Node* sparks = node("sparks", nullptr, 0);
  sparks->addComponent<tuHuy>();
  // Switching the node off and on must neither stop the countdown nor start it again, or the
  // effect would still be there at 3.1 s.
  sparks->setActive(false);  // whatever else happens
  sparks->setActive(true);
  g.wait(2.9);
  EXPECT_NE(g.scene().find("sparks"), nullptr);
  g.wait(0.2);
  EXPECT_EQ(g.scene().find("sparks"), nullptr);
}

TEST_F(AmbientLife, TwitchesComeOneChildAtATimeAndStop) {
  eng::Node* flowers = g.scene().createNode("Flowers");
  for (int i = 0; i < 3; ++i) node("f" + std::to_string(i), flowers, 0);
  flowers->addComponent<RandomAnim>();
  int seen = 0;
  for (int t = 0; t < 600; ++t) {
    g.frames(1);
    int playing = 0;
    // A child without an Animator counts as still.
    for (const auto& f : flowers->children())
      if (auto* player = f->getComponent<eng::Animator>(); player && player->isPlaying(RandomAnim::kClip))
        ++playing;
    ASSERT_LE(playing, 1) << t;
    seen += playing;
  }
  EXPECT_GT(seen, 0) << "ten seconds bring at least three twitches";
  // At the busiest, 0.4 s in each 1.4 s is about 171 of the 600 frames; the limit of 400 is passed
  // only when twitches fail to stop.
  EXPECT_LT(seen, 600 * 2 / 3) << "each lasts 0.4 s of every 1.4 to 3.4 s";
}

TEST_F(AmbientLife, AMarkerBlinksDownToItsLeastAlphaAndGetsItsColourBack) {
  eng::Node* canvas = eng::makeCanvas(g.scene(), "Markers", 5)->node();
  eng::Image* dot = eng::makeImage(canvas, "Dot", eng::RectSpec::centered({40, 40}), "shape:circle");
  // The marker is off while the effect is added, so the blink begins with the switch-on below.
  dot->node()->setActive(false);
  auto* blink = dot->node()->addComponent<DotTwinkEffect>();
  dot->node()->setActive(true);
  g.frames(1);
  float least = 1;
  // The lowest alpha is gathered over 60 frames, as the bottom of the blink falls between frames;
  // hence also the tolerance of 0.05.
  for (int t = 0; t < 60; ++t) {
    g.frames(1);
    least = std::min(least, dot->color().a);
  }
  EXPECT_NEAR(least, blink->minAlpha, 0.05f);
  EXPECT_GT(dot->color().a, 0.8f) << "back up after a second";
  // A quarter second on, the blink is under way again, so the full alpha below must come from
  // switching the marker off.
  g.wait(0.25);
  dot->node()->setActive(false);
  EXPECT_FLOAT_EQ(dot->color().a, 1);
}

}  // namespace
}  // namespace game::test
