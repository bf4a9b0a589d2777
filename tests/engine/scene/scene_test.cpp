/*
 * Checks a scene from outside: nodes are built, changed and looked up, and frames are run by hand
 * so that each effect can be placed before, in or after a given frame. Behaviours that write their
 * lifecycle calls into a journal let the tests compare whole sequences, which also catches calls
 * that are extra or out of order. Destroying a node and asking for a load both wait for the end of
 * a frame, while destroyNow and loadNow act at once. The last parts cover local-to-world
 * transforms under turned and mirrored parents, and the conversion of message arguments to int.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"

namespace eng {
namespace {

// Records its lifecycle calls into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is held by reference and must outlive the behaviour. The tests declare the vector
  // before the scene, so it is destroyed after it.
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update(float) override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal_.push_back(tag_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Time is worked out from the frame number, not added up, so frames can be made in any order:
// frameAt(3) is at 0.05 s with a step of 1/60 s. Fields not set here keep their defaults.
Time frameAt(uint64_t n) {
  Time t;
  t.deltaTime = t.unscaledDeltaTime = 1.f / 60;
  t.time = t.unscaledTime = n / 60.0;
  t.frameCount = n;
  return t;
}

TEST(SceneTest, FindsByNameThenByPathOfNamesAndIndices) {
  Scene scene;
  Node* dialog = scene.createNode("DialogKho");
  Node* detail = dialog->createChild("Detail");
  detail->createChild("label");
  Node* button = detail->createChild("btnTrong");
  Node* kept = scene.createNode("QVRSystem");
  scene.keepAcrossLoads(kept);

  EXPECT_EQ(scene.find("btnTrong"), button);
  EXPECT_EQ(scene.find("QVRSystem"), kept);
  EXPECT_EQ(scene.findPath("DialogKho/Detail/btnTrong"), button);
  // A number in a path is a child's index from 0: Detail is child 0 of DialogKho, and btnTrong is
  // child 1 of Detail, after label.
  EXPECT_EQ(scene.findPath("DialogKho/0/1"), button);
  // A path need not begin at a top node; Detail is a child of DialogKho.
  EXPECT_EQ(scene.findPath("Detail/btnTrong"), button);
  EXPECT_EQ(scene.findPath("DialogKho/Detail/missing"), nullptr);
  // DialogKho has one child, so index 7 is past the end and gives null.
  EXPECT_EQ(scene.findPath("DialogKho/7"), nullptr);
  EXPECT_EQ(scene.find("nothing"), nullptr);
}

TEST(SceneTest, LifecycleRunsInOrderAndDestroyWaitsForTheEndOfTheFrame) {
  std::vector<std::string> journal;
  Scene scene;
  Node* n = scene.createNode("obj");
  n->addComponent<Recorder>(journal, "a");
  // On an active node awake and enable run inside addComponent, while start waits for the first
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));

  scene.frame(frameAt(1));
  scene.frame(frameAt(2));
  n->destroy();
  EXPECT_EQ(scene.find("obj"), n);  // still there until the frame ends
  scene.frame(frameAt(3));
  EXPECT_EQ(scene.find("obj"), nullptr);
  // Three frames give two updates: a node marked for destruction before frame 3 is not updated in
  // it, and gets disable and then destroy.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update",
                                               "a:disable", "a:destroy"}));
}

TEST(SceneTest, DeactivatingAParentDisablesChildrenButAChildOffByItselfStaysOff) {
  std::vector<std::string> journal;
  Scene scene;
  Node* parent = scene.createNode("parent");
  Node* on = parent->createChild("on");
  Node* off = parent->createChild("off");
  off->setActive(false);
  on->addComponent<Recorder>(journal, "on");
  off->addComponent<Recorder>(journal, "off");
  journal.clear();

  parent->setActive(false);
  parent->setActive(true);
  // Nothing from "off" appears, because its state in the hierarchy was false before, during and
  // after the parent's switch.
  EXPECT_EQ(journal, (std::vector<std::string>{"on:disable", "on:enable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  off->setActive(true);
  EXPECT_EQ(journal.back(), "off:enable");
  EXPECT_EQ(journal[journal.size() - 2], "off:awake");  // awake waits until first active
}

TEST(SceneTest, ABehaviourSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOnAgain) {
  std::vector<std::string> journal;
  Scene scene;
  Node* n = scene.createNode("parcel");
  n->addComponent<Recorder>(journal, "p");
  n->setActive(false);
  scene.frame(frameAt(1));
  n->setActive(true);
  scene.frame(frameAt(2));
  // Frame 1 writes nothing as the node is off. The start still owed comes in frame 2, before the
  // first update, and awake is not repeated.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:enable", "p:disable", "p:enable", "p:start",
                                               "p:update"}));
}

TEST(SceneTest, OperationsByNameReachTheirBehaviourAndMissingOnesDoNothing) {
  Scene scene;
  Node* plot = scene.createNode("congtrinh00");
  auto* b = plot->addComponent<Behaviour>();
  int planted = -1;
  b->registerOperation("trongCay", [&](const Arg& a) { planted = argInt(a); });

  EXPECT_TRUE(scene.send("congtrinh00", "trongCay", 3));
  EXPECT_EQ(planted, 3);
  // A send gives false both when the object lacks the operation and when no object has the name.
  EXPECT_FALSE(scene.send("congtrinh00", "thuhoach"));
  EXPECT_FALSE(scene.send("congtrinh99", "trongCay", 1));
  plot->destroy();
  EXPECT_FALSE(scene.send("congtrinh00", "trongCay", 4));  // leaving objects take no more messages
  EXPECT_EQ(planted, 3);
}

// A misspelt or renamed target shows in the log once, not on every send, and never as an error.
TEST(SceneTest, ASendToAMissingNameWritesOneDebugLinePerName) {
  Scene scene;
  Node* plot = scene.createNode("congtrinh00");
  plot->addComponent<Behaviour>();
  // The lines looked for are at Debug level, so the level is lowered for the capture and set back
  // to Info afterwards, to keep it from reaching later tests.
  log::setMinLevel(log::Level::Debug);
  log::captureBegin();
  scene.send("DialogMission", "checknvmodat");
  scene.send("DialogMission", "checknvXaydung", 3);
  scene.send("DialogDonHang", "CheckDonHang");
  scene.send("congtrinh00", "thuhoach");  // found: a missing operation is the object's own affair
  std::string lines = log::captureEnd();
  log::setMinLevel(log::Level::Info);
  std::vector<std::string> missing;
  // The marker is 24 characters long, its opening quote included, so the name starts at at + 24
  // and runs to the next quote. With at = 10, DialogMission starts at 34, its closing quote is at
  // 47, and the length is 47 - 10 - 24 = 13.
  for (size_t at = 0; (at = lines.find(" DEBUG no object named \"", at)) != std::string::npos; ++at)
    missing.push_back(lines.substr(at + 24, lines.find('"', at + 24) - at - 24));
  EXPECT_EQ(missing, (std::vector<std::string>{"DialogMission", "DialogDonHang"})) << lines;
}

// The index must answer exactly as a walk of the tree: same names in many places, moves, kept nodes,
// destroyed and detached nodes.
TEST(SceneTest, FindByNameAnswersAsTheDepthFirstWalkThroughEveryChange) {
  Scene scene;
  Node* a = scene.createNode("a");
  Node* b = scene.createNode("b");
  Node* deep = scene.createNode("x", scene.createNode("a1", a));
  Node* later = scene.createNode("x", b);
  Node* kept = scene.createNode("k");
  scene.createNode("x", kept);
  scene.keepAcrossLoads(kept);
  // The scene's own tree is searched before the kept nodes, so a name found in both must give the
  // scene's node.
  auto walk = [&scene](std::string_view name) -> Node* {
    if (Node* n = scene.root()->findDescendant(name)) return n;
    return scene.persistentRoot()->findDescendant(name);
  };
  auto same = [&](const char* step) {
    for (const char* name : {"a", "b", "x", "a1", "k", "missing", "SceneRoot", "DontDestroyOnLoad"})
      EXPECT_EQ(scene.find(name), walk(name)) << step << ": " << name;
  };
  same("built");
  // Depth first, all of a's subtree comes before b's, so a/a1/x wins over b/x although it lies
  // deeper.
  EXPECT_EQ(scene.find("x"), deep);
  later->setSiblingIndex(0);
  b->setSiblingIndex(0);  // b now comes before a
  same("reordered");
  EXPECT_EQ(scene.find("x"), later);
  later->setParent(kept, true);
  same("moved to the kept nodes");
  // This was the last "x" in the scene's own tree, so the lookup must now fall through to those
  // under k.
  scene.destroyNow(deep);
  same("destroyed");
  // The nodes go to b and a in turn, 20 to each, so the order of creation differs from the order
  // of the walk.
  for (int i = 0; i < 40; ++i) scene.createNode("x", i % 2 ? a : b);  // many of one name
  same("many");
  scene.registerBuilder(0, [](Scene& s) { s.createNode("x"); });
  // The load drops all 40 at once; one new "x" from the builder and the two under k remain.
  scene.loadNow(0);
  same("loaded again");
}

TEST(SceneTest, LoadingASceneReplacesItsNodesAndKeepsTheKeptOnes) {
  std::vector<std::string> journal;
  Scene scene;
  scene.registerBuilder(0, [](Scene& s) { s.createNode("LoadScenes"); });
  scene.registerBuilder(1, [](Scene& s) { s.createNode("Manager"); });
  scene.loadNow(0);
  Node* kept = scene.createNode("GameData");
  kept->addComponent<Recorder>(journal, "kept");
  scene.keepAcrossLoads(kept);
  scene.find("LoadScenes")->addComponent<Recorder>(journal, "loading");

  scene.load(1);
  EXPECT_NE(scene.find("LoadScenes"), nullptr);  // takes effect at the end of the frame
  scene.frame(frameAt(1));
  EXPECT_EQ(scene.currentIndex(), 1);
  EXPECT_EQ(scene.find("LoadScenes"), nullptr);
  EXPECT_NE(scene.find("Manager"), nullptr);
  EXPECT_EQ(scene.find("GameData"), kept);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "loading:destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:destroy"), 0);
}

TEST(SceneTest, DestroyingDuringDestroyAndTwiceIsSafe) {
  Scene scene;
  Node* a = scene.createNode("a");
  Node* b = scene.createNode("b");
  Node* child = a->createChild("child");
  // Asks for another node's destruction from inside onDestroy, while the scene is already
  // destroying.
  struct Chain : Behaviour {
    Node* other = nullptr;
    void onDestroy() override { other->destroy(); }
  };
  a->addComponent<Chain>()->other = b;
  child->destroy();
  a->destroy();
  a->destroy();
  // One frame must remove both: b is asked for only while a is being destroyed. The child asked
  // for before its parent, and a asked for twice, must not upset this.
  scene.frame(frameAt(1));
  EXPECT_EQ(scene.find("a"), nullptr);
  EXPECT_EQ(scene.find("b"), nullptr);
}

struct TransformCase {
  Vec3 parentPos, parentScale;
  float parentRot;
  Vec3 local, expectedWorld;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, LocalToWorldAndBack) {
  const TransformCase& c = GetParam();
  Scene scene;
  Node* parent = scene.createNode("parent");
  parent->setLocalPosition(c.parentPos);
  parent->setLocalScale(c.parentScale);
  parent->setLocalRotation(c.parentRot);
  Node* child = parent->createChild("child");
  child->setLocalPosition(c.local);
  Vec3 w = child->position();
  EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-4);
  EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-4);
  EXPECT_NEAR(w.z, c.expectedWorld.z, 1e-4);
  // Setting a world position has to undo the parent's transform. With the parent at (5, -1) and
  // scale 2, w is (7, 1), the target (8, 3), and the local position becomes (1.5, 2).
  child->setPosition(w + Vec3{1, 2, 0});
  Vec3 back = child->position();
  EXPECT_NEAR(back.x, w.x + 1, 1e-4);
  EXPECT_NEAR(back.y, w.y + 2, 1e-4);
}

// A local point is scaled, then turned, then offset, with angles in degrees. In the second case 1
// * 2 + 5 = 7 and 1 * 2 - 1 = 1; in the last, (1, 0) turned by 90 is (0, 1), and the offset makes
// it (1, 2).
INSTANTIATE_TEST_SUITE_P(Cases, TransformTest,
                         ::testing::Values(TransformCase{{0, 0, 0}, {1, 1, 1}, 0, {1, 2, 3}, {1, 2, 3}},
                                           TransformCase{{5, -1, 0}, {2, 2, 1}, 0, {1, 1, 0}, {7, 1, 0}},
                                           // a negative x scale mirrors the child to the other side
                                           TransformCase{{0, 0, 0}, {-1, 1, 1}, 0, {2, 1, 0}, {-2, 1, 0}},
                                           TransformCase{{1, 1, 0}, {1, 1, 1}, 90, {1, 0, 0}, {1, 2, 0}}));

TEST(SceneTest, AMirroredParentTurnsItsChildrensRotationTheOtherWay) {
  Scene scene;
  Node* parent = scene.createNode("pen");
  parent->setLocalScale({-1, 1, 1});
  Node* head = parent->createChild("head");
  head->setLocalRotation(20);
  EXPECT_FLOAT_EQ(head->worldRotation(), -20);
  parent->setLocalRotation(5);
  // The mirror flips the child's turn but not the parent's own: 5 - 20 = -15.
  EXPECT_FLOAT_EQ(head->worldRotation(), -15);
}

TEST(SceneTest, MirroringMultipliesScalesUpTheHierarchy) {
  Scene scene;
  Node* parent = scene.createNode("parent");
  parent->setLocalScale({-1, 1, 1});
  Node* child = parent->createChild("child");
  child->setLocalScale({0.5f, 2, 1});
  EXPECT_EQ(child->worldScale(), (Vec3{-0.5f, 2, 1}));
}

}  // namespace
TEST(ArgTest, NumbersBeyondAnIntGiveItsNearestEnd) {
  // Fractions are cut off, values out of range stop at the nearest int, and NaN or text that is no
  // number gives 0. The lowest int is written as a subtraction because 2147483648 does not fit an
  // int literal.
  const std::pair<Arg, int> cases[] = {
      {Arg{3.7f}, 3},
      {Arg{std::nanf("")}, 0},
      {Arg{1e20f}, 2147483647},
      {Arg{-1e20f}, -2147483647 - 1},
      {Arg{std::string("99999999999")}, 2147483647},
      {Arg{std::string("-12")}, -12},
      {Arg{std::string("x")}, 0},
  };
  for (const auto& [arg, expected] : cases) EXPECT_EQ(argInt(arg), expected) << argString(arg);
}

}  // namespace eng
